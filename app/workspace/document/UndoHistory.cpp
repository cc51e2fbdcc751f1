/*
 * Keeps undo and redo states as numbered snapshot files in a temporary folder of its own. Saving
 * writes both card sides, each as a background, its design objects and an "ObjList" stream that
 * names them in order. Restoring rebuilds both sides in a scratch document and hands them to the
 * real one only after everything was read, so an unreadable snapshot leaves the document as it
 * was. The current index names the snapshot that matches the document's present state; undo and
 * redo restore its neighbours.
 */
#include "app/workspace/document/UndoHistory.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <wx/filename.h>

#include "app/workspace/document/VellinoDoc.h"
#include "objects/BackGround.h"
#include "objects/SidePicturesAhead.h"
#include "objects/StaticImage.h"
#include "objects/StreamRecord.h"
#include "platform/storage/OwnedFolder.h"
#include "platform/storage/StructuredStorage.h"
#include "platform/storage/UnsyncedFileOperations.h"
#include "platform/ui/ProfileStore.h"

namespace {

constexpr DWORD kCreate = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kRead = STGM_SHARE_EXCLUSIVE | STGM_READ;
constexpr const char* kSides[] = {"face", "coin"};
constexpr std::size_t kSmallestEntry = 9;  // a type byte and two empty strings' counts
constexpr const char* kFolderPrefix = "vellino-undo-";

// Writes one side. The stored count includes the three fixed items although only the design
// objects get entries, and the front side alone adds the current-side flag after the count;
// ReadSide relies on this exact layout.
BOOL WriteSide(IStorage* side, CPtrArray& list, bool front, BOOL frontCurrent) {
    if (list.GetSize() < kFixedItemCount)
        return FALSE;
    int counter = 0;
    auto* background = static_cast<CBackGround*>(CCardObjectStore::At(list, 0));
    background->m_bSnapshot = 1;
    const int written = background->SaveToDoc(side, counter, TRUE);
    // Cleared before the result is checked, so that a failed save does not leave the live
    // background marked as a snapshot.
    background->m_bSnapshot = 0;
    if (!written)
        return FALSE;
    CRecordWriter objList;
    objList.Write<std::int32_t>(list.GetSize());
    if (front)
        objList.Write<std::int32_t>(frontCurrent);
    for (int i = kFixedItemCount; i < list.GetSize(); ++i) {
        CBaseObject* object = CCardObjectStore::At(list, i);
        const CString documentName = object->m_strStreamName;
        // Every object of a snapshot gets its own name; the document's name rides along.
        object->m_strStreamName.clear();
        auto* image = object->m_byType == CardObjectStaticImage ? static_cast<CStaticImage*>(object)
                                                                : nullptr;
        if (image)
            image->m_bSnapshot = 1;
        const int saved = object->SaveToDoc(side, counter, TRUE);
        if (image)
            image->m_bSnapshot = 0;
        const CString snapshotName = object->m_strStreamName;
        // The live object gets its document name back before any return; otherwise a failed
        // snapshot would change the name the document knows it by.
        object->m_strStreamName = documentName;
        if (!saved)
            return FALSE;
        objList.Write(object->m_byType);
        objList.WriteString(snapshotName);
        objList.WriteString(documentName);
    }
    IStreamPtr stream;
    return side->CreateStream("ObjList", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE,
                              &stream) == StgResult::Ok &&
           WriteStreamRecord(stream.get(), objList);
}

// Rebuilds one side in the scratch document, whose lists must already hold their fixed items
// because the background is loaded into item 0. Reading the back side leaves frontCurrent
// untouched.
BOOL ReadSide(CVellinoDoc& fresh, IStorage* root, bool front, BOOL& frontCurrent) {
    CCardObjectStore& store = fresh.m_objects;
    store.m_pCurrent = front ? &store.m_front : &store.m_back;
    fresh.m_bFrontSide = front ? 1 : 0;
    IStoragePtr side;
    if (root->OpenStorage(kSides[front ? 0 : 1], kRead, &side) != StgResult::Ok)
        return FALSE;
    const CSidePicturesAhead pictures(side.get());
    auto* background = static_cast<CBackGround*>(CCardObjectStore::At(*store.m_pCurrent, 0));
    background->m_bSnapshot = 1;
    const int loaded = background->LoadFromDoc(side.get(), CString(), fresh.m_fVersion);
    background->m_bSnapshot = 0;
    background->m_bModified = 1;  // the file may hold another picture by now
    std::string bytes;
    if (!loaded || !ReadStorageStream(side.get(), "ObjList", bytes))
        return FALSE;
    CRecordReader in(bytes);
    std::int32_t count = 0, current = 1;
    // The count is checked against the stream's size before the loop trusts it: 90 bytes can hold
    // at most 10 entries, so a count of 13 passes and 14 is refused. Testing for less than 3 first
    // keeps the subtraction from going negative.
    if (!in.Read(count) || (front && !in.Read(current)) || count < kFixedItemCount ||
        static_cast<std::size_t>(count - kFixedItemCount) > bytes.size() / kSmallestEntry)
        return FALSE;
    if (front)
        frontCurrent = current != 0;
    const int contrast = std::max(1, TheProfile().GetProfileInt("Settings", "ContrastV4", 1));
    for (int i = kFixedItemCount; i < count; ++i) {
        BYTE type = 0;
        CString snapshotName, documentName;
        if (!in.Read(type) || !in.ReadString(snapshotName) || !in.ReadString(documentName))
            return FALSE;
        CBaseObject* object = fresh.CreateCardObject(type, nullptr, nullptr);
        // The whole entry has been read by now, so skipping a type that yields no object leaves
        // the reader at the next entry.
        if (!object)
            continue;
        if (type == CardObjectStaticImage)
            static_cast<CStaticImage*>(object)->m_bSnapshot = 1;
        object->LoadFromDoc(side.get(), snapshotName, fresh.m_fVersion);
        if (type == CardObjectStaticImage)
            static_cast<CStaticImage*>(object)->m_bSnapshot = 0;
        // Only after loading, which needs the snapshot's name to find the object's data. An object
        // the document had not named yet gets its empty name back.
        object->m_strStreamName = documentName;
        // The picture is written at the next save under the document's own name.
        if (type == CardObjectStaticImage) {
            auto* image = static_cast<CStaticImage*>(object);
            image->m_strImageStream =
                documentName.empty() ? CString() : image->PictureStreamName(documentName);
        }
        object->m_bModified = 1;
        object->ResetContrast(contrast);
        object->Update();
    }
    return TRUE;
}

// Objects whose records the document could not read stay so in a restored snapshot, so
// that saves still keep their streams instead of writing the defaults over them; what
// was kept from the open goes with them.
void KeepUnreadMarks(CVellinoDoc& doc, CVellinoDoc& fresh) {
    // Finds the document's unread object with the same side and name. The deleted list is searched
    // too, since undoing a deletion restores an object that now lies there; that list serves both
    // sides, hence the side test.
    const auto unread = [&](const CBaseObject& restored, bool front) -> const CBaseObject* {
        const CPtrArray* lists[] = {front ? &doc.m_objects.m_front : &doc.m_objects.m_back,
                                    &doc.m_objects.m_deleted};
        for (const CPtrArray* list : lists)
            for (void* item : *list) {
                const auto* object = static_cast<const CBaseObject*>(item);
                if (object->m_bLoadFailed && (object->m_bFrontSide != 0) == front &&
                    object->m_strStreamName == restored.m_strStreamName)
                    return object;
            }
        return nullptr;
    };
    for (bool front : {true, false}) {
        CPtrArray& side = front ? fresh.m_objects.m_front : fresh.m_objects.m_back;
        const CBaseObject* background =
            CCardObjectStore::At(front ? doc.m_objects.m_front : doc.m_objects.m_back, 0);
        CCardObjectStore::At(side, 0)->m_keptStreams = background->m_keptStreams;
        CCardObjectStore::At(side, 0)->m_keptEntries = background->m_keptEntries;
        for (void* item : side) {
            auto* object = static_cast<CBaseObject*>(item);
            // Two empty names would compare equal and could mark an unrelated object as unread.
            if (object->m_strStreamName.empty())
                continue;
            if (const CBaseObject* source = unread(*object, front)) {
                object->m_bLoadFailed = 1;
                object->m_keptStreams = source->m_keptStreams;
            }
        }
    }
}

}  // namespace

