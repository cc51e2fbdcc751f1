/*
 * Keeps the list of columns a user designs and turns it into the SQL that creates a table or
 * replaces an existing one. In modify mode LoadTable fills m_fields first; SaveField and
 * DeleteField then edit that list, and Create checks the table name before it runs its statements.
 * BuildColumnList and CheckCreatedColumns must agree on the column order, reserved columns first
 * and the fields after them, because the check compares by position. The caller sets the mode and
 * the connection before any of this runs.
 */
#include "app/database/TableDesign.h"

#include <algorithm>

#include "common/database/DBInfo.h"
#include "common/database/TableInfo.h"
#include "platform/core/GbkCodec.h"
#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/PromptService.h"

namespace {

// CheckCreatedColumns expects these at positions 0, 1 and 2, so the order must match the one in
// ReservedColumns.
constexpr const char* kReservedNames[] = {"ID", "CardID", "打印标识"};
// Rebuild creates and drops a table of this name to try the column list out.
constexpr const char* kTrialTable = "test12fff34";
// Counted in GBK bytes, not in characters.
constexpr std::size_t kTableNameBytes = 20;

void Show(const char* utf8) {
    AfxMessageBox(CString::FromUTF8(utf8));
}

bool IsExcel(int kind) {
    return kind == DbKindExcel2003 || kind == DbKindExcel2007;
}

// The default gives rows inserted without a value for the third column a 0 instead of a null.
CString ReservedColumns(const CDialect& d) {
    return d.ColumnDefinition("ID", ColumnKind::AutoIncrementKey) + "," +
           d.ColumnDefinition("CardID", ColumnKind::Char, 20) + "," +
           d.ColumnDefinition(CString::FromUTF8("打印标识"), ColumnKind::Integer) + " DEFAULT 0";
}

// A kept kind goes first, because the type index of such a column is either missing or a string
// without a usable length.
CString ColumnDefinitionOf(const CDialect& d, const TableFieldItem& item) {
    if (item.m_keptKind)
        return d.ColumnDefinition(item.m_strName, *item.m_keptKind, item.m_nLength);
    return FieldTypeColumnDefinition(d, item.m_strName, item.m_byType, item.m_nLength,
                                     item.m_byVariable != 0);
}

}  // namespace

bool IsReservedColumn(const CString& name) {
    for (const char* reserved : kReservedNames) {
        if (name == CString::FromUTF8(reserved))
            return true;
    }
    return false;
}

// Fields with a reserved name are skipped, since LoadTable also lists the reserved columns of an
// existing table and they would otherwise be declared twice.
CString BuildColumnList(const CDialect& dialect, int dbKind,
                        const std::vector<TableFieldItem>& fields) {
    CString list = IsExcel(dbKind) ? CString("(") : "(" + ReservedColumns(dialect);
    if (!IsExcel(dbKind) && !fields.empty())
        list += ",";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (IsReservedColumn(fields[i].m_strName))
            continue;
        list += ColumnDefinitionOf(dialect, fields[i]);
        if (i + 1 < fields.size())
            list += ",";
    }
    // A skipped field at the end leaves a comma behind. With the fields Name and ID, Name adds its
    // definition and a comma, ID adds nothing, and the comma goes here. The same happens when all
    // the fields are reserved ones.
    if (list.EndsWith(","))
        list.RemoveLast();
    return list + ")";
}

CString TableNameRefusal(const CString& name) {
    if (name.empty())
        return CString::FromUTF8("请输入表名");
    if (name.Contains(" "))
        return CString::FromUTF8("表名不能有空格");
    // A Chinese character takes two bytes in GBK, so ten of them fill the limit and an eleventh
    // makes 22 bytes and is refused, while ASCII letters may number 20.
    if (GbkEncode(name).size() > kTableNameBytes)
        return CString::FromUTF8("表名不能超过20个字符");
    return CString();
}

// No value means that the caller leaves the boxes as they are.
std::optional<bool> LengthBoxesEnabled(int type) {
    if (type < 0)
        return std::nullopt;
    return FieldTypeUsesLength(type);
}

int CTableDesign::DbKind() const {
    return m_pDBInfo ? m_pDBInfo->m_nDbKind : DbKindAccess;
}

