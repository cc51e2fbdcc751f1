#pragma once
// The rules of the data export without its window: the columns offered, the target file
// and the copy of the bound table's rows into a new database file, in one transaction.

#include <optional>
#include <vector>

#include "platform/core/CString.h"
#include "platform/data/AdoPointers.h"
#include "platform/data/Dialect.h"

class CDBInfo;
class CTableInfo;

class CDataExport {
public:
    // The bound table's columns, the last first; none, after the message, without a
    // database and a bound table.
    std::vector<CString> Columns();
    // "...": the chosen path made into an empty database file. The path with ".mdb" added
    // where it has no extension; none when the operator keeps an existing file, the
    // file may not be replaced, or it could not be created (after the message).
    std::optional<CString> PrepareTarget(const CString& chosen);
    // "导出": the checked columns, in list order, into a table of the bound table's name
    // in the target file. False after the message.
    bool Export(const std::vector<CString>& columns, const CString& target);

    CTableInfo* m_pTable = nullptr;
    CDBInfo* m_pDBInfo = nullptr;
    // Files the program holds open besides the document's database, which are never
    // written over.
    std::vector<CString> m_filesInUse;

private:
    bool IsInUse(const CString& path) const;
    CString ColumnDefinitions(const CDialect& dialect, const std::vector<CString>& columns) const;
    void ExportByAttach(const std::vector<CString>& columns, const CString& target);
    void ExportByRows(const std::vector<CString>& columns, const _ConnectionPtr& target);

    _ConnectionPtr m_failing;  // the connection whose errors the message shows
};