CUndoHistory::~CUndoHistory() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    if (!m_folder.empty())
        std::filesystem::remove_all(m_folder.utf8_string(), error);
}

void CUndoHistory::Attach(CVellinoDoc* doc) {
    m_pDoc = doc;
    Clear();
}

// The folder is made on first use. If that fails the path is empty, and the next call tries again.
CString CUndoHistory::SnapshotPath(int index) {
    if (m_folder.empty()) {
        const std::string temp = wxFileName::GetTempDir().utf8_string();
        // The folders of copies of the program that crashed go first.
        RemoveAbandonedFolders(temp, kFolderPrefix);
        m_folder = CString::FromUTF8(MakeOwnedFolder(temp, kFolderPrefix));
    }
    return m_folder.empty() ? CString() : m_folder + CString::Format("/index%d", index);
}

// Removes the files but keeps the folder for reuse; with both indexes at -1 the next save writes
// index 0.
void CUndoHistory::Clear() {
    if (!m_folder.empty())
        for (int i = 0; i <= m_nLast; ++i)
            std::remove(SnapshotPath(i).utf8_string().c_str());
    m_nLast = m_nCurrent = -1;
}

// Saving after an undo drops the redo branch: with snapshots 0 to 4 and 2 current, the new state
// overwrites 3, file 4 is removed, and 3 becomes both current and last.
BOOL CUndoHistory::SaveState() {
    const CString path = SnapshotPath(m_nCurrent + 1);
    if (path.empty() || !WriteSnapshot(path))
        return FALSE;
    ++m_nCurrent;
    // Snapshots above the new one can no longer be reached.
    for (int i = m_nCurrent + 1; i <= m_nLast; ++i)
        std::remove(SnapshotPath(i).utf8_string().c_str());
    m_nLast = m_nCurrent;
    return TRUE;
}

