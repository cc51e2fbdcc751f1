/*
 * Makes, opens, saves and restores the card design document, creates its objects and ties them to
 * database tables. An open reads into a second, temporary document and swaps the model over once
 * the whole file was read, so a failed read leaves this one alone. A save builds a new compound
 * file, commits it, and then moves the lock, file name and history to it. A successful new, open
 * or save clears the undo history and takes a first snapshot. The two side lists in m_objects and
 * the card rectangle m_rcCard are shared by nearly every step; the rectangle must be worked out
 * before the lists are initialised with it.
 */
#include "app/workspace/document/VellinoDoc.h"

#include <algorithm>
#include <utility>

#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/document/CardDocumentFile.h"
#include "app/workspace/document/PasswordPrompt.h"
#include "app/workspace/document/PropertyPane.h"
#include "common/imaging/PictureBudget.h"
#include "objects/BaseObject.h"
#include "objects/DynamicBarCode.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "objects/StreamRecord.h"
#include "platform/devices/PasswordDigest.h"
#include "platform/storage/StructuredStorage.h"
#include "platform/ui/ProfileStore.h"
#include "platform/ui/PromptService.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVellinoDoc, wxDocument);

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kScaleRate = "SCALERATE";
constexpr const char* kContrast = "ContrastV4";
constexpr const char* kDefaultSize = "DEFAULT SIZE";
constexpr int kDefaultScaleRate = 100;
// With m_fUnitsPerMm at 10, 540 by 856 units is a card of 54.0 by 85.6 mm.
constexpr int kDefaultCardWidth = 540;
constexpr int kDefaultCardHeight = 856;
constexpr float kNewVersion = 3.1f;

}  // namespace

CString OpenFailedMessage(const CString& path) {
    return wxString::FromUTF8("无法打开文件") + path + wxString::FromUTF8("或不是合法的文件");
}

CString InUseMessage(const CString& path) {
    return wxString::FromUTF8("文档") + path + wxString::FromUTF8("正在被其他程序使用");
}

CString PicturesTooLargeMessage() {
    return wxString::FromUTF8("文档中的图片太大,内存放不下,有图片未能打开");
}

// The stored zoom may be any number, so it is clamped before use. The temporary document in
// ReadDocumentFile runs this constructor and the destructor too.
CVellinoDoc::CVellinoDoc()
    : m_nScaleRate(
          ClampZoom(TheProfile().GetProfileInt(kSettings, kScaleRate, kDefaultScaleRate))) {
    m_undo.Attach(this);
}

CVellinoDoc::~CVellinoDoc() {
    TheProfile().WriteProfileInt(kSettings, kScaleRate, m_nScaleRate);
}

// The cast goes across from the view class to the interface; with no design view it gives null,
// which callers pass on as the parent.
IObjectView* CVellinoDoc::DesignParent() const {
    return dynamic_cast<IObjectView*>(m_pDesignView);
}

// Adds to what the array already holds, front before back, with the fixed items at the start of
// each side included.
void CVellinoDoc::GetAllObjects(CPtrArray& out) const {
    out.Append(m_objects.m_front);
    out.Append(m_objects.m_back);
}

void CVellinoDoc::RefreshPropertyPane() {
    if (IPropertyPane* pane = ThePropertyPane())
        pane->ShowObjectProperties(
            m_objects.m_selection.IsEmpty() ? nullptr : &m_objects.m_selection, 0);
}

