/*
 * Builds the inputs for the bound table's columns and carries out add, save and delete on the
 * record sets that CRecordSources keeps. Commands enter through OnRecordCommand, which checks for
 * a read-only database before it passes them on. Adding only raises m_bNewRecord and empties the
 * display; the database row is begun by the save, which goes through the sources in order. Source
 * 0 is the bound table and the ones after it are photo tables. A row's photos are saved first,
 * then its columns, and after that the source's count, index and positions are brought up to date.
 */
#include "app/production/RecordCommands.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/production/InputList.h"
#include "app/production/InputPane.h"
#include "app/production/RecordSources.h"
#include "app/res/Resource.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/DynamicImage.h"
#include "platform/data/ComError.h"
#include "platform/data/Recordset.h"
#include "platform/ui/PromptService.h"

namespace {

// The literals here are UTF-8 and need this conversion before they are compared with column names
// or shown.
CString Text(const char* utf8) {
    return CString::FromUTF8(utf8);
}

// Bound and plain inputs count from different bases, so their ids stay apart up to 5000 bound
// inputs.
constexpr int kFirstBoundInput = 10000;
constexpr int kFirstPlainInput = 15000;

// Gives even ids two apart: the first bound input gets 2 * 10000 + 2 = 20002, the second 20004,
// and the first plain input 30002.
int InputId(int n) {
    return 2 * n + 2;
}

// For these types CheckInput compares the typed length with the column's size; any other type
// passes with any length.
bool IsTextType(BYTE type) {
    return type == 8 || type == 129 || type == 130 || type == 200 || type == 202;
}

// For these types WriteColumn stores an empty text as NULL.
bool IsDateType(BYTE type) {
    return type == 7 || type == 133 || type == 134 || type == 135;
}

// For these types WriteColumn sends a parsed integer instead of the text.
bool IsIntegerWriteType(BYTE type) {
    return type == 2 || type == 3 || type == 16 || type == 17 || type == 18;
}

// The text's leading decimal number, as the integer and real inputs give it; 0 without one.
_variant_t LeadingNumber(const CString& text, bool real) {
    // Parsing stops at the first character that does not fit: "12kg" gives 12, "3.7" gives 3 as an
    // integer and 3.7 as a real, and an empty text gives 0.
    const std::string utf8 = text.utf8_string();
    if (real)
        return _variant_t(std::strtod(utf8.c_str(), nullptr));
    return _variant_t(static_cast<int>(std::strtol(utf8.c_str(), nullptr, 10)));
}

// Columns that get no plain input, so the operator is not offered them for typing.
const char* const kPlainSkipped[] = {"ID", "CardID", "打印标识"};

bool IsSkippedPlainColumn(const CString& column) {
    for (const char* name : kPlainSkipped) {
        if (column == Text(name))
            return true;
    }
    return false;
}

}  // namespace

// Keeps references to all three, so the document, the sources and the input list must outlive this
// object.
CRecordCommands::CRecordCommands(CVellinoDoc& doc, CRecordSources& sources, CInputList& inputs)
    : m_doc(doc), m_sources(sources), m_inputs(inputs) {}

// The callback is optional; without it the commands work but repaint nothing.
void CRecordCommands::Redraw() const {
    if (m_redraw)
        m_redraw();
}

// Reads the error from the document's shared connection, so the catch blocks ask for it straight
// after the call that failed.
CString CRecordCommands::ProviderError() const {
    return CDBInfo::GenerateProviderError(m_doc.m_dbInfo.GetConnectionPrt());
}

