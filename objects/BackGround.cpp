/*
 * Draws, prints, saves and loads a background that is a picture when m_byBkMode is 0 and a colour
 * otherwise. A document save puts the record in one stream and the picture's bytes in a second one
 * that the record names; while m_bSnapshot is set, the record holds the file path instead and the
 * picture goes into streams with fixed names. The object owns m_pImage, and TakePicture replaces
 * it and clears the stored bytes, so these are set only after that call. A successful save or load
 * clears m_bSnapshot, which therefore has to be set anew for each snapshot.
 */
#include "objects/BackGround.h"

#include <cstdlib>

#include "objects/PictureFileDialog.h"
#include "objects/StreamRecord.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/ui/PromptService.h"

namespace {

const char* const RecordStream = "bk";
const char* const SnapshotPictureStream = "bk.picture";
const char* const SnapshotPictureNameStream = "bk.picture.name";
constexpr int ScreenCorner = 60;
constexpr int ClipCorner = 50;

}  // namespace

CBackGround::CBackGround(IObjectView* parent) : CBaseObject(parent) {
    m_byType = CardObjectBackground;
    m_crColor = RGB(255, 255, 255);
}

CBackGround::~CBackGround() {
    delete m_pImage;
}

// Takes ownership of picture, which may be null. The stored bytes and name belong to the picture
// being replaced; if they stayed, DocumentPictureBytes would go on handing out the old picture.
void CBackGround::TakePicture(CImageOper* picture) {
    delete m_pImage;
    m_pImage = picture;
    m_storedPicture.clear();
    m_strStoredPicture.clear();
}

int CBackGround::OnOpenFile() {
    const CString path = ChoosePictureFile();
    if (path.empty())
        return 0;
    // Loaded into a new object first, so that a file which cannot be read leaves the present
    // background as it is.
    auto* picture = new CImageOper;
    if (!picture->LoadFromFile(path, TRUE, nullptr)) {
        delete picture;
        AfxMessageBox(PictureOpenFailedText(), MB_OK);
        return 0;
    }
    TakePicture(picture);
    m_byBkMode = 0;
    m_strFilePath = path;
    m_bModified = 1;
    return 1;
}

// Leaves m_pImage in place: drawing, printing and saving pass over it while the mode is not 0.
// Returns 0 with nothing changed when no colour is chosen.
int CBackGround::OnSetBkColor() {
    COLORREF chosen = m_crColor;
    if (!Prompts().ChooseColour(m_crColor, chosen))
        return 0;
    m_crColor = chosen;
    m_byBkMode = 1;
    m_bModified = 1;
    return 1;
}

// The folder is cut off first, so that a dot in a folder name is not taken for the start of the
// extension: "cards.old/photo.jpg" gives "bk.jpg".
CString CBackGround::PictureStreamName(const CString& filePath) {
    const size_t slash = filePath.find_last_of("/\\");
    const CString fileName = slash == CString::npos ? filePath : filePath.substr(slash + 1);
    const size_t dot = fileName.rfind('.');
    return RecordStream + (dot == CString::npos ? fileName : fileName.substr(dot));
}

void CBackGround::Destory() {
    if (m_pImage)
        m_pImage->UnLoad();
    TakePicture(nullptr);
    m_strFilePath.clear();
    m_strImageStream.clear();
    CBaseObject::Destory();
}

// The picture file's own bytes, or the held picture as BMP when the file cannot be read
// (a picture that came from the document has no file).
BOOL CBackGround::PictureBytes(std::vector<BYTE>& bytes, CString& streamName) {
    bytes = ReadPictureFile(m_strFilePath);
    if (!bytes.empty()) {
        streamName = PictureStreamName(m_strFilePath);
        return TRUE;
    }
    // Passed only for its extension; the result is "bk.bmp".
    streamName = PictureStreamName("bk.bmp");
    BYTE* data = nullptr;
    long length = 0;
    if (!m_pImage || !m_pImage->SaveImageToBuffer(data, length, ImageDataBmp, nullptr))
        return FALSE;
    bytes.assign(data, data + length);
    // The buffer belongs to this method once it is filled, and is released with free after the
    // copy.
    std::free(data);
    return TRUE;
}

// The stored name decides: while it is empty, the held picture has no bytes kept from a document,
// and PictureBytes has to find them.
BOOL CBackGround::DocumentPictureBytes(std::vector<BYTE>& bytes, CString& streamName) {
    if (m_strStoredPicture.empty())
        return PictureBytes(bytes, streamName);
    bytes = m_storedPicture;
    streamName = m_strStoredPicture;
    return TRUE;
}

void CBackGround::AddStreamNames(std::set<CString>& names) const {
    names.insert(RecordStream);
    if (!m_strImageStream.empty())
        names.insert(m_strImageStream);
}

