/*
 * Saves a card document to a compound storage and reads it back, one record stream per group of
 * settings and one storage per side. A side's "ObjList" pairs type codes with stream names, and
 * the objects save and load their own streams. Settings must be read before objects and saved
 * queries, since both depend on the version found there. Whatever a side could not interpret is
 * held in memory on its objects and its background, and WriteSide puts it back on the next save.
 */
#include "app/workspace/document/CardDocumentFile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/workspace/document/VellinoDoc.h"
#include "objects/BaseObject.h"
#include "objects/SidePicturesAhead.h"
#include "objects/StreamRecord.h"
#include "platform/data/ConnectionString.h"
#include "platform/devices/SecretStore.h"
#include "platform/ui/ProfileStore.h"
#include "platform/ui/PromptService.h"

namespace {

constexpr DWORD kStreamWrite = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE;
constexpr DWORD kStreamRead = STGM_SHARE_EXCLUSIVE | STGM_READ;
constexpr DWORD kStorageCreate = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kStorageWrite = STGM_SHARE_EXCLUSIVE | STGM_WRITE;
constexpr float kCurrentVersion = 3.1f;
constexpr float kQueriesVersion = 2.0f;
constexpr int kMaxDbKind = 5;
constexpr std::size_t kMaxStreamName = 31;
constexpr std::size_t kSmallestEntry = 5;  // a type byte and an empty string's count
constexpr BYTE kRetiredType = 14;          // older writers' entries, skipped by their rules

// STGM_CREATE in the mode replaces a stream of the same name, so saving again over an existing
// file needs no prior delete.
BOOL WriteRecord(IStorage* storage, const CString& name, const CRecordWriter& record) {
    IStreamPtr stream;
    if (storage->CreateStream(name, kStreamWrite, &stream) != StgResult::Ok || !stream)
        return FALSE;
    return WriteStreamRecord(stream.get(), record);
}

// Tests by opening, so it answers for streams; a storage of that name does not count. The stream
// pointer goes out of scope on return, which ends the exclusive open before the caller opens the
// stream itself.
bool HasElement(IStorage* storage, const CString& name) {
    IStreamPtr stream;
    return storage->OpenStream(name, kStreamRead, &stream) == StgResult::Ok;
}

std::set<CString> ElementNames(IStorage* storage) {
    std::vector<STATSTG> elements;
    storage->EnumElements(&elements);
    std::set<CString> names;
    for (const STATSTG& element : elements)
        names.insert(element.pwcsName);
    return names;
}

// The streams the side's list and items name, in upper case (names compare without case).
std::set<CString> NamedStreams(const CPtrArray& list) {
    // "ObjList" is put in by hand because no object names it; without it the side's own list would
    // count as unnamed and be removed.
    std::set<CString> named = {"ObjList"};
    for (void* item : list) {
        const auto* object = static_cast<const CBaseObject*>(item);
        object->AddStreamNames(named);
        for (const auto& kept : object->m_keptStreams)
            named.insert(kept.first);
    }
    std::set<CString> upper;
    for (const CString& name : named)
        upper.insert(name.Upper());
    return upper;
}

// The streams of a side storage that nothing of the side names: those of deleted objects,
// of objects gone through undo and redo, and of saves that failed. The streams kept from
// the open count as named.
std::vector<CString> UnnamedStreams(IStorage* side, const CPtrArray& list) {
    const std::set<CString> named = NamedStreams(list);
    std::vector<STATSTG> elements;
    side->EnumElements(&elements);
    std::vector<CString> unnamed;
    // Nested storages are passed over, so they are neither kept nor destroyed by the callers.
    for (const STATSTG& element : elements)
        if (element.type == STGTY_STREAM && !named.count(element.pwcsName.Upper()))
            unnamed.push_back(element.pwcsName);
    return unnamed;
}

// Puts the bytes held in memory back into the side. A stream that is already there is left as it
// is, so a save into the same file changes nothing here, while a save into a new storage creates
// each one.
BOOL WriteKeptStreams(IStorage* side, const CPtrArray& list) {
    for (void* item : list)
        for (const auto& [name, bytes] : static_cast<const CBaseObject*>(item)->m_keptStreams) {
            IStreamPtr stream;
            if (!HasElement(side, name) &&
                (side->CreateStream(name, kStreamWrite, &stream) != StgResult::Ok ||
                 !WriteStreamBytes(stream.get(), bytes.data(), bytes.size())))
                return FALSE;
        }
    return TRUE;
}

// A stream that cannot be read is passed over without an error, so it gets no entry in the map.
void KeepStream(IStorage* side, const CString& name, std::map<CString, std::string>& kept) {
    std::string bytes;
    if (ReadStorageStream(side, name, bytes))
        kept[name] = std::move(bytes);
}

// The first decimal number at or after from that no element bears. With "0", "1" and "3" present,
// from 0 gives 2 and from 3 gives 4.
int NextFreeName(IStorage* storage, int from) {
    const std::set<CString> names = ElementNames(storage);
    while (names.count(CString::Format("%d", from)))
        ++from;
    return from;
}

}  // namespace

