/*
 * Keeps one record set per table, the bound table first and the photo tables of the card's images
 * after it, and shows their current rows on the card. BuildSources assigns the card's objects to
 * the tables and must run before OpenDataSources, which opens, counts and loads the first record.
 * OnMoveRecord then steps the sources together, and LoadRecord passes a row to the objects, the
 * magnetic stripe, the chip and the inputs. A source's record count, current index and position
 * list belong together, and CRecordCommands changes them too when it saves or deletes.
 */
#include "app/production/RecordSources.h"

#include <algorithm>

#include "app/production/InputList.h"
#include "app/res/Resource.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/DynamicBarCode.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/ui/PromptService.h"

namespace {

CString Text(const char* utf8) {
    return CString::FromUTF8(utf8);
}

// FindObjectByField does not match texts and barcodes on these columns; its tests for photos,
// stripe and chip do not look at this list.
const char* const kReservedColumns[] = {"ID", "CardID", "打印标识"};
// How many rows the record set keeps in local memory at a time.
constexpr int kRecordCacheSize = 10;
constexpr int kFirstCardItem = 3;  // after the background and the two rulers

bool IsReservedColumn(const CString& column) {
    for (const char* name : kReservedColumns) {
        if (column == Text(name))
            return true;
    }
    return false;
}

// The column a dynamic text or barcode shows; null for any other object.
const CString* TextColumn(const CBaseObject* object) {
    // The pointer leads into the object itself, so it is valid only as long as the object lives.
    if (const auto* text = dynamic_cast<const CDynamicText*>(object))
        return &text->m_strFieldName;
    if (const auto* code = dynamic_cast<const CDynamicBarCode*>(object))
        return &code->m_strFieldName;
    return nullptr;
}

// SetInputFromObject uses the result at once for whatever TextColumn accepts, so dynamic texts and
// barcodes must both remain a CStaticText.
CString* ShownText(CBaseObject* object) {
    if (auto* text = dynamic_cast<CStaticText*>(object))
        return &text->m_strText;
    return nullptr;
}

// The arrays hold untyped pointers, so whatever is put in them must have been stored as a
// CBaseObject pointer.
CBaseObject* Item(const CPtrArray& side, int i) {
    return static_cast<CBaseObject*>(side[i]);
}

// What an operator types for a photo kept as a file name: the name without the folder
// and the extension.
CString PhotoName(const CString& path) {
    // Cuts at the last dot, then after the last slash of either kind: "photos/a.b.jpg" gives
    // "a.b".
    CString name = path;
    const size_t dot = name.rfind('.');
    if (dot != CString::npos)
        name = name.substr(0, dot);
    const size_t slash = name.find_last_of(Text("/\\"));
    return slash == CString::npos ? name : name.substr(slash + 1);
}

// The statement's tail after "SELECT * FROM table", without an ordering: COUNT(*) takes
// no ORDER BY on every engine.
CString CountTail(const CString& sql, const CString& prefix) {
    // The prefix is cut off by its length and not compared, so the caller must build it just as
    // SelectStatement does. For "SELECT * FROM t where a=1 order by ID asc" the tail is " where
    // a=1".
    if (sql.length() < prefix.length())
        return CString();
    CString tail = sql.substr(prefix.length());
    // The search runs on a lower-case copy so that any spelling of the ordering is found; the cut
    // is made in the original.
    const size_t order = tail.Lower().rfind(Text(" order by "));
    if (order != CString::npos)
        tail = tail.substr(0, order);
    return tail;
}

}  // namespace

// Holds references, so the document and the input list must outlive this object.
CRecordSources::CRecordSources(CVellinoDoc& doc, CInputList& inputs)
    : m_doc(doc), m_inputs(inputs) {}

// The sources are owned here and deleted; the objects and table infos they point to are not.
CRecordSources::~CRecordSources() {
    for (SDataBase* source : m_arrSources)
        delete source;
}