// Makes one input for a column and hands it to the list. A null object marks a plain input, which
// WriteInputs saves; an input with an object is saved by SaveRecord.
bool CRecordCommands::MakeInput(int column, CBaseObject* object, IInputPane* pane, int id) {
    const CTableInfo& table = m_doc.m_boundTable;
    const BYTE type = table.GetFiledType(column);
    // KindFromFieldType packs two values in one number: the input's kind in the upper part and the
    // edit kind or picker format in the low byte. A value of 258 would split into 258 / 256 = 1
    // and 258 % 256 = 2.
    const int kind = CInputCtrl::KindFromFieldType(type);
    std::unique_ptr<CInputCtrl> input;
    try {
        input = std::make_unique<CInputCtrl>(static_cast<BYTE>(kind / 256),
                                             pane ? pane->GetWindow() : nullptr, id);
    } catch (const std::bad_alloc&) {
        // The false returned here ends the caller's loop, so one failure gives one message and not
        // one for every remaining column.
        AfxMessageBox(Text("内存不足"), MB_OK);
        return false;
    }
    if (kind / 256 == InputKindEdit)
        input->SetEditKind(static_cast<BYTE>(kind % 256),
                           CInputCtrl::LengthFromFieldType(type, table.GetFiledLength(column)));
    else
        input->SetPickerFormat(static_cast<BYTE>(kind % 256));
    // A memo or picture column is never written back: an edit there would be lost.
    if (CInputCtrl::IsUnwrittenType(type))
        input->SetReadOnly();
    // The save finds the column again through this index, so it must be the column's index in
    // m_boundTable.
    input->SetFieldIndex(column);
    input->m_pObject = object;
    // The window is fetched before the move below, which leaves the local pointer empty.
    wxWindow* window = input->GetWindow();
    const CString name = table.GetFiledName(column);
    m_inputs.Add(std::move(input), name);
    if (pane && window) {
        if (kind / 256 == InputKindEdit)
            pane->AddEditInputGroup(window, name);
        else
            pane->AddDateInputGroup(window, name);
    }
    return true;
}

// Makes an input for the columns that FindObjectByField finds in use on the card. It empties the
// pane first, so it must run before BuildFieldInputs, whose groups would otherwise be removed.
void CRecordCommands::BuildBoundFieldInputs(IInputPane* pane) {
    if (pane)
        pane->RemoveAllGroups();
    CTableInfo& table = m_doc.m_boundTable;
    table.Open(FALSE);
    for (int i = 0; i < table.GetFiledCount(); ++i) {
        int shownAsText = 0, isImage = 0;
        CBaseObject* object =
            m_sources.FindObjectByField(table.GetFiledName(i), &shownAsText, &isImage);
        // A nullable column shown only as a picture gets no input. One that must not be NULL gets
        // its input even then.
        if (!object || (table.IsFiledCanBeNull(i) && !shownAsText))
            continue;
        // The counter is a member and is not reset here, so a second build continues with new ids.
        if (!MakeInput(i, object, pane, InputId(kFirstBoundInput + m_nBoundInputs++)))
            return;
    }
}

// Fills in what BuildBoundFieldInputs left out. The check for columns already used by a text looks
// in the input list, so the bound inputs have to be there first.
void CRecordCommands::BuildFieldInputs(IInputPane* pane) {
    const CTableInfo& table = m_doc.m_boundTable;
    for (int i = 0; i < table.GetFiledCount(); ++i) {
        const CString name = table.GetFiledName(i);
        if (IsSkippedPlainColumn(name) || table.IsImageField(i) || m_inputs.IsFieldUsedByText(name))
            continue;
        if (!MakeInput(i, nullptr, pane, InputId(kFirstPlainInput + m_nPlainInputs++)))
            return;
    }
}

// Tells the user interface which commands apply. Delete is refused for the Excel kinds and when no
// source has a record; save also applies to a pending new record; add needs open sources and
// nothing pending.
BOOL CRecordCommands::IsRecordCommandEnabled(int id) const {
    if (id == ID_RECORD_DELETE) {
        const int kind = m_doc.m_dbInfo.m_nDbKind;
        return kind != DbKindExcel2003 && kind != DbKindExcel2007 && m_sources.HasRecords();
    }
    if (id == ID_RECORD_SAVE)
        return m_sources.HasRecords() || m_bNewRecord;
    if (id == ID_RECORD_ADD)
        return m_sources.AreAllSourcesOpen() && !m_bNewRecord;
    return FALSE;
}