// The bytes are fetched before any stream is created, so a picture that cannot be had leaves the
// storage untouched. The record is written next, then the picture, and only then is an outdated
// picture stream removed. The stored bytes and names change only when all of it has worked.
int CBackGround::SavePicture(IStorage* storage, int keepModified, CRecordWriter& record,
                             bool& recordReplaced) {
    std::vector<BYTE> bytes;
    CString name;
    if (!DocumentPictureBytes(bytes, name))
        return 0;
    record.WriteString(name);
    IStreamPtr stream;
    if (storage->CreateStream(RecordStream, ObjectStreamWriteMode, &stream) != StgResult::Ok)
        return 0;
    // From here on the earlier record is gone, and SaveToDoc has to remove "bk" if a later step
    // fails.
    recordReplaced = true;
    if (!WriteStreamRecord(stream.get(), record))
        return 0;
    stream.reset();
    IStreamPtr picture;
    if (storage->CreateStream(name, ObjectStreamWriteMode, &picture) != StgResult::Ok ||
        !WriteStreamBytes(picture.get(), bytes.data(), bytes.size())) {
        // Let go of first, so that the stream is not held open while its element is destroyed.
        picture.reset();
        storage->DestroyElement(name);
        return 0;
    }
    picture.reset();
    // A new extension means a new stream name. After a change from "bk.jpg" to "bk.bmp" the old
    // stream would otherwise stay in the storage with no record naming it.
    if (!m_strImageStream.empty() && m_strImageStream != name)
        storage->DestroyElement(m_strImageStream);
    if (!keepModified)
        m_strImageStream = name;
    m_storedPicture = std::move(bytes);
    m_strStoredPicture = name;
    return 1;
}

// Writes the base record and the mode, then whatever the mode calls for: a stream name, a file
// path in a snapshot, or the colour. The modified flag is cleared only by a save that is no
// snapshot and has keepModified at 0.
int CBackGround::SaveToDoc(IStorage* storage, int&, int keepModified) {
    if (!storage)
        return 0;
    CRecordWriter record;
    WriteBaseRecord(record);
    record.Write(m_byBkMode);
    int saved = 0;
    bool recordReplaced = false;
    if (m_byBkMode == 0 && !m_bSnapshot) {
        saved = SavePicture(storage, keepModified, record, recordReplaced);
    } else {
        if (m_byBkMode == 0)
            record.WriteString(m_strFilePath);
        else
            record.Write(m_crColor);
        IStreamPtr stream;
        recordReplaced =
            storage->CreateStream(RecordStream, ObjectStreamWriteMode, &stream) == StgResult::Ok;
        saved = recordReplaced && WriteStreamRecord(stream.get(), record);
        if (saved && m_byBkMode == 0)
            saved = SaveSnapshotPicture(storage);
        // A colour background needs no picture stream. It is removed only after the record is
        // written, so a failed save does not cost the document its picture.
        if (saved && m_byBkMode != 0 && !m_strImageStream.empty()) {
            storage->DestroyElement(m_strImageStream);
            if (!keepModified)
                m_strImageStream.clear();
        }
    }
    if (!saved) {
        // No half-written record stays behind; a record this save never reached stays.
        if (recordReplaced)
            storage->DestroyElement(RecordStream);
        m_bSnapshot = 0;
        return 0;
    }
    if (!keepModified && !m_bSnapshot)
        m_bModified = 0;
    m_bSnapshot = 0;
    return 1;
}

// A snapshot carries the picture itself, as it does every other picture: the file may be
// gone by the time of the undo, and a picture that came from the document has none.
int CBackGround::SaveSnapshotPicture(IStorage* storage) {
    // The bytes the document stores, with their stream name, or the file's; a picture
    // without either has nothing to carry.
    std::vector<BYTE> bytes;
    CString streamName;
    // Having no picture to carry counts as success; LoadSnapshotPicture accepts the missing stream
    // in the same way.
    if (!m_pImage || (m_strStoredPicture.empty() && !m_pImage->m_bLoaded))
        return 1;
    CRecordWriter name;
    // The stored name is written even when it is empty. Empty tells LoadSnapshotPicture that the
    // picture had no bytes from a document, so that a later save gets them from PictureBytes
    // again.
    name.WriteString(m_strStoredPicture);
    IStreamPtr stream, nameStream;
    if (!DocumentPictureBytes(bytes, streamName) ||
        storage->CreateStream(SnapshotPictureStream, ObjectStreamWriteMode, &stream) !=
            StgResult::Ok ||
        !WriteStreamBytes(stream.get(), bytes.data(), bytes.size()) ||
        storage->CreateStream(SnapshotPictureNameStream, ObjectStreamWriteMode, &nameStream) !=
            StgResult::Ok ||
        !WriteStreamRecord(nameStream.get(), name)) {
        // Whichever step failed, both streams are removed, so that no snapshot keeps a picture
        // without its name.
        stream.reset();
        nameStream.reset();
        storage->DestroyElement(SnapshotPictureStream);
        storage->DestroyElement(SnapshotPictureNameStream);
        return 0;
    }
    return 1;
}