// Asked from the document on every call instead of being kept, so a changed connection is picked
// up.
_ConnectionPtr CRecordSources::Connection() const {
    return m_doc.m_dbInfo.GetConnectionPrt();
}

void CRecordSources::Redraw() const {
    if (m_redraw)
        m_redraw();
}

// Adds at the end, and that order matters: the code that tests for source 0 relies on the bound
// table having been added first.
SDataBase* CRecordSources::AddSource(int kind, const CString& table, CTableInfo* tableInfo) {
    auto* source = new SDataBase;
    source->m_nKind = kind;
    source->m_strTableName = table;
    source->m_pTableInfo = tableInfo;
    m_arrSources.Add(source);
    return source;
}

// Lets several images of the same photo table share one source instead of opening the table once
// for each.
SDataBase* CRecordSources::FindSource(const CString& table) const {
    for (SDataBase* source : m_arrSources) {
        if (source->m_strTableName == table)
            return source;
    }
    return nullptr;
}

// Compares by address, so two objects showing the same column count as different.
bool CRecordSources::HoldsObject(const CBaseObject* object) const {
    for (const SDataBase* source : m_arrSources) {
        for (void* item : source->m_arrObjects) {
            if (item == object)
                return true;
        }
    }
    return false;
}

// Records what the card needs: importing photos into a column, or the ID card reader. The flags
// are only raised here, not lowered.
void CRecordSources::NoteMarks(CBaseObject* object) {
    if (auto* image = dynamic_cast<CDynamicImage*>(object)) {
        if (image->m_byStorage == PhotoStorageColumn)
            m_bPhotoImport = TRUE;
        if (image->m_bIdCardPhoto) {
            // BuildSources can bring the same photo here twice, by its column and by its own
            // table, so the list is searched before adding.
            bool listed = false;
            for (void* item : m_arrIdCardPhotos)
                listed = listed || item == image;
            if (!listed)
                m_arrIdCardPhotos.Add(image);
            m_bIdCardReader = TRUE;
        }
        return;
    }
    if (const auto* text = dynamic_cast<const CDynamicText*>(object)) {
        // Zero is a valid item; a negative number means the text takes nothing from an ID card.
        if (text->m_nIdCardItem >= 0)
            m_bIdCardReader = TRUE;
    } else if (const auto* code = dynamic_cast<const CDynamicBarCode*>(object)) {
        if (code->m_nIdCardItem >= 0)
            m_bIdCardReader = TRUE;
    }
}

// Without a bound table or a connection no source is made. Nothing is cleared first, so a second
// call would add the bound table again.
void CRecordSources::BuildSources() {
    CTableInfo& bound = m_doc.m_boundTable;
    if (bound.m_strName.empty() || !Connection())
        return;
    AddSource(RecordSourceBoundTable, bound.m_strName, &bound);
    // The columns have to be read before the loop below can count and name them.
    bound.Open(FALSE);
    for (int i = 0; i < bound.GetFiledCount(); ++i) {
        int shownAsText = 0, isImage = 0;
        if (CBaseObject* object = FindObjectByField(bound.GetFiledName(i), &shownAsText, &isImage))
            NoteMarks(object);
    }
    // Comes before the objects are assigned, because JoinPhotoTableSource hands the image's
    // m_pOwnTable to the new source.
    m_doc.OpenOwnPhotoTables();
    CPtrArray all;
    m_doc.GetAllObjects(all);
    for (void* item : all) {
        auto* object = static_cast<CBaseObject*>(item);
        const auto* image = dynamic_cast<const CDynamicImage*>(object);
        // An image with its own table goes to that table's source. Other images, dynamic texts,
        // barcodes and automatic numbers go to the bound table, and the remaining objects to none.
        if (image && image->m_bOwnTable)
            JoinPhotoTableSource(object);
        else if (image || TextColumn(object) || object->m_byType == CardObjectAutoNum)
            BindObjectToSource(object);
    }
}