CString DocumentFolder(const CString& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == CString::npos ? CString() : path.substr(0, slash + 1);
}

CString ReplaceDataSource(const CString& connect, const CString& source) {
    // The first matching element decides, and text before and after its value is copied by offset,
    // so the spelling, order and spacing of the other elements survive.
    for (const ConnectionElement& e : ConnectionElements(connect, ConnectionRules::OleDb)) {
        // A folder name with a semicolon or quote in it must not add elements to the string.
        if (e.key.CmpNoCase("data source") == 0)
            return connect.substr(0, e.valueBegin) + CConnectionString::QuoteValue(source) +
                   connect.substr(e.valueEnd);
    }
    return connect;
}

// Collects the character ranges to drop from each reading, then copies what lies between them.
// Both readings index the same original string, so their ranges can be sorted together.
CString RemovePasswordElements(const CString& connect) {
    // A string for the driver manager is read by its rules too, which honour no quotes:
    // what either reading takes for a password goes.
    std::vector<ConnectionRules> readings = {ConnectionRules::OleDb};
    if (CConnectionString(connect).ReachesDriverManager())
        readings.push_back(ConnectionRules::DriverManager);
    std::vector<std::pair<std::size_t, std::size_t>> cuts;
    for (const ConnectionRules rules : readings)
        for (const ConnectionElement& e : ConnectionElements(connect, rules)) {
            const CString key = e.key.Lower();
            // The suffix test also catches longer keys such as "Jet OLEDB:Database Password".
            if (key == "pwd" || key.EndsWith("password"))
                cuts.emplace_back(e.begin, e.end);
        }
    // Two readings can yield equal or overlapping ranges. With cuts 5-12 and 8-20, the first
    // copies characters 0-4 and sets kept to 12; the second starts before 12, copies nothing and
    // moves kept to 20; the tail follows from there.
    std::sort(cuts.begin(), cuts.end());
    CString out;
    std::size_t kept = 0;
    for (const auto& [begin, end] : cuts) {
        if (begin > kept)
            out += connect.substr(kept, begin - kept);
        // The maximum is needed because a range nested in an earlier one ends sooner and would
        // otherwise bring dropped text back.
        kept = std::max(kept, end);
    }
    return out + connect.substr(kept);
}

CCardDocumentFile::CCardDocumentFile(CVellinoDoc& doc, IStorage* root, const CString& path)
    : m_doc(doc), m_root(root), m_path(path) {}

void CCardDocumentFile::ShowOpenFailed() const {
    Prompts().MessageBox(OpenFailedMessage(m_path), wxString::FromUTF8("打开文件错误"), MB_OK);
}

// Stops at the first part that fails, so the parts after it are not written in that call.
BOOL CCardDocumentFile::WriteDocument(BOOL saveAs) {
    return WriteCardSettings() && WriteDatabaseBinding() && WriteObjects(saveAs) &&
           WriteSavedQueries();
}

BOOL CCardDocumentFile::WriteCardSettings() {
    CRecordWriter card;
    // ReadCardSettings takes a nonzero first number as a sign that an extra string follows, so
    // this must stay 0 as long as none is written.
    card.Write<std::int32_t>(0);
    // A protected document is written with the digest kind; kPasswordPlain is accepted on reading
    // but not produced here.
    const std::int32_t kind = m_doc.m_bPassword ? kPasswordDigest : kPasswordNone;
    card.Write(kind);
    // The string is present only for a kind other than none. The reader applies the same
    // condition, and a mismatch would shift every later field.
    if (kind != kPasswordNone)
        card.WriteString(m_doc.m_strPassword);
    card.WriteString(m_doc.m_strStandard);
    card.Write(m_doc.m_byOrientation);
    card.Write<std::int32_t>(m_doc.m_nCardWidth);
    card.Write<std::int32_t>(m_doc.m_nCardHeight);
    if (!WriteRecord(m_root, "Card.ini", card))
        return FALSE;
    // The document itself moves to the current version, so that later checks of m_fVersion agree
    // with what the file now says.
    m_doc.m_fVersion = kCurrentVersion;
    CRecordWriter version;
    version.Write(m_doc.m_fVersion);
    version.Write(m_doc.m_byReservedA);
    version.Write(m_doc.m_byReservedB);
    // The reader requires these two numbers and discards them; leaving them out would make it
    // reject the stream as damaged.
    version.Write<std::int32_t>(0);
    version.Write<std::int32_t>(0);
    return WriteRecord(m_root, "BarCode.ini", version);
}

