// How a static image writes itself into its side storage and reads itself back: the
// record, the picture stream beside it, and the unedited file kept beside the picture file.

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/DirectoryHelpers.h"
#include "objects/StaticImage.h"
#include "objects/StreamRecord.h"

namespace {

const char* const StoredPictureExtension = ".jpg";

std::string::size_type FileNameStart(const CString& path) {
    // Both separators count, so "a\b/c.png" gives 4, and a bare "c.png" gives 0.
    const size_t slash = path.find_last_of("/\\");
    return slash == CString::npos ? 0 : slash + 1;
}

}  // namespace

CString CStaticImage::PictureStreamName(const CString& objectStreamName) const {
    // The dot is looked for in the file name alone, as a folder name may hold one too. For object
    // stream "3", "D:\pics.old\photo" gives "3.jpg" and "D:\pics\photo.png" gives "3.png".
    const CString fileName = m_strFilePath.substr(FileNameStart(m_strFilePath));
    const size_t dot = fileName.rfind('.');
    return objectStreamName +
           (dot == CString::npos ? CString(StoredPictureExtension) : fileName.substr(dot));
}

BOOL CStaticImage::KeepUneditedFile(const CString& path) {
    if (path.empty())
        return FALSE;
    const size_t start = FileNameStart(path);
    const CString folder = path.substr(0, start) + CString::FromUTF8(UneditedFolderName) + "/";
    RecursiveCreateDirectory(folder, 0);
    const std::filesystem::path source(path.utf8_string());
    const std::filesystem::path copy((folder + path.substr(start)).utf8_string());
    std::error_code error;
    // A copy already there is left alone: after the first overwrite the file holds an edited
    // picture, which must not replace the kept one.
    if (!std::filesystem::exists(copy, error))
        std::filesystem::copy_file(source, copy, error);
    return m_image.SaveImageToFile(path, nullptr);
}

// Writes the working picture as JPEG whatever extension the stream name carries, so a stream
// "3.png" holds JPEG data too. m_strImageStream changes only once all bytes are written; after a
// failure it still holds what it held before the call.
BOOL CStaticImage::SaveImage(IStorage* storage, IStream*, CString objectStreamName) {
    const CString name = PictureStreamName(objectStreamName);
    // Neither the copy nor the overwrite stops the save of the document.
    if (m_bImageModified && !m_bSnapshot)
        KeepUneditedFile(m_strFilePath);
    // SaveToDoc takes its own copy of this flag before calling, since it is gone from here on.
    m_bSnapshot = 0;
    BYTE* data = nullptr;
    long length = 0;
    if (!m_image.SaveImageToBuffer(data, length, ImageDataJpeg, nullptr))
        return 0;
    IStreamPtr stream;
    BOOL written = storage->CreateStream(name, ObjectStreamWriteMode, &stream) == StgResult::Ok &&
                   WriteStreamBytes(stream.get(), data, static_cast<std::size_t>(length));
    std::free(data);
    if (!written) {
        // The stream is let go before its element is destroyed, so this method holds nothing open
        // on what it deletes.
        stream.reset();
        storage->DestroyElement(name);
        return 0;
    }
    m_strImageStream = name;
    return 1;
}

// The order here is the record format: ReadSettings takes the values back by position. The picture
// stream's name is not among them, because SaveToDoc knows it only after SaveImage has run, and
// appends it then.
void CStaticImage::WriteSettings(CRecordWriter& out) const {
    for (int value : {m_bKeepAspect, m_bTransparent, m_bRoundCorner, m_nRed, m_nGreen, m_nBlue,
                      m_nBrightness, m_nContrast, m_nAngle, m_bRotated, m_bFlipH, m_bFlipV})
        out.Write(static_cast<std::int32_t>(value));
    out.Write(m_crTransparent);
    out.Write(m_crKeyHigh);
    out.Write(m_crKeyLow);
    out.Write(static_cast<std::int32_t>(m_nEnhancedRange));
    out.Write(static_cast<std::int32_t>(m_bEnhancedTrans));
    out.Write(static_cast<std::int32_t>(m_arrSeedPoints.GetSize()));
    for (const CPoint& p : m_arrSeedPoints) {
        out.Write(static_cast<std::int32_t>(p.x));
        out.Write(static_cast<std::int32_t>(p.y));
    }
    out.WriteString(m_strFilePath);
}