// Shows its own message, so callers just return when it gives FALSE.
BOOL CRecordCommands::CheckWritable() const {
    if (!m_doc.m_dbInfo.IsReadOnly())
        return TRUE;
    AfxMessageBox(Text("当前数据库为只读的,无法更新或者没有数据库"), MB_OK);
    return FALSE;
}

// The writable check comes before the id is looked at, so it also covers a delete that would
// merely cancel a new record.
void CRecordCommands::OnRecordCommand(int id) {
    if (!CheckWritable())
        return;
    if (id == ID_RECORD_DELETE)
        OnDelete();
    else if (id == ID_RECORD_SAVE)
        OnSave();
    else if (id == ID_RECORD_ADD)
        OnAdd();
}

// Goes through OnRecordCommand rather than straight to OnAdd, so that the read-only check is made
// here too.
void CRecordCommands::StartIfNoRecords() {
    const int kind = m_doc.m_dbInfo.m_nDbKind;
    if (kind == DbKindExcel2003 || kind == DbKindExcel2007 || m_sources.GetSize() == 0 ||
        m_sources.HasRecords())
        return;
    OnRecordCommand(ID_RECORD_ADD);
}

// Touches no database row. ClearFieldValues shows an empty slot behind the last record, and
// m_nCurrentIndex stays as it was, which lets CancelNewRecord go back to the earlier record.
void CRecordCommands::OnAdd() {
    m_bNewRecord = TRUE;
    m_inputs.ClearInputs();
    m_sources.ClearFieldValues();
    Redraw();
}

// Tells the operator why a text is refused, so callers only have to stop. The size is the column's
// declared length: with size 10, a text of 10 characters passes and one of 12 does not.
BOOL CRecordCommands::CheckInput(int column, const CString& text) const {
    const CTableInfo& table = m_doc.m_boundTable;
    const CString name = table.GetFiledName(column);
    const int size = table.GetFiledLength(column);
    const int length = static_cast<int>(text.length());
    if (IsTextType(table.GetFiledType(column)) && size < length) {
        AfxMessageBox(CString::Format(Text("字段") + name + Text("的最大长度为%d,但输入的长度为%d"),
                                      size, length),
                      MB_OK);
        return FALSE;
    }
    // An empty text is refused only where the column must have a value and can be written. The
    // save skips a column that cannot be written, so demanding a value there would block it for
    // nothing.
    if (!table.IsFiledCanBeNull(column) && table.IsFiledCanWrite(column) && text.empty()) {
        AfxMessageBox(Text("字段") + name + Text("不能为空"), MB_OK);
        return FALSE;
    }
    return TRUE;
}

void CRecordCommands::WriteColumn(const _RecordsetPtr& records, int column,
                                  const CString& text) const {
    // Turns the text into the form the column's type takes and puts it in the record set's current
    // row. The row is not stored until the caller's Update.
    const CTableInfo& table = m_doc.m_boundTable;
    const BYTE type = table.GetFiledType(column);
    // The text itself is the default value. Types 19 and 20 keep it when it is not empty, so their
    // numbers do not pass through the int of LeadingNumber; an empty text becomes "0" for them.
    _variant_t value(text);
    if (IsIntegerWriteType(type))
        value = LeadingNumber(text, false);
    else if (type == 4 || type == 5)
        value = LeadingNumber(text, true);
    else if ((type == 19 || type == 20) && text.empty())
        value = _variant_t(Text("0"));
    else if (IsDateType(type) && text.empty())
        value = _variant_t::Null();  // no date stays NULL
    records->PutCollect(_variant_t(table.GetFiledName(column)), value);
}