BOOL CCardDocumentFile::WriteDatabaseBinding() {
    // The password stays in the user's protected store, keyed by the string without it.
    const CString withoutPassword = RemovePasswordElements(m_doc.m_strConnect);
    // True at once if there was no password to remove. A failed Store does not fail the save: the
    // string goes out without its password either way, and PasswordKept tells the caller.
    m_bPasswordKept = withoutPassword == m_doc.m_strConnect ||
                      TheSecretStore().Store(withoutPassword, m_doc.m_strConnect);
    CRecordWriter binding;
    binding.WriteString(withoutPassword);
    binding.WriteString(m_doc.m_boundTable.m_strName);
    binding.Write<std::int32_t>(m_doc.m_dbInfo.m_nDbKind);
    if (!WriteRecord(m_root, "DB.ini", binding))
        return FALSE;
    // Without a connection "MDBPATH.ini" is neither written nor removed, so an existing one stays
    // as it is.
    if (!m_doc.m_dbInfo.GetConnectionPrt())
        return TRUE;
    const CString folder = DocumentFolder(m_path);
    if (!m_doc.m_strDbPath.empty() && !folder.empty() && m_doc.m_strDbPath.StartsWith(folder)) {
        CRecordWriter where;
        where.WriteString(m_doc.m_strDbPath.substr(folder.length()));
        where.WriteString(m_doc.m_strDbPath);
        return WriteRecord(m_root, "MDBPATH.ini", where);
    }
    // Drops an entry left by an earlier save, which would otherwise be read back as the path of
    // the present database. The result is ignored because there may be nothing to remove.
    m_root->DestroyElement("MDBPATH.ini");
    return TRUE;
}

BOOL CCardDocumentFile::WriteObjects(BOOL saveAs) {
    // SaveToDoc wants a name counter by reference; its value is not used after these two calls.
    int unused = 0;
    if (!m_doc.m_magnet.SaveToDoc(m_root, unused, 0) ||
        !m_doc.m_icCard.SaveToDoc(m_root, unused, 0)) {
        AfxMessageBox(wxString::FromUTF8("保存出错"));
        return FALSE;
    }
    return WriteSide("face", true, saveAs) && WriteSide("coin", false, saveAs);
}