// The cast is unchecked: the object must be a CDynamicImage, as BuildSources has made sure.
void CRecordSources::JoinPhotoTableSource(CBaseObject* object) {
    auto* image = static_cast<CDynamicImage*>(object);
    SDataBase* source = FindSource(image->m_strOwnTable);
    if (!source)
        source = AddSource(RecordSourcePhotoTable, image->m_strOwnTable, image->m_pOwnTable);
    bool held = false;
    for (void* item : source->m_arrObjects)
        held = held || item == object;
    if (!held)
        source->m_arrObjects.Add(object);
    NoteMarks(object);
}

// Looks at texts and barcodes only; photos on the column do not count.
BOOL CRecordSources::IsFieldOnSide(const CString& column, BOOL front) const {
    const CPtrArray& side = front ? *m_doc.GetFrontObjects() : *m_doc.GetBackObjects();
    for (int i = kFirstCardItem; i < side.GetSize(); ++i) {
        const CString* shown = TextColumn(Item(side, i));
        if (shown && *shown == column)
            return TRUE;
    }
    return FALSE;
}

// Finds what shows a column, searching the front, the back, the magnetic stripe and the chip in
// that order; the first match wins. The two flags say whether it is shown as typed text and
// whether it is a photo.
CBaseObject* CRecordSources::FindObjectByField(const CString& column, int* shownAsText,
                                               int* isImage) const {
    *shownAsText = 0;
    *isImage = 0;
    for (const BOOL front : {TRUE, FALSE}) {
        const CPtrArray& side = front ? *m_doc.GetFrontObjects() : *m_doc.GetBackObjects();
        for (int i = kFirstCardItem; i < side.GetSize(); ++i) {
            CBaseObject* object = Item(side, i);
            if (auto* image = dynamic_cast<CDynamicImage*>(object)) {
                // If a text or barcode on the same side shows the column too, the photo gives way
                // to it, so the column gets a text input.
                if (image->m_strFieldName != column || IsFieldOnSide(column, front))
                    continue;
                *isImage = 1;
                *shownAsText = image->m_byStorage == PhotoStorageFileName ? 1 : 0;
                return object;
            }
            const CString* shown = TextColumn(object);
            if (shown && *shown == column && !IsReservedColumn(column)) {
                *shownAsText = 1;
                return object;
            }
        }
    }
    CMagnet& magnet = m_doc.m_magnet;
    for (const MagnetTrackField& track : magnet.m_tracks) {
        // A track's text is a column name only when the track is dynamic. The whole stripe is
        // returned, whichever track matched.
        if (track.m_wDynamic == 1 && track.m_strText == column) {
            *shownAsText = 1;
            return &magnet;
        }
    }
    CICCard& card = m_doc.m_icCard;
    // With fixed text the chip's string is its content and not a column name, so it must not be
    // matched.
    if (!card.m_bFixedText && card.m_strText == column) {
        *shownAsText = 1;
        return &card;
    }
    return nullptr;
}

// Adds to the bound table's source. An object already held by a source is left alone, as it would
// otherwise be loaded twice for every record.
void CRecordSources::BindObjectToSource(CBaseObject* object) {
    if (m_arrSources.IsEmpty() || HoldsObject(object))
        return;
    if (const CString* column = TextColumn(object)) {
        int shownAsText = 0, isImage = 0;
        // A text or barcode joins only if its column is found in use. The lookup passes over texts
        // on reserved columns, so such an object does not find itself.
        if (!FindObjectByField(*column, &shownAsText, &isImage))
            return;
    }
    m_arrSources[0]->m_arrObjects.Add(object);
}