int CBackGround::LoadSnapshotPicture(IStorage* storage, const CString& path) {
    m_strFilePath = path;
    std::string bytes, nameRecord;
    CString stored;
    if (!ReadStorageStream(storage, SnapshotPictureStream, bytes))
        return 1;  // the snapshot carried no picture
    if (ReadStorageStream(storage, SnapshotPictureNameStream, nameRecord)) {
        CRecordReader in(nameRecord);
        ReadRecordText(in, stored);
    }
    auto* picture = new CImageOper;
    picture->LoadFromData(reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<int>(bytes.size()), nullptr);
    TakePicture(picture);
    // A picture the document stores goes on being written as its own bytes and name,
    // also one that no decoder reads.
    if (!stored.empty()) {
        m_storedPicture.assign(bytes.begin(), bytes.end());
        m_strStoredPicture = stored;
        m_strImageStream = stored;
    }
    return 1;
}

// The string in the record is a file path in a snapshot and a stream name in a document, as
// SaveToDoc wrote it. When the named stream cannot be read, the held picture is dropped and 0 is
// returned.
int CBackGround::LoadPicture(IStorage* storage, CRecordReader& in) {
    CString reference;
    if (!ReadRecordText(in, reference))
        return 0;
    if (m_bSnapshot)
        return LoadSnapshotPicture(storage, reference);
    auto* picture = new CImageOper;
    m_strImageStream = reference;
    std::string bytes;
    if (!ReadStorageStream(storage, reference, bytes)) {
        delete picture;
        TakePicture(nullptr);
        return 0;
    }
    // The result is not tested. Bytes that cannot be decoded are still kept below and written back
    // unchanged by the next save, and OnDraw skips a picture whose m_bLoaded is not set.
    picture->LoadFromData(reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<int>(bytes.size()), nullptr);
    TakePicture(picture);
    m_storedPicture.assign(bytes.begin(), bytes.end());
    m_strStoredPicture = reference;
    return 1;
}

// Reads in the order SaveToDoc writes: base record, mode byte, then a string or a colour. Returns
// 0 as soon as a part is missing, with the modified and snapshot flags as they were.
int CBackGround::LoadFromDoc(IStorage* storage, CString, float) {
    std::string bytes;
    if (!ReadStorageStream(storage, RecordStream, bytes))
        return 0;
    CRecordReader in(bytes);
    BYTE mode = 0;
    if (!ReadBaseRecord(in) || !in.Read(mode))
        return 0;
    m_byBkMode = mode;
    int loaded = 0;
    if (mode == 0) {
        loaded = LoadPicture(storage, in);
    } else {
        COLORREF colour = 0;
        loaded = in.Read(colour);
        if (loaded)
            m_crColor = colour;
    }
    if (!loaded)
        return 0;
    if (!m_bSnapshot)
        m_bModified = 0;
    m_bSnapshot = 0;
    return 1;
}

int CBackGround::SetRect(CRect rect, int) {
    m_rect = rect;
    return 1;
}

// Gives the background rounded corners, by clipping for a picture and with RoundRect for a colour.
// OnPrint does neither.
void CBackGround::OnDraw(CDC* dc) {
    if (!dc)
        return;
    if (m_byBkMode == 0) {
        if (!m_pImage || !m_pImage->m_bLoaded)
            return;
        // GDI takes clip regions in device units, while Draw gets m_rect as it stands, so the
        // region is built from the rectangle GetClipingRect2 returns for this DC.
        const CRect clip = GetClipingRect2(m_rect, dc);
        CRgn region;
        region.CreateRoundRectRgn(clip.left, clip.top, clip.right, clip.bottom, ClipCorner,
                                  ClipCorner);
        dc->SelectClipRgn(&region);
        m_pImage->Draw(dc, m_rect, TRUE, 0);
        // Takes the clipping off again; otherwise whatever is drawn next on this DC would be cut
        // to the same rounded shape.
        dc->SelectClipRgn(nullptr, RGN_COPY);
        return;
    }
    CBrush brush(m_crColor);
    CBrush* old = dc->SelectObject(&brush);
    dc->RoundRect(m_rect, CPoint(ScreenCorner, ScreenCorner));
    // The old brush goes back before the local one is destroyed, since a DC must not be left with
    // a deleted brush.
    dc->SelectObject(old);
}

// Picture or colour covers m_rect right into its corners, without clipping or rounding.
void CBackGround::OnPrint(CDC* dc, CPrintInfo*) {
    if (!dc)
        return;
    if (m_byBkMode == 0) {
        if (m_pImage)
            m_pImage->Draw(dc, m_rect, TRUE, 0);
        return;
    }
    dc->FillSolidRect(m_rect, m_crColor);
}