bool CVellinoDoc::OnNewDocument() {
    if (!wxDocument::OnNewDocument())
        return false;
    // The new document belongs to no file yet, so the previous file is let go for other programs.
    m_lock.Unlock();
    RefreshPropertyPane();
    m_nCardWidth = TheProfile().GetProfileInt(kDefaultSize, "WIDTH", kDefaultCardWidth);
    m_nCardHeight = TheProfile().GetProfileInt(kDefaultSize, "HEIGHT", kDefaultCardHeight);
    m_strStandard = TheProfile().GetProfileString(kDefaultSize, "STANDARD", "CR-80");
    // A profile size that no document could hold again gives way to the standard card.
    if (!IsCardSizeAccepted(m_nCardWidth, m_nCardHeight)) {
        m_nCardWidth = kDefaultCardWidth;
        m_nCardHeight = kDefaultCardHeight;
        m_strStandard = "CR-80";
    }
    m_byOrientation = 1;
    // Needs the dimensions and the orientation set above, and must come before Init, which
    // receives its address.
    m_rcCard = OrientedCardRect();
    m_fVersion = kNewVersion;
    m_bFrontSide = 1;
    m_objects.Init(DesignParent(), &m_rcCard);
    m_fUnitsPerMm = 10.0f;
    m_byReservedA = m_byReservedB = 0;
    UpdateAllViews();
    m_undo.Clear();
    // The blank card becomes the state that Undo can return to. CanUndo needs a current index
    // above 0, so this first snapshot alone offers nothing to undo.
    m_undo.SaveState();
    // New on a document that was edited: the fresh content has nothing to save.
    Modify(false);
    return true;
}

// Makes an object of the side shown, centred on the given point or on the card, and fits it into
// the card. It marks the document modified but takes no undo snapshot; CommitEdit does that at the
// end of the edit. Null is returned before anything else has changed.
CBaseObject* CVellinoDoc::CreateCardObject(BYTE type, CBaseObject* source, const CPoint* centre) {
    CBaseObject* object = m_objects.CreateObject(type, DesignParent());
    if (!object)
        return nullptr;
    // A stored contrast of 0 or less becomes 1. This comes before Copy, so a value that Copy
    // brings across is the one that stays.
    object->ResetContrast(std::max(1, TheProfile().GetProfileInt(kSettings, kContrast, 1)));
    if (source)
        object->Copy(source);
    const CPoint c = centre ? *centre : m_rcCard.CenterPoint();
    const CSize size = object->GetDefaultSize();
    // Halves are whole numbers, so an odd size loses a unit: a width of 101 gives 50 on each side,
    // 100 in all.
    CRect r(c.x - size.cx / 2, c.y - size.cy / 2, c.x + size.cx / 2, c.y + size.cy / 2);
    // Size is cut down before the rectangle is moved. An object wider than the card could
    // otherwise never fit, and the shift for one edge would push the other out.
    if (r.Width() > m_rcCard.Width())
        r.right = r.left + m_rcCard.Width();
    if (r.Height() > m_rcCard.Height())
        r.bottom = r.top + m_rcCard.Height();
    if (r.left < m_rcCard.left)
        r.OffsetRect(m_rcCard.left - r.left, 0);
    // On a card from 0 to 540, a width of 200 centred at 500 spans 400 to 600; the shift of -60
    // makes it 340 to 540.
    if (r.right > m_rcCard.right)
        r.OffsetRect(m_rcCard.right - r.right, 0);
    if (r.top < m_rcCard.top)
        r.OffsetRect(0, m_rcCard.top - r.top);
    if (r.bottom > m_rcCard.bottom)
        r.OffsetRect(0, m_rcCard.bottom - r.bottom);
    r.NormalizeRect();
    object->SetRect(r, 0);
    object->m_rcCanvas = m_rcCard;
    // Objects made while a file is being read must not end up selected.
    if (!m_bLoading)
        m_objects.SelectOnly(object);
    object->m_bFrontSide = m_bFrontSide;
    UpdateAllViews();
    Modify(true);
    return object;
}

// Starts after the background and rulers, which keep their own draw mode, and covers both sides,
// not just the one shown.
void CVellinoDoc::SetObjectsDrawMode(int mode) {
    for (CPtrArray* side : {&m_objects.m_front, &m_objects.m_back})
        for (int i = kFixedItemCount; i < side->GetSize(); ++i) {
            CBaseObject* object = CCardObjectStore::At(*side, i);
            object->SetDrawMode(mode);
            object->Update();
        }
    UpdateAllViews();
}