// Appends to m_fields without clearing it, so it belongs at the start, on an empty list. The
// entries follow the column order of the table and include the reserved columns.
bool CTableDesign::LoadTable() {
    CTableInfo table;
    table.m_strName = m_strTableName;
    table.m_pConnection = m_pConnection;
    if (!table.Open(TRUE)) {
        AfxMessageBox(CString::FromUTF8("无法读出表") + m_strTableName + CString::FromUTF8("结构"));
        return false;
    }
    for (int i = 0; i < table.GetFiledCount(); ++i) {
        TableFieldItem item;
        item.m_strName = table.GetFiledName(i);
        item.m_byVariable = table.IsFiledVar(i) ? 1 : 0;
        item.m_nLength = table.GetFiledLength(i);
        item.m_byType = FieldTypeFromAdo(table.GetFiledType(i));
        // A string without a usable length, or a type without an index, keeps its kind.
        if (item.m_byType == kNoFieldType ||
            (item.m_byType == FieldTypeString && item.m_nLength <= 0))
            item.m_keptKind =
                ColumnKindOfAdo(table.GetFiledType(i), item.m_nLength, item.m_byVariable == 0);
        m_fields.push_back(item);
    }
    return true;
}

// The index must be that of an existing entry; at() throws for one outside the list.
FieldEditorValues CTableDesign::EntryValues(int i) const {
    const TableFieldItem& item = m_fields.at(static_cast<std::size_t>(i));
    FieldEditorValues values;
    values.name = item.m_strName;
    values.type = item.m_byType == kNoFieldType ? -1 : item.m_byType;
    // A negative length becomes 0 first; cast directly, -1 would show as 4294967295.
    values.length = static_cast<unsigned>(std::max(item.m_nLength, 0));
    values.variable = item.m_byVariable != 0;
    return values;
}

// The checks run in a fixed order and the first that fails decides the result, leaving m_fields
// unchanged. Names are compared without case, so in new mode saving "name" replaces an entry
// "Name" in its place, spelling included. In modify mode a saved field stays in the list until
// Create rebuilds the table.
CTableDesign::SaveResult CTableDesign::SaveField(const FieldEditorValues& editor) {
    const auto listed = [&] {
        return std::find_if(m_fields.begin(), m_fields.end(), [&](const TableFieldItem& f) {
            return f.m_strName.CmpNoCase(editor.name) == 0;
        });
    };
    // Existing columns cannot be redefined in a rebuild, only dropped.
    if (m_nMode == 0 && listed() != m_fields.end()) {
        Show("字段已经存在，不能添加!");
        return SaveResult::Exists;
    }
    if (editor.name.empty()) {
        Show("请输入新字段名称");
        return SaveResult::NoName;
    }
    if (editor.type < 0) {
        Show("请选择一个字段类型");
        return SaveResult::NoType;
    }
    // A zero length is accepted for types that do not use it.
    if (FieldTypeUsesLength(editor.type) && editor.length == 0) {
        Show("字段大小不能为0");
        return SaveResult::ZeroLength;
    }
    // The new record has no kept kind, so its definition comes from the chosen type index.
    TableFieldItem record;
    record.m_strName = editor.name;
    record.m_byType = static_cast<BYTE>(editor.type);
    record.m_nLength = static_cast<int>(editor.length);
    record.m_byVariable = editor.variable ? 1 : 0;
    if (const auto found = listed(); found != m_fields.end())
        *found = record;
    else
        m_fields.push_back(record);
    return SaveResult::Saved;
}

bool CTableDesign::DeleteField(int i) {
    if (i < 0 || i >= static_cast<int>(m_fields.size())) {
        Show("请选择要删除的字段");
        return false;
    }
    const auto entry = m_fields.begin() + i;
    // The column is dropped before the entry is erased, so when the engine refuses, the list still
    // matches the table.
    if (m_nMode == 0) {
        const CDialect& d = m_pConnection->Dialect();
        try {
            m_pConnection->Execute("ALTER TABLE " + d.TableName(m_strTableName) + " DROP COLUMN " +
                                       d.QuoteIdentifier(entry->m_strName),
                                   nullptr, adCmdText | adExecuteNoRecords);
        } catch (const _com_error&) {
            Show("无法删除该字段");
            return false;
        }
    }
    m_fields.erase(entry);
    return true;
}

CString CTableDesign::ColumnList() const {
    return BuildColumnList(m_pConnection->Dialect(), DbKind(), m_fields);
}