CString CRecordSources::SelectStatement(const SDataBase& source) const {
    const CDialect& dialect = Connection()->Dialect();
    // CountRecords builds this same beginning to cut it off again, so the two must be changed
    // together.
    CString sql = Text("SELECT * FROM ") + dialect.TableName(source.m_strTableName);
    const CTableInfo* table = source.m_pTableInfo;
    if (!table)
        return sql;
    // The key as the table spells it: PostgreSQL takes a quoted name only in its own case.
    for (int i = 0; i < table->GetFiledCount(); ++i) {
        // With a key column named "Id", the ending is order by the quoted Id, asc. A table without
        // one keeps the order the database gives.
        if (table->GetFiledName(i).Lower() == Text("id"))
            return sql + Text(" order by ") + dialect.QuoteIdentifier(table->GetFiledName(i)) +
                   Text(" asc");
    }
    return sql;
}

// Restarts every source from its first record. A source that fails to open is left closed and the
// loop goes on with the next.
void CRecordSources::OpenDataSources() {
    for (int s = 0; s < GetSize(); ++s) {
        SDataBase& source = *m_arrSources[s];
        CloseDataSource(s);
        if (!Connection())
            continue;
        // Must come before SelectStatement, which looks for the key among the table's columns.
        PrepareTable(source);
        source.m_strSQL = SelectStatement(source);
        if (!OpenRecordset(s, FALSE))
            continue;
        const int count = CountRecords(Connection(), s);
        // A failed count of -1 is treated as no records.
        source.m_nRecordCount = count > 0 ? count : 0;
        source.m_arrPositions.RemoveAll();
        // Positions are distances from the first row: three records get 0, 1 and 2. MoveToCurrent
        // passes them to Move.
        for (int i = 0; i < source.m_nRecordCount; ++i)
            source.m_arrPositions.Add(static_cast<std::uint32_t>(i));
        // Stays -1, meaning no current record, until MoveFirst has succeeded.
        source.m_nCurrentIndex = -1;
        if (source.m_nRecordCount == 0)
            continue;
        try {
            source.m_pRecordset->MoveFirst();
        } catch (const _com_error&) {
            continue;
        }
        source.m_nCurrentIndex = 0;
        LoadRecord(s, 0, FALSE, TRUE);
    }
}

// Gives the table info the connection now in use before opening it, since it may still hold an
// earlier one.
void CRecordSources::PrepareTable(SDataBase& source) const {
    if (!source.m_pTableInfo)
        return;
    source.m_pTableInfo->m_pConnection = Connection();
    source.m_pTableInfo->Open(FALSE);
}

// Opens with the statement already in m_strSQL and reports failure itself. It leaves the index and
// positions alone, which ReopenRecordsets depends on.
BOOL CRecordSources::OpenOnConnection(SDataBase& source, BOOL readOnly) {
    try {
        if (!source.m_pRecordset)
            source.m_pRecordset = std::make_shared<Recordset>();
        source.m_pRecordset->PutCacheSize(kRecordCacheSize);
        // A static cursor can move backwards and return to the first row, which MoveToCurrent
        // needs. Saving and deleting need the optimistic lock, so readOnly must be FALSE for them.
        source.m_pRecordset->Open(_variant_t(source.m_strSQL), Connection(), adOpenStatic,
                                  readOnly ? adLockReadOnly : adLockOptimistic, adCmdText);
        source.m_bOpened = 1;
        return TRUE;
    } catch (const _com_error& e) {
        source.m_bOpened = 0;
        source.m_nRecordCount = 0;
        // The provider's own text is preferred; the exception's description is used when the
        // connection reports nothing.
        CString provider = CDBInfo::GenerateProviderError(Connection());
        if (provider.empty())
            provider = e.Description();
        AfxMessageBox(Text("无法打开记录\n错误:\n") + provider, MB_OK);
        return FALSE;
    }
}

// Expects m_strSQL to be set. A bad index, a missing connection or an empty statement gives FALSE
// silently; only a failed opening shows a message.
BOOL CRecordSources::OpenRecordset(int s, BOOL readOnly) {
    if (s < 0 || s >= GetSize())
        return FALSE;
    SDataBase& source = *m_arrSources[s];
    // This also resets the count, index and positions, so the caller has to fill them again.
    if (source.m_bOpened)
        CloseDataSource(s);
    if (m_doc.m_strConnect.empty())
        return FALSE;
    if (!Connection())
        return FALSE;
    PrepareTable(source);
    if (source.m_strSQL.empty())
        return FALSE;
    return OpenOnConnection(source, readOnly);
}

