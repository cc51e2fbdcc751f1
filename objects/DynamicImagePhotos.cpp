// How a dynamic image moves photos between a record source and its record pictures:
// picture bytes in an image column, a full path in a text column, or a file name that
// the folder and the format complete.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "objects/DynamicImage.h"
#include "platform/data/ComError.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "platform/ui/PromptService.h"

namespace {

CString Text(const char* utf8) {
    return CString::FromUTF8(utf8);
}

// Without a connection object the message simply carries no provider text.
CString ProviderError(CDBInfo* dbInfo) {
    return dbInfo ? CDBInfo::GenerateProviderError(dbInfo->GetConnectionPrt()) : CString();
}

void ReportColumnError(const CString& column, CDBInfo* dbInfo) {
    AfxMessageBox(Text("保存图像到字段") + column + Text("时错误\n") + ProviderError(dbInfo),
                  MB_OK);
}

// The column's text trimmed at both ends; empty for NULL.
CString ColumnText(const _variant_t& value) {
    if (value.IsNull() || value.IsEmpty())
        return CString();
    CString text = value.ToString();
    text.Trim(true).Trim(false);
    return text;
}

// A record's full path may only name a photo to overwrite: an existing regular file, not
// a symbolic link, whose first bytes are a picture's signature. Anything else the
// column names (a folder, a device, a link, a document) is never written.
bool IsPhotoFileToOverwrite(const CString& path) {
    constexpr std::size_t kSignatureBytes = 16;
    std::error_code error;
    const std::filesystem::path file(path.utf8_string());
    // symlink_status looks at the link itself and not its target, so a link fails the test. The
    // error_code form reports a missing file as another type instead of throwing.
    if (std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::regular)
        return false;
    std::ifstream in(file, std::ios::binary);
    BYTE head[kSignatureBytes] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // The number of bytes really read is passed on, so a file shorter than 16 bytes is not judged
    // by the zeros that fill the rest of the buffer.
    return CImageOper::ImageType(head, static_cast<int>(in.gcount())) != ImageDataUnknown;
}

bool IsSeparator(wxUniChar c) {
    return c == '/' || c == '\\';
}

// A name from the database must stay inside the photo folder: no root, no drive and no
// step up.
bool StaysInsideFolder(const CString& name) {
    // Both slash kinds count as a root at the start, and a colon anywhere is refused because it
    // can introduce a drive.
    if (name.empty() || IsSeparator(name[0]) || name.find(':') != CString::npos)
        return false;
    size_t start = 0;
    while (start <= name.length()) {
        size_t end = start;
        while (end < name.length() && !IsSeparator(name[end]))
            ++end;
        // Whole parts are compared, so "a/../b" is refused at its second part while "a..b" passes
        // as an ordinary name.
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// SaveToDB saves when either mark is set, so both must be cleared together.
void ClearModified(CStaticImage* picture) {
    picture->m_bImageModified = 0;
    picture->SetImageBitModified(0);
}

}  // namespace

// Folder "photos", name "0012" and format "BMP" give "photos/0012.BMP". A refused name leaves path
// unchanged.
bool CDynamicImage::FileNamePath(const CString& name, CString& path) const {
    if (!StaysInsideFolder(name))
        return false;
    path = m_strFolder + "/" + name + "." + m_strFormat;
    return true;
}

// Finds the column by name and then requires the same kind of type as when it was bound. The type
// names are compared, not the numbers, so two types that share a name are accepted. The first
// column with the name decides; the record set must not be null.
FieldPtr CDynamicImage::FindBoundField(const _RecordsetPtr& records) const {
    const FieldsPtr fields = records->GetFields();
    for (long i = 0; i < fields->GetCount(); ++i) {
        FieldPtr field = fields->GetItem(_variant_t(i));
        if (field->GetName() != m_strFieldName)
            continue;
        const BYTE bound = static_cast<BYTE>(m_nFieldType & 0xFF);
        const BYTE actual = static_cast<BYTE>(field->GetType() & 0xFF);
        return CTableInfo::TypeName(bound) == CTableInfo::TypeName(actual) ? field : nullptr;
    }
    return nullptr;
}

// Fills the slot of a record from the current row of the record set. It returns 1 when done, also
// for a record without a photo, 0 when the column or photo could not be read, and -1 when no
// picture could be made. Without force, a picture already loaded is kept.
int CDynamicImage::LoadFiled(_RecordsetPtr records, int record, int force) {
    if (m_strFieldName.empty() || record < 0 || !records)
        return 0;
    // The slot must exist before the lookup below and before LoadFilePhoto writes to m_arrValues.
    GrowSlots(record);
    // A database error is a photo that could not be read, never an escaping exception.
    try {
        const FieldPtr field = FindBoundField(records);
        if (!field)
            return 0;
        CStaticImage* picture = m_arrImages[record];
        if (picture && !force) {
            // The settings may have changed since the load, so the kept picture is enhanced again
            // without reading the database.
            EnhanceImage(picture);
            return 1;
        }
        if (!picture) {
            picture = MakeRecordPicture(record);
            if (!picture)
                return -1;
            // MakeRecordPicture copies the look flags but not this colour, so it is set here.
            picture->m_crTransparent = m_crTransparent;
        }
        if (m_byStorage == PhotoStorageColumn)
            return LoadColumnPhoto(field, picture);
        if (m_byStorage == PhotoStorageFullPath || m_byStorage == PhotoStorageFileName)
            return LoadFilePhoto(records, record, picture);
        return 1;
    } catch (const _com_error&) {
        return 0;
    }
}

// A NULL or empty column, or one without bytes, is a record with no photo and counts as success.
// Bytes that cannot be decoded also return 1.
int CDynamicImage::LoadColumnPhoto(const FieldPtr& field, CStaticImage* picture) {
    const long size = field->GetActualSize();
    if (size <= 0)
        return 1;
    const _variant_t value = field->GetValue();
    if (!value.IsBytes())
        return 1;
    const std::vector<BYTE>& bytes = value.Bytes();
    if (picture->m_image.LoadFromData(bytes.data(), static_cast<int>(bytes.size()),
                                      &picture->m_arrSeedPoints)) {
        // The copy is taken before EnhanceImage changes pixels, so an unaltered image remains.
        picture->m_imageUnedited.Copy(&picture->m_image);
        picture->Reset();
        picture->m_byImageState = ImageStateDatabase;
        picture->m_strSourcePath.clear();
        picture->OnSetScale();
    }
    EnhanceImage(picture);
    return 1;
}

// Reads a photo through the text in the column, taken as the path itself or completed by
// FileNamePath. Empty text means no photo and succeeds; a refused name or unreadable file returns
// 0.
int CDynamicImage::LoadFilePhoto(const _RecordsetPtr& records, int record, CStaticImage* picture) {
    const CString text = ColumnText(records->GetCollect(m_strFieldName));
    if (text.empty())
        return 1;
    CString path = text;
    CPointList* seeds = nullptr;
    if (m_byStorage == PhotoStorageFileName) {
        // FreeFiled looks at this name when it decides whether to close the separate table's
        // record set.
        m_strFileName = text;
        if (!FileNamePath(text, path))
            return 0;
        seeds = &picture->m_arrSeedPoints;
    }
    picture->m_strSourcePath = path;
    if (!picture->m_image.LoadFromFile(path, FALSE, seeds))
        return 0;
    // The file the photo came from is the one an edit is written back to.
    picture->m_strFilePath = path;
    picture->m_byImageState = ImageStatePending;
    // Kept before EnhanceImage works on the pixels, as for a photo from a column.
    picture->m_imageUnedited.Copy(&picture->m_image);
    picture->Reset();
    picture->OnSetScale();
    // The slot holds the completed path here, not the bare name that the column contains.
    m_arrValues[record] = path;
    EnhanceImage(picture);
    return 1;
}

// Takes a new column text for a record without reading any image file. It makes the record's
// picture if needed, so that the path has somewhere to be kept.
void CDynamicImage::SetFiledValue(int record, CString text) {
    if (m_strFieldName.empty() || record < 0)
        return;
    GrowSlots(record);
    m_arrValues[record] = text;
    CStaticImage* picture = m_arrImages[record];
    if (!picture) {
        picture = MakeRecordPicture(record);
        if (!picture) {
            AfxMessageBox(Text("内存不足,请修改虚拟内存选项"), MB_OK);
            return;
        }
        picture->OnSetScale();
    }
    if (text.empty())
        return;
    if (m_byStorage == PhotoStorageFullPath) {
        picture->m_strSourcePath = text;
    } else if (m_byStorage == PhotoStorageFileName) {
        CString path;
        if (!FileNamePath(text, path))
            return;
        // A different name means the photo belongs in another file, so the picture is marked and
        // the next SaveToDB writes it there. The same name again causes no save.
        if (picture->m_strSourcePath != path)
            picture->SetImageBitModified(1);
        picture->m_strSourcePath = path;
    }
}

// Loads a file chosen by the user into the drawn record. It needs a valid draw record, and makes a
// picture first when none is current.
void CDynamicImage::LoadImageFile(CString path) {
    if (m_nDrawRecord < 0)
        return;
    if (!m_pCurImage) {
        GrowSlots(m_nDrawRecord);
        CStaticImage* picture = CreateNewStaticImage(m_nDrawRecord);
        if (!picture) {
            AfxMessageBox(Text("内存不足,请修改虚拟内存选项"), MB_OK);
            return;
        }
        picture->Reset();
        picture->SetImageBitModified(1);
        m_arrImages[m_nDrawRecord] = picture;
        m_pCurImage = picture;
    }
    if (!m_pCurImage->LoadImageA(path))
        return;
    // In full path mode the record follows the chosen file. In file name mode the record keeps its
    // own name, so the picture is marked to be written to that file.
    if (m_byStorage == PhotoStorageFullPath)
        m_pCurImage->m_strSourcePath = m_pCurImage->GetFilePath();
    else if (m_byStorage == PhotoStorageFileName)
        m_pCurImage->SetImageBitModified(1);
}

// Returns 1 both for a saved photo and when there is nothing to save: no slot, no picture or no
// change. The record set must already stand on the record, since it is not moved here. Of the
// three modes, only the full path one can set fatal.
int CDynamicImage::SaveToDB(_RecordsetPtr records, CDBInfo* dbInfo, int record, int* fatal) {
    if (record < 0 || record >= m_arrImages.GetSize())
        return 1;
    if (fatal)
        *fatal = 0;
    CStaticImage* picture = m_arrImages[record];
    if (!picture || (!picture->IsImageModified() && !picture->ImageBitModifed()))
        return 1;
    if (!records)
        return 0;
    switch (m_byStorage) {
        case PhotoStorageColumn:
            return SaveColumnPhoto(records, dbInfo, picture);
        case PhotoStorageFullPath:
            return SaveFullPathPhoto(records, dbInfo, picture, fatal);
        case PhotoStorageFileName:
            return SaveFileNamePhoto(records, dbInfo, picture);
        default:
            return 0;
    }
}

// Stores the picture as JPEG bytes whatever m_strFormat says, since that format belongs to file
// names.
int CDynamicImage::SaveColumnPhoto(const _RecordsetPtr& records, CDBInfo* dbInfo,
                                   CStaticImage* picture) {
    BYTE* data = nullptr;
    long length = 0;
    if (!picture->m_image.SaveImageToBuffer(data, length, ImageDataJpeg, nullptr)) {
        // No buffer and no length is taken as lack of memory; anything else is reported as an
        // image that could not be encoded.
        AfxMessageBox(Text(!data && !length ? "内存不足,请修改虚拟内存选项" : "无法保存图象"),
                      MB_OK);
        std::free(data);
        return 0;
    }
    // The bytes move to a vector and the raw buffer is freed before the database call, so an
    // exception there cannot leak it.
    std::vector<BYTE> bytes(data, data + length);
    std::free(data);
    try {
        // This fills the field of the current row but does not call Update, unlike
        // SaveFullPathPhoto, so the caller has to complete the update.
        records->GetFields()->GetItem(m_strFieldName)->AppendChunk(_variant_t(std::move(bytes)));
    } catch (const _com_error&) {
        ReportColumnError(m_strFieldName, dbInfo);
        return 0;
    }
    // Reached only on success; after a failure the marks stay and the next save tries again.
    ClearModified(picture);
    return 1;
}

// Writes the photo file first and then its path to the column, so the column is not changed when
// the file could not be written.
int CDynamicImage::SaveFullPathPhoto(const _RecordsetPtr& records, CDBInfo* dbInfo,
                                     CStaticImage* picture, int* fatal) {
    const CString source = picture->GetFilePath();
    if (source.empty())
        return 0;
    // A photo file that could not be written is a failed save, not a saved photo.
    if (!IsPhotoFileToOverwrite(source) || !picture->KeepUneditedFile(source)) {
        AfxMessageBox(Text("无法保存图象"), MB_OK);
        return 0;
    }
    const CString failure = Text("无法保存图像路径到字段") + m_strFieldName + "\n";
    try {
        records->PutCollect(m_strFieldName, _variant_t(source));
    } catch (const _com_error&) {
        AfxMessageBox(failure + ProviderError(dbInfo), MB_OK);
        try {
            // Drops the half-made edit so the row is not left pending. A second error is ignored
            // because the first was already shown.
            records->CancelUpdate();
        } catch (const _com_error&) {
        }
        return 0;
    }
    try {
        records->Update();
    } catch (const _com_error&) {
        AfxMessageBox(failure + ProviderError(dbInfo), MB_OK);
        // Here the provider refused the row itself, which the caller learns through fatal, apart
        // from the ordinary failure result of 0.
        if (fatal)
            *fatal = 1;
        return 0;
    }
    ClearModified(picture);
    return 1;
}

// The file name is read from the row at the time of saving, so a name changed in the database
// decides where the photo goes. The column itself is not written.
int CDynamicImage::SaveFileNamePhoto(const _RecordsetPtr& records, CDBInfo* dbInfo,
                                     CStaticImage* picture) {
    CString name;
    try {
        name = ColumnText(records->GetCollect(m_strFieldName));
    } catch (const _com_error&) {
        ReportColumnError(m_strFieldName, dbInfo);
        return 0;
    }
    // Without a name there is no file to write. This counts as success, but the picture stays
    // marked as modified.
    if (name.empty())
        return 1;
    m_strFileName = name;
    CString path;
    if (!FileNamePath(name, path)) {
        AfxMessageBox(Text("照片文件名超出照片文件夹: ") + name, MB_OK);
        return 0;
    }
    if (!picture->KeepUneditedFile(path)) {
        AfxMessageBox(Text("无法保存图象"), MB_OK);
        return 0;
    }
    ClearModified(picture);
    return 1;
}