bool CVellinoDoc::DoOpenDocument(const wxString& path) {
    // Objects draw and place themselves in the design view: no open without it.
    return m_pDesignView && ReadDocumentFile(path);
}

namespace {

// Every element of one storage into another, storages recursively.
bool CopyElements(IStorage* from, IStorage* to) {
    // A failure part of the way leaves the target half filled; the caller must then abandon it, as
    // SaveDocumentFile does.
    std::vector<STATSTG> elements;
    if (from->EnumElements(&elements) != StgResult::Ok)
        return false;
    for (const STATSTG& element : elements) {
        if (element.type == STGTY_STORAGE) {
            IStoragePtr source, target;
            if (from->OpenStorage(element.pwcsName, STGM_SHARE_EXCLUSIVE, &source) !=
                    StgResult::Ok ||
                to->CreateStorage(element.pwcsName,
                                  STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                  &target) != StgResult::Ok ||
                !CopyElements(source.get(), target.get()))
                return false;
            continue;
        }
        // Each stream passes through memory as a whole, so the largest one sets the memory needed.
        std::string bytes;
        IStreamPtr target;
        if (!ReadStorageStream(from, element.pwcsName, bytes) ||
            to->CreateStream(element.pwcsName, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE,
                             &target) != StgResult::Ok ||
            !WriteStreamBytes(target.get(), bytes.data(), bytes.size()))
            return false;
    }
    return true;
}

CString CannotCreateMessage(const CString& path) {
    return wxString::FromUTF8("无法创建文件") + path;
}

}  // namespace

BOOL CVellinoDoc::SaveDocumentFile(const CString& path) {
    // Stays FALSE on every early return below; only the last line sets it.
    m_bSaveOk = FALSE;
    // Saving over a document that another program has open would lose its edits.
    if (CFileLock().Lock(path.utf8_string()) == FileLockResult::InUse) {
        AfxMessageBox(InUseMessage(path));
        return FALSE;
    }
    if (IsReadOnlyFile(path)) {
        AfxMessageBox(wxString::FromUTF8("无法打开文件") + path);
        return FALSE;
    }
    // The file is only ever replaced by the root's commit: written beside it, synced,
    // given its mode and renamed over it (through a symbolic link), and the folder synced.
    IStoragePtr root;
    if (StgCreateDocfile(path, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, &root) !=
        StgResult::Ok) {
        AfxMessageBox(CannotCreateMessage(path));
        return FALSE;
    }
    // What the document does not rewrite comes from its own file, never from another file
    // that the target path may hold; without that file it is written from memory alone.
    // A root left behind, by a failure or an exception on the way, writes nothing.
    const std::unique_ptr<IStorage, void (*)(IStorage*)> abandoned(
        root.get(), [](IStorage* unfinished) { unfinished->Abandon(); });
    IStoragePtr own;
    // The old elements go in before WriteDocument runs, so its streams replace the ones it
    // rewrites. In the other order, CopyElements would put old content over the new, as it creates
    // its targets with STGM_CREATE. An own file that cannot be opened is no error here, but a copy
    // that breaks off is.
    if (GetDocumentSaved() &&
        StgOpenStorage(GetFilename(), STGM_SHARE_EXCLUSIVE | STGM_READ, &own) == StgResult::Ok &&
        !CopyElements(own.get(), root.get())) {
        AfxMessageBox(wxString::FromUTF8("保存出错"));
        return FALSE;
    }
    // Closes the source before the commit, which may rename the new file over this very one when
    // the path is unchanged.
    own.reset();
    CCardDocumentFile file(*this, root.get(), path);
    if (!file.WriteDocument(m_bSaveAs))
        return FALSE;
    // Everything so far went into the pending file. This result alone tells whether the target was
    // replaced, so the lock, name and history must not change before it is checked.
    const StgResult committed = root->Release();
    if (committed != StgResult::Ok) {
        // A denied or absent folder is reported as a file that cannot be created, any other
        // failure as a save error.
        const bool notCreated =
            committed == StgResult::AccessDenied || committed == StgResult::PathNotFound;
        AfxMessageBox(notCreated ? CannotCreateMessage(path) : wxString::FromUTF8("保存出错"));
        return FALSE;
    }
    // The saved file is a new one: the lock moves to it. A file system without locks
    // still saves.
    CFileLock lock;
    lock.Lock(path.utf8_string());
    m_lock = std::move(lock);
    SetFilename(path);
    SetDocumentSaved(true);
    // Only a save that reached the disk starts the history afresh.
    m_undo.Clear();
    // The saved state becomes the first snapshot, so edits made before a save can no longer be
    // undone.
    m_undo.SaveState();
    // A password only in memory is lost when the document closes: it stays modified.
    if (!file.PasswordKept())
        AfxMessageBox(wxString::FromUTF8("无法保存数据库连接的密码"));
    Modify(!file.PasswordKept());
    return m_bSaveOk = TRUE;
}