// Turns a provider error into false, so that callers can choose the message and the next step.
bool CTableDesign::Run(const CString& sql) {
    try {
        m_pConnection->Execute(sql, nullptr, adCmdText | adExecuteNoRecords);
        return true;
    } catch (const _com_error&) {
        return false;
    }
}

bool CTableDesign::CreateTable(const CString& name) {
    return Run("CREATE TABLE " + m_pConnection->Dialect().TableName(name) + " " + ColumnList());
}

void CTableDesign::ShowCreateFailure() {
    // A workbook gets no reserved columns, so an empty field list would give "()" as the column
    // list.
    if (IsExcel(DbKind()) && m_fields.empty()) {
        Show("Excel 数据库需要添加一个字段");
        return;
    }
    AfxMessageBox(CString::FromUTF8("无法在该数据库创建表\n") +
                  CDBInfo::GenerateProviderError(m_pConnection) +
                  CString::FromUTF8("\n请换一个表名"));
}

// Reads the table back and compares names by position. With one field Name outside a workbook,
// positions 0 to 2 must hold the reserved names and position 3 must hold Name.
bool CTableDesign::CheckCreatedColumns() {
    std::vector<CString> expected;
    if (!IsExcel(DbKind())) {
        for (const char* reserved : kReservedNames)
            expected.push_back(CString::FromUTF8(reserved));
    }
    for (const auto& field : m_fields) {
        if (!IsReservedColumn(field.m_strName))
            expected.push_back(field.m_strName);
    }
    CTableInfo created;
    created.m_strName = m_strTableName;
    created.m_pConnection = m_pConnection;
    if (!created.Open(TRUE)) {
        ShowCreateFailure();
        return false;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CString kept = created.GetFiledName(static_cast<int>(i));
        if (kept != expected[i]) {
            AfxMessageBox(CString::FromUTF8("无法在该数据库创建表\n数据库没有保留字段名 ") +
                          expected[i] + CString::FromUTF8(",而是 ") + kept);
            return false;
        }
    }
    return true;
}

CTableDesign::CreateResult CTableDesign::CreateNew() {
    CTransactionScope scope(m_pConnection, true);
    if (!CreateTable(m_strTableName)) {
        ShowCreateFailure();
        return CreateResult::Failed;
    }
    if (!CheckCreatedColumns()) {
        // Without an active transaction nothing undoes the CREATE, so the table is dropped by
        // hand.
        if (!scope.Active())
            Run("DROP TABLE " + m_pConnection->Dialect().TableName(m_strTableName));
        return CreateResult::Failed;
    }
    scope.Commit();
    return CreateResult::Created;
}

CTableDesign::CreateResult CTableDesign::Rebuild() {
    const CDialect& d = m_pConnection->Dialect();
    // Where the engine's table changes are transactional, a failure from here on leaves
    // the table and its rows as they were.
    CTransactionScope scope(m_pConnection, true);
    // The trial table shows that the engine accepts the column list while the old table still
    // exists. If it fails, the method returns before anything is dropped.
    const CString trial = CString::FromUTF8(kTrialTable);
    if (!CreateTable(trial)) {
        ShowCreateFailure();
        return CreateResult::Failed;
    }
    if (!Run("DROP TABLE " + d.TableName(trial)))
        Show("无法删除临时表");
    if (!Run("DROP TABLE " + d.TableName(m_strTableName)))
        Show("无法删除原先的表");
    // The new table starts empty, as no rows are carried over from the old one.
    if (!CreateTable(m_strTableName)) {
        Show("无法在该数据库创建表");
        return CreateResult::Failed;
    }
    if (!CheckCreatedColumns())
        return CreateResult::Failed;
    // The commit waits for the column check, so a renamed column still counts as a failure that
    // can be undone where the engine allows it.
    scope.Commit();
    return CreateResult::Created;
}

// The name is checked in both modes, before a transaction is opened.
CTableDesign::CreateResult CTableDesign::Create() {
    if (const CString refusal = TableNameRefusal(m_strTableName); !refusal.empty()) {
        AfxMessageBox(refusal);
        return CreateResult::NameRefused;
    }
    try {
        return m_nMode == 1 ? CreateNew() : Rebuild();
    } catch (const _com_error&) {
        // The commit failed and was rolled back.
        ShowCreateFailure();
        return CreateResult::Failed;
    }
}