// Writes the row the record set stands on, so SaveSource must have moved to it or started it. The
// bound inputs are checked in a pass of their own before the first of them is written.
BOOL CRecordCommands::SaveRecord(int record, int s) {
    const SDataBase& source = *m_sources.GetAt(s);
    const CTableInfo& table = m_doc.m_boundTable;
    for (void* item : source.m_arrObjects) {
        CInputCtrl* input = m_inputs.FirstBoundTo(static_cast<CBaseObject*>(item));
        if (!input || CInputCtrl::IsUnwrittenType(table.GetFiledType(input->GetFieldIndex())))
            continue;
        if (!CheckInput(input->GetFieldIndex(), input->GetText()))
            return FALSE;
        // For a photo kept as a file name, the typed name also becomes the object's value in this
        // record's slot.
        auto* image = dynamic_cast<CDynamicImage*>(static_cast<CBaseObject*>(item));
        if (image && image->m_byStorage == PhotoStorageFileName)
            image->SetFiledValue(record, input->GetText());
    }
    // Starts empty for each source, so Commit reaches only the inputs written to this row.
    m_written.clear();
    for (void* item : source.m_arrObjects) {
        CInputCtrl* input = m_inputs.FirstBoundTo(static_cast<CBaseObject*>(item));
        if (!input)
            continue;
        const int column = input->GetFieldIndex();
        if (CInputCtrl::IsUnwrittenType(table.GetFiledType(column)) ||
            !table.IsFiledCanWrite(column))
            continue;
        try {
            WriteColumn(source.m_pRecordset, column, input->GetText());
            m_written.push_back(input);
        } catch (const _com_error&) {
            // Drops the columns already put into the row, so that a later Update cannot store half
            // a record.
            source.m_pRecordset->CancelUpdate();
            AfxMessageBox(
                Text("无法更新字段'") + table.GetFiledName(column) + Text("'\n") + ProviderError(),
                MB_OK);
            return FALSE;
        }
    }
    // The plain inputs join the same pending row, and the single Update below stores both sorts
    // together.
    if (!WriteInputs(record, s))
        return FALSE;
    try {
        source.m_pRecordset->Update();
    } catch (const _com_error&) {
        AfxMessageBox(Text("保存错误\n") + ProviderError(), MB_OK);
        return FALSE;
    }
    // Only a row the database took makes the inputs' texts the stored ones: after a
    // refusal the next save writes them again.
    for (CInputCtrl* input : m_written)
        input->Commit();
    return TRUE;
}

// Adds the plain inputs to the row SaveRecord has begun, checking them all before it writes the
// first.
BOOL CRecordCommands::WriteInputs(int, int s) {
    // The plain inputs are the bound table's columns: a photo table has none of them.
    if (s != 0)
        return TRUE;
    const CTableInfo& table = m_doc.m_boundTable;
    // The check covers untouched inputs as well, so an empty input of a required column stops the
    // save even if nobody typed in it.
    for (int i = 0; i < m_inputs.GetSize(); ++i) {
        const CInputCtrl* input = m_inputs.GetAt(i);
        if (!input->m_pObject && !CheckInput(input->GetFieldIndex(), input->GetText()))
            return FALSE;
    }
    const _RecordsetPtr& records = m_sources.GetAt(s)->m_pRecordset;
    for (int i = 0; i < m_inputs.GetSize(); ++i) {
        CInputCtrl* input = m_inputs.GetAt(i);
        const int column = input->GetFieldIndex();
        // Unlike the bound inputs, a plain input is written only when it was modified; an
        // untouched one leaves its column alone.
        if (input->m_pObject || CInputCtrl::IsUnwrittenType(table.GetFiledType(column)) ||
            !table.IsFiledCanWrite(column) || !input->IsModified())
            continue;
        try {
            WriteColumn(records, column, input->GetText());
            m_written.push_back(input);
        } catch (const _com_error&) {
            records->CancelUpdate();
            AfxMessageBox(
                Text("无法更新字段'") + table.GetFiledName(column) + Text("'\n") + ProviderError(),
                MB_OK);
            return FALSE;
        }
    }
    return TRUE;
}

// Stops at the first photo that is not saved. Only a fatal failure brings a message here, and a
// source without images counts as saved.
BOOL CRecordCommands::SaveImages(int record, int s) {
    const SDataBase& source = *m_sources.GetAt(s);
    BOOL saved = TRUE;
    for (void* item : source.m_arrObjects) {
        auto* image = dynamic_cast<CDynamicImage*>(static_cast<CBaseObject*>(item));
        if (!image)
            continue;
        int fatal = 0;
        saved = image->SaveToDB(source.m_pRecordset, &m_doc.m_dbInfo, record, &fatal);
        if (fatal) {
            AfxMessageBox(Text("保存图像严重错误"), MB_OK);
            return FALSE;
        }
        if (!saved)
            return FALSE;
    }
    return saved;
}