// The order of steps matters: kept streams first, then the search for unnamed ones, then the
// objects, then the removal, and the list last, once the streams it names are in place.
BOOL CCardDocumentFile::WriteSide(const char* storageName, bool front, BOOL saveAs) {
    IStoragePtr side;
    // An existing side is opened rather than recreated, because creating would empty it and lose
    // the streams of objects that are not saved again below.
    if (m_root->OpenStorage(storageName, kStorageWrite, &side) != StgResult::Ok &&
        m_root->CreateStorage(storageName, kStorageCreate, &side) != StgResult::Ok) {
        AfxMessageBox(wxString::FromUTF8("无法写") + m_path);
        return FALSE;
    }
    CPtrArray& list = front ? m_doc.m_objects.m_front : m_doc.m_objects.m_back;
    // Written first, so that no new object takes one of their names.
    if (!WriteKeptStreams(side.get(), list)) {
        AfxMessageBox(wxString::FromUTF8("保存出错"));
        return FALSE;
    }
    // Found before the objects are written, so that no new object takes one of their names
    // (a name no stream of the side had), and removed after.
    const std::vector<CString> unnamed = UnnamedStreams(side.get(), list);
    // The counter proposes a free numeric stream name to each object that is saved.
    int counter = NextFreeName(side.get(), 0);
    if (list.GetSize() > 0) {
        CBaseObject* background = CCardObjectStore::At(list, 0);
        if (!background->SaveToDoc(side.get(), counter, saveAs)) {
            AfxMessageBox(wxString::FromUTF8("保存出错"));
            return FALSE;
        }
    }
    CRecordWriter objList;
    const auto& keptEntries = CCardObjectStore::At(list, 0)->m_keptEntries;
    // The count covers the fixed items, which have no entries of their own, plus the kept entries.
    // A list of 5 items with 1 kept entry is written as 6, and ReadSide skips the fixed ones by
    // starting its loop at kFixedItemCount.
    objList.Write<std::int32_t>(list.GetSize() + static_cast<int>(keptEntries.size()));
    for (int i = kFixedItemCount; i < list.GetSize(); ++i) {
        CBaseObject* object = CCardObjectStore::At(list, i);
        const CString remembered = object->m_strStreamName;
        // An object the open could not read keeps its stream as the file holds it.
        if (!object->m_bLoadFailed && !object->SaveToDoc(side.get(), counter, saveAs)) {
            AfxMessageBox(wxString::FromUTF8("保存出错"));
            return FALSE;
        }
        objList.Write(object->m_byType);
        objList.WriteString(object->m_strStreamName);
        // The entry above has recorded the name used in the new storage. The object then goes back
        // to the name it had before this save.
        if (saveAs)
            object->m_strStreamName = remembered;
        // Looks at the storage again, since the object may have created streams of its own.
        // Searching from the current counter is enough because the counter does not go back.
        counter = NextFreeName(side.get(), counter);
    }
    // Entries whose type could not be created are written back as read. They come after the
    // objects, so their place among them in the original list is not preserved.
    for (const auto& [type, name] : keptEntries) {
        objList.Write(type);
        objList.WriteString(name);
    }
    // Asked again after saving, because an object may by now name a stream that was unnamed
    // before; such a stream must survive.
    const std::set<CString> named = NamedStreams(list);
    for (const CString& name : unnamed)
        if (!named.count(name.Upper()))
            side->DestroyElement(name);
    if (!WriteRecord(side.get(), "ObjList", objList)) {
        AfxMessageBox(wxString::FromUTF8("无法写") + m_path);
        return FALSE;
    }
    return TRUE;
}

BOOL CCardDocumentFile::WriteSavedQueries() {
    CRecordWriter queries;
    queries.Write<std::int32_t>(m_doc.m_savedQueries.GetSize());
    for (const CString& entry : m_doc.m_savedQueries)
        queries.WriteString(entry);
    return WriteRecord(m_root, "SaveSQL.sql", queries);
}

BOOL CCardDocumentFile::ReadCardSettings() {
    std::string bytes;
    if (!ReadStorageStream(m_root, "Card.ini", bytes)) {
        ShowOpenFailed();
        return FALSE;
    }
    CRecordReader card(bytes);
    std::int32_t reserved = 0, kind = 0, width = 0, height = 0;
    CString ignored;
    // The chain stops at the first field that fails, and it must mirror the write order in
    // WriteCardSettings. A nonzero first number announces a string that is read only to get past
    // it.
    bool ok = card.Read(reserved) && (reserved == 0 || card.ReadString(ignored)) &&
              card.Read(kind) && kind >= kPasswordNone && kind <= kPasswordDigest &&
              (kind == kPasswordNone || card.ReadString(m_doc.m_strPassword)) &&
              card.ReadString(m_doc.m_strStandard) && card.Read(m_doc.m_byOrientation) &&
              card.Read(width) && card.Read(height);
    ok = ok && IsCardSizeAccepted(width, height);
    if (!ok) {
        ShowOpenFailed();
        return FALSE;
    }
    // The members are set after the whole record has passed, though the two strings and the
    // orientation were already read straight into the document.
    m_nPasswordKind = kind;
    m_doc.m_bPassword = kind != kPasswordNone;
    m_doc.m_nCardWidth = width;
    m_doc.m_nCardHeight = height;
    // A file without "BarCode.ini" counts as version 1.0, which is below kQueriesVersion, so
    // ReadSavedQueries finds nothing to do for it.
    m_doc.m_fVersion = 1.0f;
    m_doc.m_byReservedA = m_doc.m_byReservedB = 0;
    // A missing stream is accepted; one that is present but damaged fails the open below.
    if (!HasElement(m_root, "BarCode.ini"))
        return TRUE;
    std::string versionBytes;
    std::int32_t unused = 0;
    ok = ReadStorageStream(m_root, "BarCode.ini", versionBytes);
    CRecordReader version(versionBytes);
    ok = ok && version.Read(m_doc.m_fVersion) && version.Read(m_doc.m_byReservedA) &&
         version.Read(m_doc.m_byReservedB) && version.Read(unused) && version.Read(unused);
    // The finite test is needed because a NaN compares false with everything and would pass the
    // sign test alone.
    if (!ok || !std::isfinite(m_doc.m_fVersion) || m_doc.m_fVersion <= 0.0f) {
        ShowOpenFailed();
        return FALSE;
    }
    return TRUE;
}