// Gives -1 when the number cannot be found out, which differs from 0 for an empty table.
int CRecordSources::CountRecords(const _ConnectionPtr& connection, int s) const {
    if (!connection || s < 0 || s >= GetSize() || m_arrSources[s]->m_strTableName.empty())
        return -1;
    const SDataBase& source = *m_arrSources[s];
    try {
        if (source.m_bOpened && source.m_pRecordset) {
            // The open record set is asked first, which saves a query. ADO gives -1 when it does
            // not know the count, and then the database is asked.
            const long count = source.m_pRecordset->GetRecordCount();
            if (count >= 0)
                return static_cast<int>(count);
        }
        const CString table = connection->Dialect().TableName(source.m_strTableName);
        // Keeps a condition of the source's statement in the count, so both cover the same rows.
        const CString tail = CountTail(source.m_strSQL, Text("SELECT * FROM ") + table);
        _RecordsetPtr counted = connection->Execute(Text("SELECT COUNT(*) FROM ") + table + tail);
        if (!counted)
            return -1;
        const int count = static_cast<int>(counted->GetCollect(_variant_t(0)).ToLong());
        counted->Close();
        return count;
    } catch (const _com_error&) {
        return -1;
    }
}

// Copies what the object shows into its bound input, so it must run after the object has taken up
// the record.
void CRecordSources::SetInputFromObject(CBaseObject* object, int record) {
    CInputCtrl* input = m_inputs.FirstBoundTo(object);
    if (!input)
        return;
    if (TextColumn(object)) {
        CString* shown = ShownText(object);
        // Trims through the pointer, so the object's own text loses its outer blanks as well as
        // the input's.
        shown->Trim(true).Trim(false);
        input->SetValue(*shown, _variant_t(*shown));
        return;
    }
    auto* image = dynamic_cast<CDynamicImage*>(object);
    // A record beyond the loaded values leaves the input as it is instead of reading past the
    // array.
    if (image && image->m_byStorage == PhotoStorageFileName &&
        record < image->m_arrValues.GetSize())
        input->SetValue(PhotoName(image->m_arrValues[record]), _variant_t());
}

// Shows one record of a source: 1 when done, 0 for an invalid index such as the -1 of an empty
// source, -1 when an object cannot load. It does not move the record set, so a caller that changes
// the row must do that first.
int CRecordSources::LoadRecord(int s, int record, BOOL force, BOOL reportErrors) {
    if (record < 0 || s < 0 || s >= GetSize())
        return 0;
    SDataBase& source = *m_arrSources[s];
    for (void* item : source.m_arrObjects) {
        auto* object = static_cast<CBaseObject*>(item);
        object->SetDrawMode(DrawModeProduction);
        object->m_pConnection = Connection();
        // Ends the whole load: later objects, the stripe, the chip and the inputs keep what they
        // had.
        if (object->LoadFiled(source.m_pRecordset, record, force) == -1) {
            if (reportErrors)
                AfxMessageBox(Text("内存不足,请修改虚拟内存选项"), MB_OK);
            return -1;
        }
        // The order counts: the value is loaded, then selected and updated, and only then can the
        // input copy the text shown.
        object->SetCurDrawField(record);
        object->Update();
        SetInputFromObject(object, record);
    }
    // The stripe and the chip take the bound table's columns: a photo table's row is
    // another table's and would give them the wrong person's data.
    if (s == 0) {
        m_doc.m_magnet.LoadFiled(source.m_pRecordset, record, force);
        m_doc.m_icCard.LoadFiled(source.m_pRecordset, record, force);
        m_inputs.LoadRecordIntoInputs(source.m_pRecordset);
    }
    return 1;
}

