/*
 * Binds a dynamic text or barcode to a column of the bound table or to an identity-card item,
 * without a window. A refresh reads the shown object's binding into the members, and the control
 * events then change those members. Apply checks them, adds a column when the name is not a picked
 * existing one, and writes the result into the object. Type, length and picked entry are shared by
 * these steps, so Apply works with what the last refresh or event left there.
 */
#include "app/properties/TextFieldPro.h"

#include <algorithm>
#include <array>

#include "app/database/CommonFields.h"
#include "app/database/FieldTypeIndex.h"
#include "app/database/TableDesign.h"
#include "app/production/IDCardHelper.h"
#include "app/properties/FieldBindingColumn.h"
#include "common/database/DBInfo.h"
#include "common/database/TableInfo.h"
#include "objects/CardObjectType.h"
#include "objects/DynamicBarCode.h"
#include "objects/DynamicText.h"
#include "platform/ui/PromptService.h"

namespace {

// A column whose ADO type no index covers.
constexpr int kOtherTypeIndex = 5;
constexpr int kNewColumnLength = 50;
constexpr int kMaxColumnLength = 255;
// Caps only the length stored in the object; the column itself may be wider.
constexpr int kMaxDisplayLength = 30;
// The width of a date written with its year, month and day characters.
constexpr int kDateWidthExtra = 5;
// Indexes of the items whose length is widened by kDateWidthExtra in ApplyItemLength.
constexpr std::array<int, 3> kDateItems{3, 7, 8};

struct SDisplayLength {
    const char* name;
    int length;
};
// Columns of these names get a fixed display length in Apply, whatever their own length is.
constexpr SDisplayLength kDisplayLengths[] = {{"姓名", 10}, {"性别", 2}};

// Indexed by the type index; kOtherTypeIndex lies one past the end and so has no word.
constexpr const char* kTypeWords[] = {"String", "INT", "REAL", "IMAGE", "DATETIME"};

// References into the object itself: assigning through them changes the object, and they must not
// outlive it.
struct SBinding {
    CString& field;
    int& length;
    int& idItem;
};

// Texts and barcodes keep their binding in the same members of different classes.
template <class F>
void WithBinding(CBaseObject* object, F&& use) {
    // An object of neither class is passed over without a call, so a caller that reads a binding
    // presets its result.
    if (auto* text = dynamic_cast<CDynamicText*>(object))
        use(SBinding{text->m_strFieldName, text->m_nFieldLength, text->m_nIdCardItem});
    else if (auto* code = dynamic_cast<CDynamicBarCode*>(object))
        use(SBinding{code->m_strFieldName, code->m_nFieldLength, code->m_nIdCardItem});
}

void Show(const char* utf8) {
    AfxMessageBox(CString::FromUTF8(utf8));
}

int TypeIndexOfAdo(int adoType) {
    const BYTE index = FieldTypeFromAdo(adoType);
    return index == kNoFieldType ? kOtherTypeIndex : index;
}

}  // namespace

CTextFieldPro::CTextFieldPro(BYTE kind) : m_protocol({kind}) {}

// Needs a bound table. The argument is the table's column number, not the position in the field
// list.
void CTextFieldPro::TakeColumn(int column) {
    CTableInfo* table = m_protocol.m_pBoundTable;
    m_nTypeIndex = TypeIndexOfAdo(table->GetFiledType(column));
    m_bVariable = table->IsFiledVar(column) ? 1 : 0;
    m_nLength = table->GetFiledLength(column);
}

void CTextFieldPro::RefreshFieldLists() {
    m_fields.Reset();
    m_idItems.clear();
    CBaseObject* shown = Shown();
    if (!shown)
        return;
    CTableInfo* table = m_protocol.m_pBoundTable;
    if (table && table->Open(FALSE)) {
        for (int i = 0; i < table->GetFiledCount(); ++i) {
            if (IsImageField(table->GetFiledType(i)) || IsReservedColumn(table->GetFiledName(i)))
                continue;
            // The column number is kept beside the name because skipped columns shift the list: if
            // column 1 is an image, column 2 follows column 0 directly.
            m_fields.Add(table->GetFiledName(i), i);
        }
    }
    if (table) {
        CString field;
        WithBinding(shown, [&](SBinding b) { field = b.field; });
        // Entry 0 is the one for adding a field, so only a higher entry is a real column.
        if (const int entry = m_fields.Find(field); entry > 0) {
            m_fields.OnSelected(entry);
            TakeColumn(m_fields.Picked().column);
        } else {
            // The object's field is not among the listed columns: no entry stays selected and the
            // name counts as a new column.
            m_fields.m_nIndex = -1;
            m_fields.m_strName.clear();
            m_fields.m_byColumnState = CFieldEntryList::ColumnNew;
            shown->m_bModified = 1;
        }
    }
    for (int i = 0; i < CIDCardHelper::GetFieldCount(); ++i)
        m_idItems.push_back(CString::FromUTF8(CIDCardHelper::GetFieldInfo(i)->szName));
    // Stays -1 without an identity-card item, which selects the database source; item 0 is already
    // a valid item.
    int item = -1;
    WithBinding(shown, [&](SBinding b) { item = b.idItem; });
    m_nIdItem = item;
    m_nSource = item < 0 ? SourceDatabase : SourceIdCard;
    m_bIdItemsEnabled = item >= 0;
}

void CTextFieldPro::OnSourceChange(int source) {
    m_nSource = source;
    m_bIdItemsEnabled = source == SourceIdCard;
}

void CTextFieldPro::OnIdItemChange(int item) {
    m_nIdItem = item;
    // Type and length follow the item at once, before anything is applied.
    ApplyItemLength(item);
}

void CTextFieldPro::OnFieldText(const CString& text) {
    m_fields.OnText(text);
}