// Restores the connection string, the bound table name and the database kind, then the two
// database paths if present. The bound table and the relative path stay in this object for the
// caller to fetch; nothing is connected here.
BOOL CCardDocumentFile::ReadDatabaseBinding() {
    std::string bytes;
    if (!ReadStorageStream(m_root, "DB.ini", bytes)) {
        ShowOpenFailed();
        return FALSE;
    }
    CRecordReader binding(bytes);
    std::int32_t kind = 0;
    if (!binding.ReadString(m_doc.m_strConnect) || !binding.ReadString(m_strBoundTable) ||
        !binding.Read(kind) || kind < 0 || kind > kMaxDbKind) {
        ShowOpenFailed();
        return FALSE;
    }
    m_doc.m_dbInfo.m_nDbKind = kind;
    // The store is asked only when the string has no password element, since that form is the key
    // WriteDatabaseBinding stores under. A string that still carries its password is used as it
    // stands.
    if (!m_doc.m_strConnect.empty() &&
        RemovePasswordElements(m_doc.m_strConnect) == m_doc.m_strConnect) {
        const std::optional<CString> kept = TheSecretStore().Lookup(m_doc.m_strConnect);
        // The stored string must reduce to exactly the one in the file, so an entry that differs
        // in anything but the password cannot redirect the connection.
        if (kept && RemovePasswordElements(*kept) == m_doc.m_strConnect)
            m_doc.m_strConnect = *kept;
    }
    if (m_doc.m_strConnect.empty() || !HasElement(m_root, "MDBPATH.ini"))
        return TRUE;
    std::string whereBytes;
    CString& relative = m_strRelativeDbPath;
    if (!ReadStorageStream(m_root, "MDBPATH.ini", whereBytes)) {
        ShowOpenFailed();
        return FALSE;
    }
    CRecordReader where(whereBytes);
    if (!where.ReadString(relative) || !where.ReadString(m_doc.m_strDbPath)) {
        ShowOpenFailed();
        return FALSE;
    }
    return TRUE;
}

// Needs a store already filled by Init, m_rcCard set by the caller and m_fVersion from
// ReadCardSettings. Objects that cannot be read do not fail the open; they are reported once, for
// both sides together.
BOOL CCardDocumentFile::ReadObjects() {
    CCardObjectStore& store = m_doc.m_objects;
    for (CPtrArray* side : {&store.m_front, &store.m_back})
        if (side->GetSize() > 0)
            CCardObjectStore::At(*side, 0)->SetRect(m_doc.m_rcCard, 0);
    m_doc.m_fUnitsPerMm = 10.0f;
    store.PlaceRulers(m_doc.m_rcCard, m_doc.m_fUnitsPerMm);
    if (!ReadSide("face", true) || !ReadSide("coin", false))
        return FALSE;
    if (!m_unread.empty())
        AfxMessageBox(UnreadObjectsMessage());
    return TRUE;
}

CString CCardDocumentFile::UnreadObjectsMessage() const {
    CString names;
    for (const CString& name : m_unread)
        names += "\n" + name;
    return CString::Format(
               wxString::FromUTF8("文件%s中有%d个对象无法读取，保存时将保留其原有数据："), m_path,
               static_cast<int>(m_unread.size())) +
           names;
}