// Needs a valid m_nCurrentIndex and an open record set, and lets ADO errors through to the caller.
// With position 3 it goes to the first row and three on, to the fourth.
void CRecordSources::MoveToCurrent(int s) const {
    const SDataBase& source = *m_arrSources[s];
    source.m_pRecordset->MoveFirst();
    source.m_pRecordset->Move(static_cast<long>(source.m_arrPositions[source.m_nCurrentIndex]));
}

// Anything other than first and previous is judged as a forward move, so next and last are enabled
// together.
BOOL CRecordSources::IsMoveEnabled(int id, BOOL newRecordPending) const {
    if (!AreAllSourcesOpen() || newRecordPending)
        return FALSE;
    if (id == ID_RECORD_FIRST || id == ID_RECORD_PREV)
        return CanMovePrev();
    return CanMoveNext();
}

void CRecordSources::OnMoveRecord(int id) {
    if (!AreAllSourcesOpen())
        return;
    // Previous and next need room in every source, so the tables cannot drift apart; first and
    // last have no such test.
    if ((id == ID_RECORD_PREV && !CanMovePrev()) || (id == ID_RECORD_NEXT && !CanMoveNext()))
        return;
    try {
        for (SDataBase* source : m_arrSources) {
            // An empty source has no row to go to, so its index is left unchanged.
            if (source->m_nRecordCount <= 0)
                continue;
            if (id == ID_RECORD_FIRST)
                source->m_nCurrentIndex = 0;
            else if (id == ID_RECORD_PREV)
                --source->m_nCurrentIndex;
            else if (id == ID_RECORD_NEXT)
                ++source->m_nCurrentIndex;
            else
                source->m_nCurrentIndex = source->m_nRecordCount - 1;
            source->m_pRecordset->MoveFirst();
            source->m_pRecordset->Move(
                static_cast<long>(source->m_arrPositions[source->m_nCurrentIndex]));
        }
    } catch (const _com_error&) {
        AfxMessageBox(Text("记录滚动错误\n") + CDBInfo::GenerateProviderError(Connection()), MB_OK);
        return;
    }
    // Loading waits until all the record sets have moved, so a failed move leaves the objects with
    // the values they had.
    for (int s = 0; s < GetSize(); ++s)
        LoadRecord(s, m_arrSources[s]->m_nCurrentIndex, FALSE, TRUE);
    // A handler in m_recordMoved takes the place of the redraw, so it has to see to the repainting
    // itself.
    if (m_recordMoved)
        m_recordMoved();
    else
        Redraw();
}

// Frees the objects' loaded values even if the source is not open, then sets it back to having no
// records. The statement in m_strSQL is kept.
void CRecordSources::CloseDataSource(int s) {
    SDataBase& source = *m_arrSources[s];
    for (void* item : source.m_arrObjects)
        static_cast<CBaseObject*>(item)->FreeFiled();
    if (!source.m_bOpened)
        return;
    try {
        source.m_pRecordset->Close();
    } catch (const _com_error&) {
        // Closing what cannot be closed loses nothing.
    }
    source.m_pRecordset.reset();
    source.m_bOpened = 0;
    source.m_nCurrentIndex = -1;
    source.m_nRecordCount = 0;
    source.m_arrPositions.RemoveAll();
    if (source.m_pTableInfo)
        source.m_pTableInfo->CloseRecordSet();
}

// Unlike CloseDataSource, keeps the counts, indexes and positions, so that ReopenRecordsets can
// carry on with them. It frees the values of all objects on both sides, whether they belong to a
// source or not.
void CRecordSources::CloseAllRecordsets() {
    for (const CPtrArray* side : {m_doc.GetFrontObjects(), m_doc.GetBackObjects()}) {
        for (void* item : *side)
            static_cast<CBaseObject*>(item)->FreeFiled();
    }
    for (SDataBase* source : m_arrSources) {
        if (!source->m_bOpened)
            continue;
        try {
            source->m_pRecordset->Close();
        } catch (const _com_error&) {
            // As above: nothing to keep from a failed close.
        }
        source->m_pRecordset.reset();
        source->m_bOpened = 0;
    }
}