// Takes the place of the base class's own writing; the file name, saved flag and modified mark are
// set in SaveDocumentFile.
bool CVellinoDoc::OnSaveDocument(const wxString& path) {
    return SaveDocumentFile(path);
}

// Swaps the object lists instead of copying them, so each object keeps one owner: the replaced
// objects pass to the fresh document and go when it is destroyed. Settings are plain copies. Call
// it only after the whole file was read, as there is no way back.
void CVellinoDoc::TakeModel(CVellinoDoc& fresh) {
    std::swap(m_objects.m_front, fresh.m_objects.m_front);
    std::swap(m_objects.m_back, fresh.m_objects.m_back);
    std::swap(m_objects.m_deleted, fresh.m_objects.m_deleted);
    // The selection points at objects that now belong to the fresh document and would dangle once
    // it is gone.
    m_objects.m_selection.RemoveAll();
    m_objects.m_copied.RemoveAll();
    // Points at this document's own list, whose contents were just swapped. ReadDocumentFile sets
    // m_bFrontSide to match.
    m_objects.m_pCurrent = &m_objects.m_front;
    m_objects.m_nFocused = -1;
    m_strStandard = fresh.m_strStandard;
    m_byOrientation = fresh.m_byOrientation;
    m_nCardWidth = fresh.m_nCardWidth;
    m_nCardHeight = fresh.m_nCardHeight;
    m_rcCard = fresh.m_rcCard;
    m_fUnitsPerMm = fresh.m_fUnitsPerMm;
    m_byReservedA = fresh.m_byReservedA;
    m_byReservedB = fresh.m_byReservedB;
    m_bPassword = fresh.m_bPassword;
    m_strPassword = fresh.m_strPassword;
    m_strConnect = fresh.m_strConnect;
    m_strDbPath = fresh.m_strDbPath;
    // Only the kind is taken over; ReconnectDatabase makes the connection itself afterwards.
    m_dbInfo.m_nDbKind = fresh.m_dbInfo.m_nDbKind;
    m_savedQueries = fresh.m_savedQueries;
    for (CPtrArray* side : {&m_objects.m_front, &m_objects.m_back})
        for (void* item : *side)
            static_cast<CBaseObject*>(item)->SetParent(DesignParent());
}

namespace {

// A stored relative path may only name a place inside the document's folder.
bool StaysInFolder(const CString& relative) {
    if (relative.empty() || relative.StartsWith("/") || relative.StartsWith("\\"))
        return false;
    // Splits at both slashes, since stored paths may use either. The 0 turns off wxSplit's escape
    // character, by default a backslash, which would swallow separators. Only a whole part equal
    // to ".." is refused: "db\..\x" fails, while "db/..x" passes.
    for (const CString& part : wxSplit(relative, '/', 0))
        for (const CString& piece : wxSplit(part, '\\', 0))
            if (piece == "..")
                return false;
    return true;
}

}  // namespace

