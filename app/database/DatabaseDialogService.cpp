/*
 * Runs each database dialog modally on the stack: inputs are copied into its public fields first,
 * and results are read back after it closes. The table and binding dialogs work directly on the
 * objects passed in, so only the SQL Server connection has results to return.
 */
#include "app/database/DatabaseDialogService.h"

#include "app/database/BandTableDlg.h"
#include "app/database/SqlConnectDlg.h"
#include "app/database/TableOperDlg.h"
#include "platform/ui/PromptService.h"

void CDatabaseDialogService::DesignTables(const CString& connect, CDBInfo* db, CTableInfo* bound) {
    CTableOperDlg dialog;
    dialog.m_strConnect = connect;
    dialog.m_pDBInfo = db;
    dialog.m_pBoundTable = bound;
    dialog.DoModal();
}

void CDatabaseDialogService::ChooseBoundTable(const CString& connect, CDBInfo* db,
                                              CTableInfo* bound) {
    CBandTableDlg dialog;
    dialog.m_strConnect = connect;
    dialog.m_pDBInfo = db;
    dialog.m_pBoundTable = bound;
    dialog.DoModal();
}

int CDatabaseDialogService::ConnectSqlServer(CString& connect, CDBInfo* db, CTableInfo*,
                                             CTableInfo*, BYTE& connected) {
    CSqlConnectDlg dialog;
    dialog.m_strConnect = connect;
    dialog.m_pDBInfo = db;
    // Cancelling leaves both connect and connected as the caller set them.
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    // IDOK only says that a connection was tried; this value tells whether it worked.
    connected = dialog.m_bySuccess;
    // A failed connection left the database as it was: its string stays the document's.
    if (connected == 1)
        connect = dialog.m_strConnect;
    return IDOK;
}