// Opens again with the statements kept from before; TRUE if at least one source opened. It neither
// moves to a row nor loads one, so the caller must do so before using the current record.
BOOL CRecordSources::ReopenRecordsets(BOOL readOnly) {
    CloseAllRecordsets();
    if (m_doc.m_strConnect.empty() || !Connection())
        return FALSE;
    BOOL opened = FALSE;
    for (SDataBase* source : m_arrSources) {
        if (!source->m_strSQL.empty() && OpenOnConnection(*source, readOnly))
            opened = TRUE;
    }
    return opened;
}

// One source at its first record, or without records, is enough to block the step.
BOOL CRecordSources::CanMovePrev() const {
    for (const SDataBase* source : m_arrSources) {
        if (source->m_nRecordCount <= 0 || source->m_nCurrentIndex <= 0)
            return FALSE;
    }
    return TRUE;
}

// The shortest table sets the limit: with 5 records, index 4 is the last and blocks the step for
// all.
BOOL CRecordSources::CanMoveNext() const {
    for (const SDataBase* source : m_arrSources) {
        if (source->m_nRecordCount <= 0 || source->m_nCurrentIndex >= source->m_nRecordCount - 1)
            return FALSE;
    }
    return TRUE;
}

// Gives TRUE when there are no sources at all, so callers that need one must check the size
// themselves.
BOOL CRecordSources::AreAllSourcesOpen() const {
    for (const SDataBase* source : m_arrSources) {
        if (!source->m_bOpened)
            return FALSE;
    }
    return TRUE;
}

// One filled source is enough, even if the bound table is empty.
BOOL CRecordSources::HasRecords() const {
    for (const SDataBase* source : m_arrSources) {
        if (source->m_nRecordCount > 0)
            return TRUE;
    }
    return FALSE;
}

// Shows an empty record without touching the current index. With 5 records in slots 0 to 4, the
// blank goes into slot 5, where SaveSource expects the new record.
void CRecordSources::ClearFieldValues() {
    for (const SDataBase* source : m_arrSources) {
        for (void* item : source->m_arrObjects) {
            auto* object = static_cast<CBaseObject*>(item);
            const int slot = source->m_nRecordCount;
            if (auto* image = dynamic_cast<CDynamicImage*>(object))
                image->SetFiledValue(slot, CString());
            else if (auto* text = dynamic_cast<CDynamicText*>(object))
                text->SetFiledValue(slot, CString());
            else if (auto* code = dynamic_cast<CDynamicBarCode*>(object))
                code->SetFiledValue(slot, CString());
            else
                continue;
            object->SetCurDrawField(slot);
        }
    }
}

// Takes out the deleted record's value so that the slots keep matching the positions, which
// DeleteCurrent shortens right after. It must get the index from before the deletion.
void CRecordSources::RemoveField(int s, int record) {
    for (void* item : m_arrSources[s]->m_arrObjects) {
        auto* object = static_cast<CBaseObject*>(item);
        if (auto* image = dynamic_cast<CDynamicImage*>(object))
            image->RemoveFiled(record);
        else if (auto* text = dynamic_cast<CDynamicText*>(object))
            text->RemoveFiled(record);
        else if (auto* code = dynamic_cast<CDynamicBarCode*>(object))
            code->RemoveFiled(record);
    }
}

// The tables may differ in length, so the longest decides; without sources the result is 0.
int CRecordSources::GetMaxRecordCount() const {
    int most = 0;
    for (const SDataBase* source : m_arrSources)
        most = std::max(most, static_cast<int>(source->m_nRecordCount));
    return most;
}

// Taken from the source added last, which is a photo table if the card has one. It is 0 without
// sources, but -1 if that source has no current record.
int CRecordSources::GetCurrentRecordIndex() const {
    return m_arrSources.IsEmpty() ? 0 : m_arrSources[GetSize() - 1]->m_nCurrentIndex;
}