void CTextFieldPro::OnFieldSelected(int index) {
    if (!m_fields.OnSelected(index))
        return;
    // The entry for a new field has no column to read, so only the length is reset; type and
    // variable flag keep their values.
    if (index == 0)
        m_nLength = 32;
    else
        TakeColumn(m_fields.Picked().column);
}

void CTextFieldPro::OnCommonField(const CommonField& field) {
    // For an existing column the table's own type and length count, not those of the common field.
    if (const int entry = m_fields.Find(field.name); entry > 0) {
        OnFieldSelected(entry);
        return;
    }
    m_fields.OnText(field.name);
    m_bVariable = field.variable;
    m_nTypeIndex = field.type;
    m_nLength = field.length;
}

bool CTextFieldPro::ApplyItemLength(int item) {
    const IDCardItemInfo* info = CIDCardHelper::GetFieldInfo(item);
    if (!info)
        return false;
    const bool date = std::find(kDateItems.begin(), kDateItems.end(), item) != kDateItems.end();
    // An nLength of 20 gives 19 for an ordinary item and 25 for a date item.
    const int length = date ? info->nLength + kDateWidthExtra : info->nLength - 1;
    bool changed = false;
    if (m_nTypeIndex != FieldTypeString) {
        m_nTypeIndex = FieldTypeString;
        changed = true;
    }
    if (m_nLength != length) {
        m_nLength = length;
        changed = true;
    }
    return changed;
}

CString CTextFieldPro::FieldInfo() const {
    // A type index of -1 or 5 gives an empty type text.
    const CString type =
        m_nTypeIndex >= 0 && m_nTypeIndex < 5 ? CString(kTypeWords[m_nTypeIndex]) : CString();
    const CString table =
        m_protocol.m_pBoundTable ? m_protocol.m_pBoundTable->m_strName : CString();
    return CString::FromUTF8("数据库字段：") + m_fields.m_strName + "\r\n" +
           CString::FromUTF8("字段长度：") + CString::Format("%d", m_nLength) + "\r\n" +
           CString::FromUTF8("字段类型：") + type + "\r\n" + CString::FromUTF8("字段所属表：") +
           table;
}

// Returns true once a message has been shown and false when the binding may go on. AddColumn uses
// the database and table pointers without testing them, so this check has to come first.
bool CTextFieldPro::Refused(const CString& name) const {
    CDBInfo* db = m_protocol.m_pDBInfo;
    if (!db || !db->GetConnectionPrt()) {
        Show("您还没有连接数据库或数据库连接无效，请连接数据库后在进行字段绑定");
        return true;
    }
    if (!m_protocol.m_pBoundTable || m_protocol.m_pBoundTable->m_strName.empty()) {
        Show("没有绑定表，请绑定表");
        return true;
    }
    // Sees the type left by the last event, because Apply switches to the string type only after
    // this check.
    if (m_nTypeIndex == FieldTypeImage) {
        Show("文本字段不能设定为图像类型");
        return true;
    }
    if (name.empty()) {
        Show("请输入要绑定的字段");
        return true;
    }
    return false;
}

// Tests the name, then the length, then whether the table already has the column; nothing is
// written before all three pass.
bool CTextFieldPro::AddColumn(const CString& name) {
    if (const CString refusal = IllegalFieldRefusal(name); !refusal.empty()) {
        AfxMessageBox(refusal);
        return false;
    }
    if (m_nLength < 1 || m_nLength > kMaxColumnLength) {
        Show("字段的长度必须在0－255之间");
        return false;
    }
    CTableInfo& table = *m_protocol.m_pBoundTable;
    if (table.IsFieldExits(name)) {
        AfxMessageBox(ExistingFieldRefusal(name));
        return false;
    }
    // A new column made here is always a variable character column of this length.
    m_nLength = kNewColumnLength;
    m_bVariable = 1;
    return AddBoundColumn(*m_protocol.m_pDBInfo, table, name, ColumnKind::VarChar, m_nLength);
}

bool CTextFieldPro::Apply(const CString& text, int source, int idItem) {
    CBaseObject* shown = Shown();
    if (!shown)
        return false;
    const CString name = CapFieldName(text);
    // Kept even when the checks below refuse, so the members hold the shortened name.
    m_fields.m_strName = name;
    if (Refused(name))
        return false;
    // From here on the column is a character column.
    m_nTypeIndex = FieldTypeString;
    if (source == SourceIdCard)
        ApplyItemLength(idItem);
    const bool existing = m_fields.IsExistingPicked();
    CString column = name;
    // The name comes from the table and not from the edit, so the object gets the table's own
    // spelling.
    if (existing)
        column = m_protocol.m_pBoundTable->GetFiledName(m_fields.Picked().column);
    else if (!AddColumn(name))
        return false;
    // A length of 18 stays 18 and a new column's 50 becomes 30; the named columns then replace
    // this value.
    int display = std::min(m_nLength, kMaxDisplayLength);
    for (const SDisplayLength& row : kDisplayLengths) {
        if (column == CString::FromUTF8(row.name))
            display = row.length;
    }
    // The database source stores -1, which clears an earlier item and is how the next refresh
    // recognises the source.
    const int item = source == SourceIdCard ? idItem : -1;
    m_nSource = source;
    m_nIdItem = idItem;
    // Must come before the refresh below, which picks the list entry by the field name stored in
    // the object.
    m_protocol.ApplyToShown([&](CBaseObject& object) {
        WithBinding(&object, [&](SBinding b) {
            b.field = column;
            b.length = display;
            if (b.idItem != item)
                b.idItem = item;
        });
        return true;
    });
    // The added column is offered from now on as an existing one.
    if (!existing)
        RefreshFieldLists();
    return true;
}