// AddNew makes the new row the current one, so the photos and columns that follow go into it.
bool CRecordCommands::StartRow(int s) {
    try {
        m_sources.GetAt(s)->m_pRecordset->AddNew();
        return true;
    } catch (const _com_error&) {
        AfxMessageBox(Text("保存错误\n") + ProviderError(), MB_OK);
        return false;
    }
}

// Each source keeps its photos on its own record set before its row is written; a new
// record's row is started first, so its photo never lands in another person's row.
bool CRecordCommands::SaveSource(int s, bool adding) {
    // Saves one source in a fixed order: find or start the row, photos, columns, then the position
    // list.
    SDataBase& source = *m_sources.GetAt(s);
    if (!source.m_bOpened || !source.m_pRecordset)
        return false;
    // When editing, a source with no current record has nothing to save, and that counts as
    // success.
    if (!adding && !source.HasCurrentRecord())
        return true;
    if (adding && !StartRow(s))
        return false;
    if (!adding) {
        try {
            m_sources.MoveToCurrent(s);
        } catch (const _com_error&) {
            AfxMessageBox(Text("保存错误\n") + ProviderError(), MB_OK);
            return false;
        }
    }
    // The object's value slot for this row. With 5 records, a new one uses slot 5, the one
    // ClearFieldValues emptied; an edit of index 3 uses slot 3.
    const int slot = adding ? source.m_nRecordCount : source.m_nCurrentIndex;
    try {
        SaveImages(slot, s);
    } catch (const _com_error&) {
        // An ADO error while saving photos is reported, but the columns are still written.
        AfxMessageBox(Text("保存错误\n") + ProviderError(), MB_OK);
    }
    if (!SaveRecord(slot, s)) {
        // Gives up the row that StartRow began, or the pending changes to an existing one.
        source.m_pRecordset->CancelUpdate();
        return false;
    }
    try {
        if (adding) {
            source.m_pRecordset->MoveLast();
            source.m_arrPositions.Add(
                static_cast<std::uint32_t>(source.m_pRecordset->GetAbsolutePosition()));
            // The old count becomes the new row's index: with 5 records, the index becomes 5 and
            // the count 6.
            source.m_nCurrentIndex = source.m_nRecordCount++;
        }
        source.m_pRecordset->UpdateBatch(adAffectAll);
    } catch (const _com_error&) {
        // Update has already stored the row by now, so an error here is shown but the source still
        // counts as written.
        AfxMessageBox(Text("保存错误\n") + ProviderError(), MB_OK);
    }
    // Passes force, unlike the loads after a move, a delete or a cancel, because this slot's
    // record has just been rewritten.
    m_sources.LoadRecord(s, source.m_nCurrentIndex, TRUE, TRUE);
    return true;
}

void CRecordCommands::OnSave() {
    // Kept in a local because m_bNewRecord is cleared further down, while the data link branch
    // still has to know.
    const bool adding = m_bNewRecord;
    bool boundSaved = true;
    for (int s = 0; s < m_sources.GetSize(); ++s) {
        // Without the bound table's row, no photo table gets one.
        if (!SaveSource(s, adding) && s == 0 && adding) {
            boundSaved = false;
            break;
        }
    }
    // A new record that could not be written stays pending with the inputs as typed.
    if (boundSaved) {
        m_bNewRecord = FALSE;
        if (m_doc.m_dbInfo.m_nDbKind == DbKindDataLink) {
            // A data link's record sets do not show the rows they wrote: read them again.
            std::vector<int> current;
            // The indexes are noted before OpenDataSources, which sets each source back to its
            // first record or to none.
            for (int s = 0; s < m_sources.GetSize(); ++s)
                current.push_back(m_sources.GetAt(s)->m_nCurrentIndex);
            m_sources.OpenDataSources();
            if (adding)
                m_sources.OnMoveRecord(ID_RECORD_LAST);
            else
                for (int step = 0; !current.empty() && step < current.front(); ++step)
                    m_sources.OnMoveRecord(ID_RECORD_NEXT);
        }
    }
    Redraw();
}

