#pragma once
// The rules of the table operations dialog without its window: when it refuses to open,
// the table list, and new, rebuilt and dropped tables with their questions.

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/CString.h"

class CDBInfo;
class CTableDesign;
class CTableInfo;

class CTableOper {
public:
    // Runs the table design dialog on a prepared design; IDOK when it created the table.
    using DesignRunner = std::function<int(CTableDesign&)>;

    // The message that refuses the dialog; empty when it may open.
    static CString Refusal(const CString& connect, const CDBInfo* db);
    // Reloads the database's table list; the names in its order.
    std::vector<CString> Load();
    // "建新表": the new table's name when one was created.
    std::optional<CString> NewTable(const DesignRunner& run);
    // "修改表": asks first; a rebuilt bound table takes the new columns.
    void ModifyTable(const CString& name, const DesignRunner& run);
    // "删除表": asks first; true when the table was dropped.
    bool DropTable(const CString& name);
    // Closing the dialog.
    void Close();

    CDBInfo* m_pDBInfo = nullptr;
    CTableInfo* m_pBoundTable = nullptr;
    CString m_strConnect;
};
