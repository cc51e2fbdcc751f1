/*
 * Records that a card was printed, by one of two routes. When the document's mark table has a
 * connection, the key is read from the source's current record, converted to the configured type
 * and bound to an UPDATE built by PrintMarkStatement. Otherwise the mark goes straight into the
 * source's own recordset. The statement builder touches no database: it works from names and a
 * dialect, and its parameter order must match the order in which WriteToMarkTable appends values.
 */
#include "app/production/printing/PrintMark.h"

#include "app/production/SDataBase.h"
#include "app/production/printing/ServerTime.h"
#include "app/workspace/document/PrintFlagSettings.h"
#include "app/workspace/document/VellinoDoc.h"
#include "platform/data/ComError.h"
#include "platform/data/Command.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Field.h"
#include "platform/data/NumberText.h"
#include "platform/data/Recordset.h"

namespace {

// The key type setting that selects comparison as text; with any other value the key is treated as
// a number.
const char* const kTextKeyType = "文本";

// The column as the mark table spells it; none when the table has no such column.
std::optional<CString> TableColumn(const CDialect& dialect, const std::vector<CString>& columns,
                                   const CString& name) {
    if (name.empty())
        return std::nullopt;
    // The match follows the dialect's rules for identifiers, and the table's own spelling is
    // returned because the name is quoted in the statement later.
    const auto found = dialect.FindIdentifier(columns.begin(), columns.end(), name,
                                              [](const CString& c) { return c; });
    if (found == columns.end())
        return std::nullopt;
    return *found;
}

std::vector<CString> ColumnsOf(const CTableInfo& table) {
    std::vector<CString> columns;
    for (int i = 0; i < table.GetFiledCount(); ++i)
        columns.push_back(table.GetFiledName(i));
    return columns;
}

// The key as the mark table compares it: text, or a number typed as the number is written;
// none for a numeric key that is no number, which no row can match.
std::optional<_variant_t> KeyValue(const _variant_t& stored, BOOL textKey) {
    // A null key is read as empty text. For a numeric key, "12" becomes a whole number, "12.5"
    // falls through to the real number, and "A7" gives none, so no update is run.
    const CString text = stored.IsNull() ? CString() : stored.ToString();
    if (textKey)
        return _variant_t(text);
    if (const std::optional<long long> whole = ParseWholeNumber(text))
        return _variant_t(*whole);
    if (const std::optional<double> real = ParseRealNumber(text))
        return _variant_t(*real);
    return std::nullopt;
}

BOOL WriteToMarkTable(CVellinoDoc& doc, const SDataBase& source) {
    // The caller must have checked this connection, as WritePrintMark does; it is used below
    // without a test.
    const _ConnectionPtr connection = doc.m_flagTable.m_pConnection;
    const SPrintMarkColumns columns{doc.m_strFlagTable, doc.m_strFlagKeyField, doc.m_strFlagField,
                                    doc.m_strFlagTimeField};
    const std::optional<SPrintMarkStatement> statement =
        PrintMarkStatement(connection->Dialect(), columns, ColumnsOf(doc.m_flagTable));
    if (!statement || !source.m_pRecordset)
        return FALSE;
    // The key is looked up in the record under the name it has in the settings, so the source
    // needs a column of that name too.
    const std::optional<_variant_t> key =
        KeyValue(source.m_pRecordset->GetCollect(_variant_t(columns.m_strKey)),
                 doc.m_strFlagKeyType == CString::FromUTF8(kTextKeyType));
    if (!key)
        return FALSE;
    Command command;
    command.PutActiveConnection(connection);
    command.PutCommandText(statement->m_strText);
    const ParametersPtr parameters = command.GetParameters();
    // The placeholders are bare question marks, so values are matched by position: mark, then time
    // if present, then key. Appending in another order would put values into the wrong columns.
    parameters->Append(
        command.CreateParameter("mark", adInteger, adParamInput, 4, _variant_t(doc.m_nFlagValue)));
    // The clock is asked only when the statement has a time column, which spares a query
    // otherwise.
    if (statement->m_bWithTime)
        parameters->Append(command.CreateParameter("time", adDate, adParamInput, 8,
                                                   _variant_t::Date(GetServerTime(connection))));
    parameters->Append(command.CreateParameter("key", key->vt == VT_BSTR ? adVarWChar : adDouble,
                                               adParamInput, 0, *key));
    command.Execute(nullptr, adCmdText | adExecuteNoRecords);
    return TRUE;
}

BOOL WriteToRecord(const SDataBase& source) {
    const _RecordsetPtr& records = source.m_pRecordset;
    const CString column = CString::FromUTF8(kPrintMarkColumn);
    // A source without the mark column is left untouched.
    if (!records || records->GetFields()->Find(column) < 0)
        return FALSE;
    records->PutCollect(_variant_t(column), _variant_t(1));
    // The value set above stays a pending edit of the current row until Update sends it.
    records->Update();
    return TRUE;
}

}  // namespace

std::optional<SPrintMarkStatement> PrintMarkStatement(const CDialect& dialect,
                                                      const SPrintMarkColumns& columns,
                                                      const std::vector<CString>& tableColumns) {
    const std::optional<CString> mark = TableColumn(dialect, tableColumns, columns.m_strMark);
    const std::optional<CString> key = TableColumn(dialect, tableColumns, columns.m_strKey);
    if (columns.m_strTable.empty() || !mark || !key)
        return std::nullopt;
    const std::optional<CString> time = TableColumn(dialect, tableColumns, columns.m_strTime);
    SPrintMarkStatement statement;
    // With table T, mark M, time D and key K, the text reads, quoting aside, UPDATE T SET M = ?, D
    // = ? WHERE K = ?. Without a time column the D part drops out and m_bWithTime stays FALSE.
    statement.m_strText = CString("UPDATE ") + dialect.TableName(columns.m_strTable) + " SET " +
                          dialect.QuoteIdentifier(*mark) + " = ?";
    if (time) {
        statement.m_strText += ", " + dialect.QuoteIdentifier(*time) + " = ?";
        statement.m_bWithTime = TRUE;
    }
    statement.m_strText += " WHERE " + dialect.QuoteIdentifier(*key) + " = ?";
    return statement;
}

BOOL WritePrintMark(CVellinoDoc& doc, const SDataBase& source) {
    try {
        if (doc.m_flagTable.m_pConnection)
            return WriteToMarkTable(doc, source);
        return WriteToRecord(source);
    } catch (const _com_error&) {
        return FALSE;
    }
}