void CVellinoDoc::ReconnectDatabase(const CString& path, const CString& relativeDbPath,
                                    const CString& boundTable) {
    // The old connection and bound table are closed first, so that nothing of the previous
    // document's database survives when the new one has none or cannot be reached.
    m_dbInfo.CloseDBConnection();
    m_boundTable.CloseRecordSet();
    m_boundTable.m_pConnection.reset();
    // A database out of reach now keeps its binding for the next save, until the
    // operator binds another.
    m_boundTable.m_strName = boundTable;
    if (m_strConnect.empty())
        return;
    bool connected = m_dbInfo.ConnecDB(m_strConnect);
    if (!connected && StaysInFolder(relativeDbPath)) {
        // Documents made on Windows store the path with backslashes.
        CString relative = relativeDbPath;
        // "db\staff.mdb" becomes "db/staff.mdb" and is appended to the document's folder.
        relative.Replace("\\", "/");
        const CString moved = DocumentFolder(path) + relative;
        const CString connect = ReplaceDataSource(m_strConnect, moved);
        connected = m_dbInfo.ConnecDB(connect);
        // The connection string and path change only once the moved database has opened; a failed
        // retry keeps the stored ones for the next save.
        if (connected) {
            m_strConnect = connect;
            m_strDbPath = moved;
        }
    }
    if (!connected) {
        AfxMessageBox(wxString::FromUTF8("无法打开该文件定义的数据库"));
        return;
    }
    if (boundTable.empty())
        return;
    m_dbInfo.GetTabes(TRUE);
    for (int i = 0; i < m_dbInfo.GetTableCount(); ++i) {
        CTableInfo* table = m_dbInfo.GetTable(i);
        if (table && table->m_strName == boundTable) {
            table->Open(TRUE);
            table->CopyTable(&m_boundTable);
            // The copy leaves the target's connection as it was: without one, the bound
            // table could never read its columns again.
            m_boundTable.m_pConnection = m_dbInfo.GetConnectionPrt();
            return;
        }
    }
    // Here the database answered but has no such table, so the name is dropped, unlike the case
    // above where the database was out of reach and the name is kept.
    m_boundTable.m_strName.clear();
    AfxMessageBox(wxString::FromUTF8("无法在数据库中找到绑定表"));
}

// Run it after the database is connected, because the tables take the current connection. Images
// that already have a table are skipped, so repeated calls open nothing twice.
void CVellinoDoc::OpenOwnPhotoTables() {
    for (const CPtrArray* side : {&m_objects.m_front, &m_objects.m_back})
        for (void* item : *side) {
            auto* image = dynamic_cast<CDynamicImage*>(static_cast<CBaseObject*>(item));
            if (!image || image->m_strOwnTable.empty() || image->m_pOwnTable)
                continue;
            image->m_pOwnTable = OwnPhotoTable(image->m_strOwnTable);
        }
}

CTableInfo* CVellinoDoc::OwnPhotoTable(const CString& name) {
    auto table = std::make_unique<CTableInfo>();
    table->m_strName = name;
    table->m_pConnection = m_dbInfo.GetConnectionPrt();
    table->Open(TRUE);
    // The vector holds pointers, so a table's address stays good when the vector grows; images
    // keep that raw address.
    m_ownPhotoTables.push_back(std::move(table));
    return m_ownPhotoTables.back().get();
}

namespace {

// The field an object is bound to, and the table that must hold it; null for objects
// that are not checked.
const CString* BoundField(CBaseObject* object, const CTableInfo*& table, const CTableInfo& bound) {
    // The document's bound table is the default; only an image with its own photo table is checked
    // against another one.
    table = &bound;
    switch (object->m_byType) {
        case CardObjectDynamicText:
            return &static_cast<CDynamicText*>(object)->m_strFieldName;
        case CardObjectDynamicBarCode:
            return &static_cast<CDynamicBarCode*>(object)->m_strFieldName;
        case CardObjectDynamicImage: {
            auto* image = static_cast<CDynamicImage*>(object);
            if (image->m_pOwnTable)
                table = image->m_pOwnTable;
            return &image->m_strFieldName;
        }
        default:
            return nullptr;
    }
}

}  // namespace