// Writes the picture first, where that is needed, and then the record that names it. When a
// picture that is not empty is saved with keep set or as a snapshot, the object goes back to its
// former picture stream name and its modified mark is not cleared.
int CStaticImage::SaveToDoc(IStorage* storage, int& counter, int keep) {
    if (!storage)
        return 0;
    // An object without a stream name takes the counter's value. The counter moves on only after
    // the record is written, so a failed save uses up no number.
    const bool fromCounter = m_strStreamName.empty();
    const CString name = fromCounter ? CString::Format("%d", counter) : m_strStreamName;
    const BOOL snapshot = m_bSnapshot;
    CRecordWriter record;
    record.Write(static_cast<std::int32_t>(m_nScale));
    record.Write(m_byImageState);
    record.Write(m_rect);
    WriteBaseRecord(record);
    const CString oldPictureStream = m_strImageStream;
    // An empty picture's record ends with the base record, and LoadFromDoc stops reading at the
    // same place.
    if (m_byImageState != ImageStateEmpty) {
        WriteSettings(record);
        // A snapshot holds no other copy of any picture; a stored picture edited since it
        // was read, or one the storage lacks (the document's file went away), goes in again.
        const bool edited =
            m_byImageState == ImageStateStored && m_image.Fingerprint() != m_nStoredFingerprint;
        IStreamPtr stored;
        const bool missing =
            m_byImageState == ImageStateStored && !oldPictureStream.empty() && m_image.m_bLoaded &&
            storage->OpenStream(oldPictureStream, ObjectStreamReadMode, &stored) != StgResult::Ok;
        stored.reset();
        // The state is not changed here, so a picture still pending at the next save is written
        // again. A stored one with the same pixels and its stream in place is not encoded anew:
        // its old name goes into the record.
        if (m_byImageState == ImageStatePending || snapshot || edited || missing) {
            // In a snapshot the document's name may belong to another object's picture.
            if (!oldPictureStream.empty() && !snapshot) {
                // The new name can differ from the old one, for instance "3.bmp" after "3.png"
                // when the file path has changed, and the old stream would then stay behind.
                storage->DestroyElement(oldPictureStream);
                if (!keep)
                    m_strImageStream.clear();
            }
            if (!SaveImage(storage, nullptr, name))
                return 0;
            if (edited && !keep)
                m_nStoredFingerprint = m_image.Fingerprint();
        }
        record.WriteString(m_strImageStream);
    }
    IStreamPtr stream;
    if (storage->CreateStream(name, ObjectStreamWriteMode, &stream) != StgResult::Ok ||
        !WriteStreamRecord(stream.get(), record)) {
        stream.reset();
        storage->DestroyElement(name);
        return 0;
    }
    if (fromCounter)
        ++counter;
    m_strStreamName = name;
    if (m_byImageState == ImageStateEmpty) {
        if (!snapshot)
            m_bModified = 0;
        return 1;
    }
    if (!keep && !snapshot)
        m_bModified = 0;
    else
        m_strImageStream = oldPictureStream;
    m_bSnapshot = 0;
    return 1;
}

BOOL CStaticImage::ReadSettings(CRecordReader& in, CString& pictureStream) {
    // Everything is read into locals first, so a damaged record leaves the object's settings as
    // they were.
    std::int32_t v[12] = {};
    for (std::int32_t& value : v)
        if (!in.Read(value))
            return FALSE;
    COLORREF transparent = 0, high = 0, low = 0;
    std::int32_t range = 0, enhanced = 0, count = 0;
    if (!in.Read(transparent) || !in.Read(high) || !in.Read(low) || !in.Read(range) ||
        !in.Read(enhanced) || !in.Read(count))
        return FALSE;
    // Each seed point takes 8 bytes: a count the record cannot hold is damage.
    if (count < 0 || static_cast<std::size_t>(count) > in.Remaining() / 8)
        return FALSE;
    // With 20 bytes left, a count of 2 passes and 3 is refused, which bounds the loop before it
    // starts.
    CArrayOf<CPoint> seeds;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t x = 0, y = 0;
        if (!in.Read(x) || !in.Read(y))
            return FALSE;
        seeds.Add(CPoint(x, y));
    }
    CString path;
    if (!ReadRecordText(in, path) || !ReadRecordText(in, pictureStream))
        return FALSE;
    m_bKeepAspect = v[0];
    m_bTransparent = v[1];
    m_bRoundCorner = v[2];
    m_nRed = v[3];
    m_nGreen = v[4];
    m_nBlue = v[5];
    m_nBrightness = v[6];
    m_nContrast = v[7];
    m_nAngle = v[8];
    m_bRotated = v[9];
    m_bFlipH = v[10];
    m_bFlipV = v[11];
    m_crTransparent = transparent;
    m_crKeyHigh = high;
    m_crKeyLow = low;
    m_nEnhancedRange = range;
    m_bEnhancedTrans = enhanced;
    m_arrSeedPoints = seeds;
    m_strFilePath = path;
    return TRUE;
}