// Nothing is undone in the database, because the row is started only by a save. A source with a
// current record shows it again; otherwise the inputs are emptied.
void CRecordCommands::CancelNewRecord() {
    m_bNewRecord = FALSE;
    for (int s = 0; s < m_sources.GetSize(); ++s) {
        const SDataBase& source = *m_sources.GetAt(s);
        if (source.HasCurrentRecord())
            m_sources.LoadRecord(s, source.m_nCurrentIndex, FALSE, TRUE);
        else
            m_inputs.ClearInputs();
    }
    Redraw();
}

// Needs a current record in every source, since MoveToCurrent indexes the positions with it;
// OnDelete checks this first. The rows are deleted in one pass, and the lists are put right in a
// second.
bool CRecordCommands::DeleteCurrent() {
    for (int s = 0; s < m_sources.GetSize(); ++s) {
        try {
            m_sources.MoveToCurrent(s);
            m_sources.GetAt(s)->m_pRecordset->Delete(adAffectCurrent);
            m_sources.GetAt(s)->m_pRecordset->Update();
        } catch (const _com_error&) {
            AfxMessageBox(Text("无法删除当前记录\n") + ProviderError(), MB_OK);
            return false;
        }
    }
    m_inputs.ClearInputs();
    for (int s = 0; s < m_sources.GetSize(); ++s) {
        SDataBase& source = *m_sources.GetAt(s);
        // The index is kept here because m_nCurrentIndex changes below, while RemoveField and
        // RemoveAt need the old one.
        const int removed = source.m_nCurrentIndex;
        m_sources.RemoveField(s, removed);
        source.m_arrPositions.RemoveAt(removed);
        // Closes the gap: positions 0, 1, 2, 3 with index 1 removed become 0, 2, 3 and then 0, 1,
        // 2.
        for (int i = removed; i < source.m_arrPositions.GetSize(); ++i)
            --source.m_arrPositions[i];
        --source.m_nCurrentIndex;
        --source.m_nRecordCount;
        // Normally the record before the deleted one is shown. After deleting the first the index
        // would be -1, so it goes to 0, the record that followed.
        if (source.m_nCurrentIndex < 0 && source.m_nRecordCount > 0)
            source.m_nCurrentIndex = 0;
        // The source is now empty, so there is no row to move to or load.
        if (source.m_nCurrentIndex < 0)
            continue;
        try {
            m_sources.MoveToCurrent(s);
        } catch (const _com_error&) {
            AfxMessageBox(Text("记录滚动错误\n") + ProviderError(), MB_OK);
            continue;
        }
        m_sources.LoadRecord(s, source.m_nCurrentIndex, FALSE, TRUE);
    }
    return true;
}

// While a new record is pending, delete means giving it up, without a question.
void CRecordCommands::OnDelete() {
    if (m_bNewRecord) {
        CancelNewRecord();
        return;
    }
    // Starts false without sources. If one source has no current record, the question and the
    // deletion are both skipped.
    bool allCurrent = m_sources.GetSize() > 0;
    for (int s = 0; s < m_sources.GetSize(); ++s)
        allCurrent = allCurrent && m_sources.GetAt(s)->HasCurrentRecord();
    if (allCurrent &&
        Prompts().MessageBox(Text("真的要删除当前记录吗?"), Text("提示"),
                             MB_YESNO | MB_ICONQUESTION) == IDYES &&
        !DeleteCurrent())
        return;
    // Counted after the deletion: when the last record is gone, a new one is begun at once, so the
    // operator always has something to fill in.
    int total = 0;
    for (int s = 0; s < m_sources.GetSize(); ++s)
        total += m_sources.GetAt(s)->m_nRecordCount;
    if (total == 0 && m_sources.GetSize() > 0)
        OnAdd();
    Redraw();
}