// Texts and bar codes are checked as well as images. The first object whose field is not found,
// front side before back, is reported and ends the check.
BOOL CVellinoDoc::CheckDynamicImagesBound() {
    const struct {
        const CPtrArray* side;
        const char* label;
    } sides[] = {{&m_objects.m_front, "正面版面"}, {&m_objects.m_back, "反面版面"}};
    for (const auto& side : sides)
        for (int i = kFixedItemCount; i < side.side->GetSize(); ++i) {
            const CTableInfo* table = nullptr;
            const CString* field =
                BoundField(CCardObjectStore::At(*side.side, i), table, m_boundTable);
            if (!field || table->IsFieldExits(*field))
                continue;
            AfxMessageBox(CString::FromUTF8(side.label) +
                              CString::FromUTF8("有一个动态图像没有定义或定义的字段不存在"),
                          MB_ICONINFORMATION);
            return FALSE;
        }
    return TRUE;
}

// One attempt only: a cancelled or absent prompt ends the open without a message, a wrong password
// with one. It works on the fresh document, so the open one is untouched either way.
bool CVellinoDoc::CheckPassword(CVellinoDoc& fresh, int kind) {
    IDocumentPasswordPrompt* prompt = ThePasswordPrompt();
    CString entered;
    if (!prompt || !prompt->AskDocumentPassword(entered))
        return false;
    // The kind tells what the stored text is: the password itself, compared directly, or a digest,
    // which must be verified.
    const bool matches = kind == kPasswordPlain
                             ? entered == fresh.m_strPassword
                             : VerifyPasswordDigest(entered, fresh.m_strPassword);
    if (!matches) {
        AfxMessageBox(wxString::FromUTF8("密码不正确！"));
        return false;
    }
    // A password of an earlier writer is kept only as its digest from now on.
    if (kind == kPasswordPlain)
        fresh.m_strPassword = MakePasswordDigest(entered);
    return true;
}

namespace {

// Compares addresses, not names, since two tables of the same name can exist side by side.
bool NamesPhotoTable(const CPtrArray& objects, const CTableInfo* table) {
    for (void* item : objects) {
        auto* image = dynamic_cast<CDynamicImage*>(static_cast<CBaseObject*>(item));
        if (image && image->m_pOwnTable == table)
            return true;
    }
    return false;
}

}  // namespace

void CVellinoDoc::TakeSides(CVellinoDoc& fresh, BOOL frontCurrent) {
    CCardObjectStore& mine = m_objects;
    CCardObjectStore& theirs = fresh.m_objects;
    // The rulers are swapped one by one before the whole lists are. This document's rulers move
    // into the fresh lists and come back with them in the next swap. Index 0 is left out, so that
    // item comes from the snapshot.
    for (int ruler = 1; ruler < kFixedItemCount; ++ruler) {
        std::swap(theirs.m_front[ruler], mine.m_front[ruler]);
        std::swap(theirs.m_back[ruler], mine.m_back[ruler]);
    }
    std::swap(mine.m_front, theirs.m_front);
    std::swap(mine.m_back, theirs.m_back);
    // The selected objects now live in this document's lists, so the selection moves with them and
    // the fresh one is emptied.
    mine.m_selection = theirs.m_selection;
    theirs.m_selection.RemoveAll();
    mine.m_copied.RemoveAll();
    // A deleted object whose stream a restored object uses again must not remove it.
    for (int i = mine.m_deleted.GetSize() - 1; i >= 0; --i) {
        // Runs from the end, so that removing an entry does not shift the ones still to be
        // visited.
        auto* gone = CCardObjectStore::At(mine.m_deleted, i);
        const CPtrArray& side = gone->m_bFrontSide ? mine.m_front : mine.m_back;
        for (void* item : side)
            if (!gone->m_strStreamName.empty() &&
                static_cast<CBaseObject*>(item)->m_strStreamName == gone->m_strStreamName) {
                FreeCardObject(gone);
                mine.m_deleted.RemoveAt(i);
                // The loop must end here: its condition reads the object that was just freed.
                break;
            }
    }
    // The replaced objects name their photo tables until the fresh document frees them:
    // the tables go with them. A deleted object keeps its own.
    std::vector<std::unique_ptr<CTableInfo>> kept;
    for (std::unique_ptr<CTableInfo>& table : m_ownPhotoTables)
        (NamesPhotoTable(mine.m_deleted, table.get()) ? kept : fresh.m_ownPhotoTables)
            .push_back(std::move(table));
    // The loop moved every table out, leaving null entries behind; the kept ones take their place.
    m_ownPhotoTables = std::move(kept);
    mine.m_pCurrent = frontCurrent ? &mine.m_front : &mine.m_back;
    mine.m_nFocused = -1;
    m_bFrontSide = frontCurrent;
    // Restored images that name a table but hold none get one on the current connection.
    OpenOwnPhotoTables();
    RefreshPropertyPane();
    UpdateAllViews();
    Modify(true);
}

