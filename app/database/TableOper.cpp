/*
 * Carries out the table operations of one database and asks the user before it changes or drops a
 * table. The caller checks Refusal first and sets m_pDBInfo, which the other methods use without a
 * null test. The design dialog comes in as a function, so this code prepares a CTableDesign and
 * reads the result from it afterwards.
 */
#include "app/database/TableOper.h"

#include "app/database/TableDesign.h"
#include "common/database/DBInfo.h"
#include "common/database/TableInfo.h"
#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/ui/PromptService.h"

// The null test on db comes before its connection is asked for, and the read-only test relies on
// both.
CString CTableOper::Refusal(const CString& connect, const CDBInfo* db) {
    if (connect.empty() || !db || !db->GetConnectionPrt())
        return CString::FromUTF8("请选择有效的数据库");
    if (db->IsReadOnly())
        return CString::FromUTF8("该数据库为只读,不能进行表操作");
    return CString();
}

std::vector<CString> CTableOper::Load() {
    m_pDBInfo->GetTabes(TRUE);
    std::vector<CString> names;
    for (int i = 0; i < m_pDBInfo->GetTableCount(); ++i)
        names.push_back(m_pDBInfo->GetTable(i)->m_strName);
    return names;
}

std::optional<CString> CTableOper::NewTable(const DesignRunner& run) {
    CTableDesign design;
    design.m_nMode = 1;
    design.m_pDBInfo = m_pDBInfo;
    design.m_pConnection = m_pDBInfo->GetConnectionPrt();
    if (run(design) != IDOK)
        return std::nullopt;
    // The dialog writes the name the user typed into the design, which is why it can be read here.
    return design.m_strTableName;
}

void CTableOper::ModifyTable(const CString& name, const DesignRunner& run) {
    if (AfxMessageBox(CString::FromUTF8("修改表有可能会使以前的数据丢失,继续吗?"), MB_YESNO) !=
        IDYES)
        return;
    CTableDesign design;
    design.m_nMode = 0;
    design.m_pDBInfo = m_pDBInfo;
    design.m_pConnection = m_pDBInfo->GetConnectionPrt();
    design.m_strTableName = name;
    // The result is not consulted: a cancelled dialog may already have dropped columns, so the
    // bound table is brought up to date in either case.
    run(design);
    if (!m_pBoundTable || name != m_pBoundTable->m_strName)
        return;
    m_pDBInfo->Refresh();
    for (int i = 0; i < m_pDBInfo->GetTableCount(); ++i) {
        // Looked up after the refresh and by name, then copied into the bound table, whose address
        // stays the same for its holders.
        CTableInfo* listed = m_pDBInfo->GetTable(i);
        if (listed->m_strName != name)
            continue;
        listed->Open(FALSE);
        listed->CopyTable(m_pBoundTable);
        return;
    }
}

// False covers no selection, a declined question and a failed statement; the caller keeps its list
// row in all three.
bool CTableOper::DropTable(const CString& name) {
    if (name.empty()) {
        AfxMessageBox(CString::FromUTF8("请选择一个表"));
        return false;
    }
    if (AfxMessageBox(CString::FromUTF8("确实要删除表") + name + CString::FromUTF8("吗?"),
                      MB_YESNO) != IDYES)
        return false;
    const _ConnectionPtr connection = m_pDBInfo->GetConnectionPrt();
    try {
        connection->Execute("DROP TABLE " + connection->Dialect().TableName(name), nullptr,
                            adCmdText | adExecuteNoRecords);
        return true;
    } catch (const _com_error& e) {
        AfxMessageBox(CString::FromUTF8("无法删除表") + name + CString::FromUTF8("\n原因:") +
                      e.ErrorMessage());
        return false;
    }
}

// NewTable and DropTable leave the list in m_pDBInfo alone, so it is refreshed here.
void CTableOper::Close() {
    m_pDBInfo->Refresh();
}