// The index moves only once the restore has succeeded, so it keeps matching the document. The
// snapshot left behind stays on disk for Redo.
BOOL CUndoHistory::Undo() {
    if (!CanUndo() || !RestoreSnapshot(SnapshotPath(m_nCurrent - 1)))
        return FALSE;
    --m_nCurrent;
    return TRUE;
}

BOOL CUndoHistory::Redo() {
    if (!CanRedo() || !RestoreSnapshot(SnapshotPath(m_nCurrent + 1)))
        return FALSE;
    ++m_nCurrent;
    return TRUE;
}

BOOL CUndoHistory::WriteSnapshot(const CString& path) {
    if (!m_pDoc)
        return FALSE;
    // A snapshot lives only as long as the process: it need not wait for the disk.
    CUnsyncedFileOperations unsynced;
    CFileOperationsScope scope(unsynced);
    IStoragePtr root;
    if (StgCreateDocfile(path, kCreate, &root) != StgResult::Ok)
        return FALSE;
    CCardObjectStore& store = m_pDoc->m_objects;
    BOOL ok = TRUE;
    for (int s = 0; s < 2 && ok; ++s) {
        IStoragePtr side;
        ok = root->CreateStorage(kSides[s], kCreate, &side) == StgResult::Ok &&
             WriteSide(side.get(), s == 0 ? store.m_front : store.m_back, s == 0,
                       m_pDoc->m_bFrontSide);
    }
    // Closing the file can fail as well, so its result counts. The side storages are already
    // released at the end of each loop pass, and the file is closed before a failed one is
    // removed.
    const bool committed = root->Release() == StgResult::Ok;
    if (!ok || !committed) {
        std::remove(path.utf8_string().c_str());
        return FALSE;
    }
    return TRUE;
}

BOOL CUndoHistory::RestoreSnapshot(const CString& path) {
    if (!m_pDoc)
        return FALSE;
    IStoragePtr root;
    if (StgOpenStorage(path, kRead, &root) != StgResult::Ok)
        return FALSE;
    CVellinoDoc fresh;
    // The restored objects are placed in the design view, as those of an open are.
    fresh.m_pDesignView = m_pDoc->m_pDesignView;
    fresh.m_rcCard = m_pDoc->m_rcCard;
    fresh.m_fVersion = m_pDoc->m_fVersion;
    // Creates the fixed items ReadSide expects, using the card rectangle copied above.
    fresh.m_objects.Init(m_pDoc->DesignParent(), &fresh.m_rcCard);
    BOOL frontCurrent = TRUE;
    if (!ReadSide(fresh, root.get(), true, frontCurrent) ||
        !ReadSide(fresh, root.get(), false, frontCurrent))
        return FALSE;
    // Must precede TakeSides, because it compares the restored objects with the lists the document
    // still holds.
    KeepUnreadMarks(*m_pDoc, fresh);
    m_pDoc->TakeSides(fresh, frontCurrent);
    return TRUE;
}