// Every return of FALSE comes before TakeModel, while only the temporary document has changed.
// After it, trouble with the database is just reported and the open still succeeds.
BOOL CVellinoDoc::ReadDocumentFile(const CString& path) {
    // Kept while the document stays open; a file that cannot be locked still opens.
    CFileLock lock;
    if (lock.Lock(path.utf8_string()) == FileLockResult::InUse) {
        AfxMessageBox(InUseMessage(path));
        return FALSE;
    }
    IStoragePtr root;
    if (StgOpenStorage(path, STGM_SHARE_EXCLUSIVE | STGM_READ, &root) != StgResult::Ok) {
        AfxMessageBox(OpenFailedMessage(path));
        return FALSE;
    }
    CVellinoDoc fresh;
    // The fresh objects need the real view to place and draw themselves in.
    fresh.m_pDesignView = m_pDesignView;
    fresh.m_bLoading = TRUE;
    CCardDocumentFile file(fresh, root.get(), path);
    if (!file.ReadCardSettings())
        return FALSE;
    // The password is settled before any binding or object is read, and needs the card settings,
    // which supply its kind.
    if (file.PasswordKind() != kPasswordNone && !CheckPassword(fresh, file.PasswordKind()))
        return FALSE;
    // Uses the dimensions and orientation just read, and must be ready before the lists are
    // initialised with it.
    fresh.m_rcCard = fresh.OrientedCardRect();
    fresh.m_fUnitsPerMm = 10.0f;
    fresh.m_objects.Init(DesignParent(), &fresh.m_rcCard);
    // Must exist before the objects are read, as it tracks the pictures they load. A refused
    // picture does not fail the open; the operator is told and the rest is shown.
    const CPictureBudget pictures;
    if (!file.ReadDatabaseBinding() || !file.ReadObjects() || !file.ReadSavedQueries())
        return FALSE;
    if (pictures.Refused())
        AfxMessageBox(PicturesTooLargeMessage());
    TakeModel(fresh);
    // Replaces the lock on the previous file, which was held until now in case this open failed.
    m_lock = std::move(lock);
    // Needs the connection string that TakeModel brought over, and must run before the photo
    // tables are opened on its connection.
    ReconnectDatabase(path, file.RelativeDbPath(), file.BoundTableName());
    OpenOwnPhotoTables();
    // The encoders are read with the version found in the file; only then is m_fVersion set to the
    // current one.
    m_magnet.LoadFromDoc(root.get(), CString(), fresh.m_fVersion);
    m_icCard.LoadFromDoc(root.get(), CString(), fresh.m_fVersion);
    m_bFrontSide = 1;
    m_fVersion = 3.1f;
    m_bLoading = FALSE;
    SetFilename(path);
    SetDocumentSaved(true);
    Modify(false);
    SetObjectsDrawMode(DrawModeDesign);
    m_undo.Clear();
    // Taken once the model, tables and draw mode are in place, so that undo returns to the
    // document as it was opened.
    m_undo.SaveState();
    ReadPrintFlagSettings();
    return TRUE;
}