BOOL CCardDocumentFile::ReadSide(const char* storageName, bool front) {
    CCardObjectStore& store = m_doc.m_objects;
    // CCardObjectStore::CreateObject inserts into the current side, so the side has to be switched
    // before its entries are read. After a full read the back is the current side.
    store.m_pCurrent = front ? &store.m_front : &store.m_back;
    m_doc.m_bFrontSide = front ? 1 : 0;
    IStoragePtr side;
    // The side needs its fixed items before this point: the background at index 0 loads itself
    // from the storage, and new objects go in after the fixed ones.
    if (m_root->OpenStorage(storageName, kStreamRead, &side) != StgResult::Ok ||
        store.m_pCurrent->GetSize() < kFixedItemCount ||
        !CCardObjectStore::At(*store.m_pCurrent, 0)
             ->LoadFromDoc(side.get(), CString(), m_doc.m_fVersion)) {
        ShowOpenFailed();
        return FALSE;
    }
    const CSidePicturesAhead pictures(side.get());
    std::string bytes;
    if (!ReadStorageStream(side.get(), "ObjList", bytes)) {
        AfxMessageBox(wxString::FromUTF8("无法读") + m_path);
        return FALSE;
    }
    CRecordReader objList(bytes);
    std::int32_t count = 0;
    // The count comes from the file and is checked against the size of the stream. An entry takes
    // at least 5 bytes, so a stream of 100 bytes can hold no more than 20 and a larger claim is
    // refused.
    if (!objList.Read(count) || count < kFixedItemCount ||
        static_cast<std::size_t>(count - kFixedItemCount) > bytes.size() / kSmallestEntry) {
        ShowOpenFailed();
        return FALSE;
    }
    // The setting is raised to at least 1, so 0 or a negative value in the profile has no effect.
    const int contrast = std::max(1, TheProfile().GetProfileInt("Settings", "ContrastV4", 1));
    const CString sideLabel = wxString::FromUTF8(front ? "正面 " : "背面 ");
    CBaseObject* background = CCardObjectStore::At(*store.m_pCurrent, 0);
    bool unreadData = false;
    for (int i = kFixedItemCount; i < count; ++i) {
        BYTE type = 0;
        CString name;
        // A broken entry fails the open, unlike a broken object, because the position of the
        // entries after it can no longer be known. Compound files limit element names to 31
        // characters.
        if (!objList.Read(type) || !ReadRecordText(objList, name) || name.empty() ||
            name.length() > kMaxStreamName) {
            ShowOpenFailed();
            return FALSE;
        }
        CBaseObject* object = m_doc.CreateCardObject(type, nullptr, nullptr);
        if (!object) {
            // Kept for a program that knows the code; an older writer's 14 is skipped by
            // its rules, unreported.
            unreadData = true;
            background->m_keptEntries.emplace_back(type, name);
            if (type != kRetiredType)
                m_unread.push_back(sideLabel + name);
            continue;
        }
        if (!object->LoadFromDoc(side.get(), name, m_doc.m_fVersion)) {
            // The object stays in the list, and the flag makes WriteSide skip its SaveToDoc. Its
            // bytes are held as well, so that a save into another storage can write them.
            object->m_bLoadFailed = 1;
            KeepStream(side.get(), name, object->m_keptStreams);
            unreadData = true;
            m_unread.push_back(sideLabel + name);
        }
        object->ResetContrast(contrast);
    }
    // Which streams what could not be read names (an unread picture's) nobody knows: the
    // side's background keeps every one that nothing else names.
    if (unreadData) {
        // Once held by the background these streams count as named, which keeps WriteSide from
        // destroying them as leftovers.
        for (const CString& name : UnnamedStreams(side.get(), *store.m_pCurrent))
            KeepStream(side.get(), name, background->m_keptStreams);
    }
    return TRUE;
}

// Saved queries are optional: each path returns TRUE, and a missing or damaged stream leaves the
// list empty or with the entries read so far.
BOOL CCardDocumentFile::ReadSavedQueries() {
    m_doc.m_savedQueries.RemoveAll();
    if (m_doc.m_fVersion < kQueriesVersion || !HasElement(m_root, "SaveSQL.sql"))
        return TRUE;
    std::string bytes;
    if (!ReadStorageStream(m_root, "SaveSQL.sql", bytes))
        return TRUE;
    CRecordReader queries(bytes);
    std::int32_t count = 0;
    // Each string takes at least its 4-byte count, so a stream of 40 bytes cannot hold more than
    // 10 entries.
    if (!queries.Read(count) || count < 0 ||
        static_cast<std::size_t>(count) > bytes.size() / sizeof(std::int32_t))
        return TRUE;
    for (int i = 0; i < count; ++i) {
        CString entry;
        if (!queries.ReadString(entry))
            break;
        const int star = entry.Find('*');
        // An entry is kept if it has a star after its first character; one without a star, or
        // starting with it, is dropped.
        if (star > 0)
            m_doc.m_savedQueries.Add(entry);
    }
    return TRUE;
}