// Needs m_strFilePath from ReadSettings for the way back through the file. Only a stream that
// opens but cannot be read or decoded is a failure; a picture found nowhere still lets the object
// load.
BOOL CStaticImage::LoadPicture(IStorage* storage, const CString& pictureStream) {
    IStreamPtr stream;
    if (pictureStream.empty() ||
        storage->OpenStream(pictureStream, ObjectStreamReadMode, &stream) != StgResult::Ok) {
        // No picture stream: the picture comes back from its file, when it can.
        CImageOper picture;
        if (!m_strFilePath.empty() && picture.LoadFromFile(m_strFilePath, TRUE, nullptr)) {
            m_image.Copy(&picture);
            m_imageUnedited.Copy(&picture);
        }
        return TRUE;
    }
    std::string bytes;
    if (!ReadStreamBytes(stream.get(), bytes) ||
        !m_image.LoadFromData(reinterpret_cast<const BYTE*>(bytes.data()),
                              static_cast<int>(bytes.size()), nullptr))
        return FALSE;
    // Taken before LoadFromDoc applies the seed points, so the unedited picture keeps the pixels
    // as decoded.
    m_imageUnedited.Copy(&m_image);
    return TRUE;
}

void CStaticImage::ApplyEnhancedTransparency() {
    const int tolerance = std::max(m_nEnhancedRange, 0);
    for (const CPoint& p : m_arrSeedPoints)
        m_image.GetPhotoHead(p.x, p.y, GetRValue(m_crEnhancedBack), GetGValue(m_crEnhancedBack),
                             GetBValue(m_crEnhancedBack), tolerance);
}

// With m_bSnapshot set before the call, the picture comes back as pending, so the next save writes
// its stream, and the modified mark is left as it was. The flag is used up by a successful load of
// a picture.
int CStaticImage::LoadFromDoc(IStorage* storage, CString streamName, float) {
    m_strStreamName = streamName;
    std::string bytes;
    if (!ReadStorageStream(storage, streamName, bytes))
        return 0;
    CRecordReader in(bytes);
    std::int32_t scale = 0;
    BYTE state = 0;
    CRect rect;
    if (!ReadScale(in, scale) || !in.Read(state) || !ReadBox(in, rect))
        return 0;
    m_nScale = scale;
    m_rect = rect;
    if (!ReadBaseRecord(in))
        return 0;
    if (state == ImageStateEmpty) {
        m_byImageState = ImageStateEmpty;
        return 1;
    }
    CString pictureStream;
    if (!ReadSettings(in, pictureStream) || !LoadPicture(storage, pictureStream))
        return 0;
    ApplyEnhancedTransparency();
    OnSetScale();
    m_strImageStream = pictureStream;
    // A picture back from a snapshot is not in the document under any name it knows.
    m_byImageState = m_bSnapshot ? ImageStatePending : ImageStateStored;
    // Taken after the seed points and the scaling, so nothing they do to the pixels counts as an
    // edit at the next save.
    m_nStoredFingerprint = m_image.Fingerprint();
    if (!m_bSnapshot)
        m_bModified = 0;
    m_bSnapshot = 0;
    return 1;
}

void CStaticImage::AddStreamNames(std::set<CString>& names) const {
    CBaseObject::AddStreamNames(names);
    if (!m_strImageStream.empty())
        names.insert(m_strImageStream);
}

// With keepName the picture's name outlives its stream; a later save of a stored, loaded picture
// then finds the stream lacking and writes it again.
int CStaticImage::RemoveFromDoc(IStorage* storage, int keepName) {
    if (storage && !m_strImageStream.empty()) {
        storage->DestroyElement(m_strImageStream);
        if (!keepName)
            m_strImageStream.clear();
    }
    return CBaseObject::RemoveFromDoc(storage, keepName);
}
