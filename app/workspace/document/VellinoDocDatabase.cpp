// The document's database commands: the choice and creation of the database, table
// design, the bound table, the formats of new databases and imports, and the print-mark
// switch.

#include "app/res/Resource.h"
#include "app/workspace/document/DatabaseDialogs.h"
#include "app/workspace/document/PrintFlagSettings.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/MainFrame.h"
#include "common/database/DbConnectManager.h"
#include "platform/data/ComError.h"
#include "platform/data/Command.h"
#include "platform/data/Connection.h"
#include "platform/ui/PromptService.h"

namespace {

// Runs one choice of the connection manager on the document's binding and takes back
// the connection string and the database path; a database connected goes on to the
// choice of its bound table.
void RunConnectManager(CVellinoDoc& doc, void (CDbConnectManager::*choose)()) {
    // The manager lives for one choice only. It starts from copies of the document's connection
    // string and path, and works on the document's own connection and bound table through
    // pointers.
    CDbConnectManager manager;
    manager.m_strConnect = doc.m_strConnect;
    // The manager sets the path only when it connects; a cancelled or failed choice thus
    // leaves the path of the connection the document keeps.
    manager.m_strFilePath = doc.m_strDbPath;
    // Both are the document's own members, not copies, so a connection the manager opens belongs
    // to the document at once. Only the two strings need carrying back.
    manager.m_pDBInfo = &doc.m_dbInfo;
    manager.m_pTable = &doc.m_boundTable;
    (manager.*choose)();
    // Taken back whatever the result, and before the bound table is chosen: OnDatabaseCommand
    // hands m_strConnect to the dialog and would otherwise pass the old string.
    doc.m_strConnect = manager.m_strConnect;
    doc.m_strDbPath = manager.m_strFilePath;
    // Only the result 1 counts as connected; every other value ends here without asking for a
    // table.
    if (manager.m_nResult == 1)
        doc.OnDatabaseCommand(ID_SELECT_BOUND_TABLE);
}

// The provider's own error text follows the fixed first line. AddPrintMarkColumn also comes here
// with a null or closed connection, so the argument must not be dereferenced in this function.
void ShowTableNotModified(const _ConnectionPtr& connection) {
    AfxMessageBox(CString::FromUTF8("无法修改表\n") + CDBInfo::GenerateProviderError(connection));
}

// False after the failure message.
bool RunTableStatement(Command& command, const CString& text) {
    // The command must already carry its active connection and type; only the text changes from
    // one statement to the next.
    command.PutCommandText(text);
    try {
        // adExecuteNoRecords tells the provider that no record set is wanted, as suits ALTER TABLE
        // and UPDATE. Only _com_error is turned into a message and false; another exception would
        // pass through to the caller.
        command.Execute(nullptr, adCmdText | adExecuteNoRecords);
        return true;
    } catch (const _com_error&) {
        ShowTableNotModified(command.GetActiveConnection());
        return false;
    }
}

// Adds the integer mark column with the default 0 and sets it to 0 in every row; false
// when the column could not be added.
bool AddPrintMarkColumn(const _ConnectionPtr& connection, const CString& tableName) {
    // Tested before anything else because Dialect() below is called through the pointer, and both
    // statements need an open connection. The failure gets the same message as a failed statement.
    if (!connection || connection->GetState() != adStateOpen) {
        ShowTableNotModified(connection);
        return false;
    }
    // The dialect of the connected database writes the table name, the column definition and the
    // quoting, so that no syntax of one provider is fixed here.
    const CDialect& dialect = connection->Dialect();
    const CString table = dialect.TableName(tableName);
    const CString column = CString::FromUTF8(kPrintMarkColumn);
    // One command object serves both statements, since RunTableStatement replaces its text each
    // time.
    const _CommandPtr command = std::make_shared<Command>();
    command->PutActiveConnection(connection);
    command->PutCommandType(adCmdText);
    // With this statement refused there is no column to fill, so the UPDATE is not tried. The user
    // has already seen the message from RunTableStatement.
    if (!RunTableStatement(*command, "ALTER TABLE " + table + " ADD " +
                                         dialect.ColumnDefinition(column, ColumnKind::Integer) +
                                         " DEFAULT 0"))
        return false;
    // A DEFAULT governs rows inserted later, and databases differ on whether existing rows receive
    // it, hence the explicit 0. The result is not passed on: the column exists by now, so a failed
    // UPDATE shows its message but the function still returns true.
    RunTableStatement(*command,
                      "UPDATE " + table + " SET " + dialect.QuoteIdentifier(column) + " = 0");
    return true;
}

}  // namespace

// The import mode is 0 for append and 1 for overwrite. The two commands act as a radio pair
// through this one member; choosing one changes no data by itself.
void CVellinoDoc::OnImportAppend(wxCommandEvent&) {
    m_nImportMode = 0;
}

// The check mark is derived from the mode at each update, so setting one mode unchecks the other
// item without further code.
void CVellinoDoc::OnUpdateImportAppend(wxUpdateUIEvent& event) {
    event.Check(m_nImportMode == 0);
}

void CVellinoDoc::OnImportOverwrite(wxCommandEvent&) {
    m_nImportMode = 1;
}

void CVellinoDoc::OnUpdateImportOverwrite(wxUpdateUIEvent& event) {
    event.Check(m_nImportMode == 1);
}

// The format is 1 for Access 2003 and 2 for Access 2007. It is only remembered here, and read when
// OnCreateDatabase runs.
void CVellinoDoc::OnNewDbAccess2003(wxCommandEvent&) {
    m_nNewDbFormat = 1;
}

void CVellinoDoc::OnUpdateNewDbAccess2003(wxUpdateUIEvent& event) {
    event.Check(m_nNewDbFormat == 1);
}

void CVellinoDoc::OnNewDbAccess2007(wxCommandEvent&) {
    m_nNewDbFormat = 2;
}

void CVellinoDoc::OnUpdateNewDbAccess2007(wxUpdateUIEvent& event) {
    event.Check(m_nNewDbFormat == 2);
}

// Creates and connects the database, notes it as the document's working database where that
// applies, then goes on to table design. A successful create already asks for the bound table
// inside RunConnectManager; the question comes again after the design, when tables made there can
// be chosen.
void CVellinoDoc::OnCreateDatabase(wxCommandEvent&) {
    // Only the value 1 selects the 2003 format; any other value, not just 2, creates a 2007 file.
    RunConnectManager(*this, m_nNewDbFormat == 1 ? &CDbConnectManager::OnCreateaccessfile
                                                 : &CDbConnectManager::OnCreateaccess2007file);
    // Must follow the manager, since it reads the m_strDbPath just taken back. It notes the path
    // only for a document not yet saved and a database in the program folder; the first save then
    // moves that file beside the document.
    NoteWorkingDatabase();
    // Also after a cancelled or failed create: the tables of the connection still held.
    OnDatabaseCommand(ID_TABLE_DESIGN);
    // OnDatabaseCommand has refreshed the pane already on this path; the call keeps the handler in
    // line with the connect commands.
    RefreshPropertyPane();
}

// This and the next four handlers differ only in the manager function they name; RunConnectManager
// does the copying and the follow-up.
void CVellinoDoc::OnConnectAccess2003(wxCommandEvent&) {
    RunConnectManager(*this, &CDbConnectManager::OnSelaccessfile);
    // Needed for a cancelled or failed choice, because only a connected one reaches the refresh in
    // OnDatabaseCommand.
    RefreshPropertyPane();
}

void CVellinoDoc::OnConnectAccess2007(wxCommandEvent&) {
    RunConnectManager(*this, &CDbConnectManager::OnSelaccess2007file);
    RefreshPropertyPane();
}

void CVellinoDoc::OnConnectExcel2003(wxCommandEvent&) {
    RunConnectManager(*this, &CDbConnectManager::OnSelExcel2003file);
    RefreshPropertyPane();
}

void CVellinoDoc::OnConnectExcel2007(wxCommandEvent&) {
    RunConnectManager(*this, &CDbConnectManager::OnSelExcel2007file);
    RefreshPropertyPane();
}

void CVellinoDoc::OnConnectOdbc(wxCommandEvent&) {
    RunConnectManager(*this, &CDbConnectManager::OnSelDB);
    RefreshPropertyPane();
}

// SQL Server has a dialog of its own in place of the connection manager. Without registered
// dialogs the command does no more than refresh the pane.
void CVellinoDoc::OnConnectSqlServer(wxCommandEvent&) {
    if (IDatabaseDialogs* dialogs = TheDatabaseDialogs()) {
        // A working copy, so that a dialog left by anything but IDOK cannot change the document's
        // string.
        CString connect = m_strConnect;
        // The dialog reports a connection through this flag, because its return value alone does
        // not tell.
        BYTE connected = 0;
        // The dialog ends with IDOK also after a failed connection: the document then
        // keeps its string and its connection.
        if (dialogs->ConnectSqlServer(connect, &m_dbInfo, &m_photoTable, &m_boundTable,
                                      connected) == IDOK) {
            m_strConnect = connect;
            if (connected == 1)
                OnDatabaseCommand(ID_SELECT_BOUND_TABLE);
        }
    }
    RefreshPropertyPane();
}

// Runs a database command by its id, so that other commands can chain to it without a menu event.
// An id other than the two handled here only refreshes the property pane.
void CVellinoDoc::OnDatabaseCommand(UINT id) {
    IDatabaseDialogs* dialogs = TheDatabaseDialogs();
    // The id arrives unsigned while the resource ids are compared as int, hence the cast.
    if (static_cast<int>(id) == ID_TABLE_DESIGN) {
        if (dialogs)
            dialogs->DesignTables(m_strConnect, &m_dbInfo, &m_boundTable);
        // Design may have added, renamed or dropped tables, so the bound table is chosen afresh.
        // The recursion is one level deep, as that branch calls no further command.
        OnDatabaseCommand(ID_SELECT_BOUND_TABLE);
    } else if (static_cast<int>(id) == ID_SELECT_BOUND_TABLE) {
        if (dialogs)
            dialogs->ChooseBoundTable(m_strConnect, &m_dbInfo, &m_boundTable);
        // Read after the chooser has returned, so that the settings follow the table now bound. It
        // runs even when no dialogs are registered.
        ReadPrintFlagSettings();
    }
    RefreshPropertyPane();
}

// Switching on makes sure the bound table has the mark column. With the flag off and the column
// missing, one click sets the flag, opens the table and adds the column; if that fails the flag is
// off again.
void CVellinoDoc::OnTogglePrintFlag(wxCommandEvent&) {
    // A reference to the frame's static flag, not a copy: each assignment below takes effect for
    // the whole program, not for this document alone.
    BOOL& on = CMainFrame::m_bPrintFlag;
    on = !on;
    // Switching off leaves the column in the table.
    if (!on)
        return;
    // Opened before the column test, which asks the bound table for its fields.
    m_boundTable.Open(TRUE);
    if (m_boundTable.IsFieldExits(CString::FromUTF8(kPrintMarkColumn)))
        return;
    // AddPrintMarkColumn has already told the user why, so only the flag is turned back. A column
    // present but not zeroed still counts as success.
    if (!AddPrintMarkColumn(m_dbInfo.GetConnectionPrt(), m_boundTable.m_strName))
        on = FALSE;
}

// Reads the flag itself, so a switch-on that failed shows up unchecked at the next update.
void CVellinoDoc::OnUpdatePrintFlag(wxUpdateUIEvent& event) {
    event.Check(CMainFrame::m_bPrintFlag != FALSE);
}

// clang-format off
wxBEGIN_EVENT_TABLE(CVellinoDoc, wxDocument)
    EVT_MENU(ID_IMPORT_APPEND, CVellinoDoc::OnImportAppend)
    EVT_UPDATE_UI(ID_IMPORT_APPEND, CVellinoDoc::OnUpdateImportAppend)
    EVT_MENU(ID_IMPORT_OVERWRITE, CVellinoDoc::OnImportOverwrite)
    EVT_UPDATE_UI(ID_IMPORT_OVERWRITE, CVellinoDoc::OnUpdateImportOverwrite)
    EVT_MENU(ID_NEWDB_ACCESS2003, CVellinoDoc::OnNewDbAccess2003)
    EVT_UPDATE_UI(ID_NEWDB_ACCESS2003, CVellinoDoc::OnUpdateNewDbAccess2003)
    EVT_MENU(ID_NEWDB_ACCESS2007, CVellinoDoc::OnNewDbAccess2007)
    EVT_UPDATE_UI(ID_NEWDB_ACCESS2007, CVellinoDoc::OnUpdateNewDbAccess2007)
    EVT_MENU(ID_CREATE_DATABASE, CVellinoDoc::OnCreateDatabase)
    EVT_MENU(ID_CONNECT_ACCESS2003, CVellinoDoc::OnConnectAccess2003)
    EVT_MENU(ID_CONNECT_ACCESS2007, CVellinoDoc::OnConnectAccess2007)
    EVT_MENU(ID_CONNECT_EXCEL2003, CVellinoDoc::OnConnectExcel2003)
    EVT_MENU(ID_CONNECT_EXCEL2007, CVellinoDoc::OnConnectExcel2007)
    EVT_MENU(ID_CONNECT_ODBC, CVellinoDoc::OnConnectOdbc)
    EVT_MENU(ID_CONNECT_SQLSERVER, CVellinoDoc::OnConnectSqlServer)
    EVT_MENU(ID_TABLE_DESIGN, CVellinoDoc::OnDatabaseCommand)
    EVT_MENU(ID_SELECT_BOUND_TABLE, CVellinoDoc::OnDatabaseCommand)
    EVT_MENU(ID_PRINT_FLAG, CVellinoDoc::OnTogglePrintFlag)
    EVT_UPDATE_UI(ID_PRINT_FLAG, CVellinoDoc::OnUpdatePrintFlag)
    EVT_MENU_RANGE(ID_STANDARD_CR80, ID_STANDARD_LAYER_122X87, CVellinoDoc::OnCardStandard)
    EVT_UPDATE_UI_RANGE(ID_STANDARD_CR80, ID_STANDARD_LAYER_122X87, CVellinoDoc::OnUpdateCardStandard)
    EVT_MENU(ID_CUSTOM_SIZE, CVellinoDoc::OnCustomSize)
    EVT_UPDATE_UI(ID_CUSTOM_SIZE, CVellinoDoc::OnUpdateCustomSize)
    EVT_MENU(ID_LAYOUT_LANDSCAPE, CVellinoDoc::OnLayoutLandscape)
    EVT_UPDATE_UI(ID_LAYOUT_LANDSCAPE, CVellinoDoc::OnUpdateLayoutLandscape)
    EVT_MENU(ID_LAYOUT_PORTRAIT, CVellinoDoc::OnLayoutPortrait)
    EVT_UPDATE_UI(ID_LAYOUT_PORTRAIT, CVellinoDoc::OnUpdateLayoutPortrait)
    EVT_MENU_RANGE(ID_SIDE_BACK, ID_SIDE_FRONT, CVellinoDoc::OnSwitchSide)
    EVT_UPDATE_UI_RANGE(ID_SIDE_BACK, ID_SIDE_FRONT, CVellinoDoc::OnUpdateSide)
    EVT_MENU_RANGE(ID_NUDGE_UP, ID_NUDGE_RIGHT, CVellinoDoc::OnNudge)
    EVT_MENU_RANGE(ID_ALIGN_HSPACE, ID_ALIGN_RIGHT, CVellinoDoc::OnAlign)
    EVT_UPDATE_UI_RANGE(ID_ALIGN_HSPACE, ID_ALIGN_RIGHT, CVellinoDoc::OnUpdateAlign)
    EVT_MENU_RANGE(ID_ALIGN_TOP, ID_ALIGN_BOTTOM, CVellinoDoc::OnAlign)
    EVT_UPDATE_UI_RANGE(ID_ALIGN_TOP, ID_ALIGN_BOTTOM, CVellinoDoc::OnUpdateAlign)
    EVT_MENU_RANGE(ID_ALIGN_CARD_HCENTRE, ID_CENTRE_BOTH, CVellinoDoc::OnAlign)
    EVT_UPDATE_UI_RANGE(ID_ALIGN_CARD_HCENTRE, ID_CENTRE_BOTH, CVellinoDoc::OnUpdateAlign)
    EVT_MENU_RANGE(ID_ZORDER_TOP, ID_ZORDER_BOTTOM, CVellinoDoc::OnZOrder)
    EVT_UPDATE_UI_RANGE(ID_ZORDER_TOP, ID_ZORDER_BOTTOM, CVellinoDoc::OnUpdateZOrder)
    EVT_MENU(ID_ALIGN_TO_GUIDES, CVellinoDoc::OnAlignToGuides)
    EVT_UPDATE_UI(ID_ALIGN_TO_GUIDES, CVellinoDoc::OnUpdateAlignToGuides)
    EVT_MENU(ID_EDIT_COPY, CVellinoDoc::OnEditCopy)
    EVT_UPDATE_UI(ID_EDIT_COPY, CVellinoDoc::OnUpdateEditCopy)
    EVT_MENU(ID_EDIT_CUT, CVellinoDoc::OnEditCut)
    EVT_UPDATE_UI(ID_EDIT_CUT, CVellinoDoc::OnUpdateEditCopy)
    EVT_MENU(ID_DELETE_SELECTION, CVellinoDoc::OnDeleteSelection)
    EVT_UPDATE_UI(ID_DELETE_SELECTION, CVellinoDoc::OnUpdateEditCopy)
    EVT_MENU(ID_EDIT_PASTE, CVellinoDoc::OnEditPaste)
    EVT_UPDATE_UI(ID_EDIT_PASTE, CVellinoDoc::OnUpdateEditPaste)
    EVT_MENU(ID_SELECT_ALL, CVellinoDoc::OnSelectAll)
    EVT_MENU(ID_EDIT_UNDO, CVellinoDoc::OnEditUndo)
    EVT_UPDATE_UI(ID_EDIT_UNDO, CVellinoDoc::OnUpdateEditUndo)
    EVT_MENU(ID_EDIT_REDO, CVellinoDoc::OnEditRedo)
    EVT_UPDATE_UI(ID_EDIT_REDO, CVellinoDoc::OnUpdateEditRedo)
    EVT_MENU(ID_TEMPLATE_PASSWORD, CVellinoDoc::OnTemplatePasswordToggle)
    EVT_UPDATE_UI(ID_TEMPLATE_PASSWORD, CVellinoDoc::OnUpdateTemplatePassword)
    EVT_MENU(ID_TEMPLATE_PASSWORD_EDIT, CVellinoDoc::OnTemplatePasswordEdit)
    EVT_MENU(ID_MAGNET_ENCODING, CVellinoDoc::OnMagnetCommand)
    EVT_UPDATE_UI(ID_MAGNET_ENCODING, CVellinoDoc::OnUpdateMagnetCommand)
    EVT_MENU(ID_DROPDOWN_SHAPES, CVellinoDoc::OnDropDownButton)
    EVT_MENU(ID_DROPDOWN_DATA, CVellinoDoc::OnDropDownButton)
    EVT_MENU(ID_IMAGE_MENU, CVellinoDoc::OnImageMenuButton)
    EVT_MENU(ID_FILE_NEW, CVellinoDoc::OnFileNew)
    EVT_MENU(ID_FILE_OPEN, CVellinoDoc::OnFileOpen)
    EVT_MENU(ID_FILE_SAVE, CVellinoDoc::OnFileSave)
    EVT_MENU(ID_FILE_SAVE_AS, CVellinoDoc::OnFileSaveAs)
    EVT_MENU(ID_CARD_PRODUCTION, CVellinoDoc::OnCardProduction)
    EVT_MENU(ID_RETURN_TO_DESIGN, CVellinoDoc::OnReturnToDesign)
    EVT_MENU(ID_INDICATOR_RECORD, CVellinoDoc::OnIndicatorCommand)
    EVT_UPDATE_UI(ID_INDICATOR_RECORD, CVellinoDoc::OnUpdateIndicator)
    EVT_MENU(ID_INDICATOR_SIZE, CVellinoDoc::OnIndicatorCommand)
    EVT_UPDATE_UI(ID_INDICATOR_SIZE, CVellinoDoc::OnUpdateIndicator)
    EVT_MENU(ID_INDICATOR_POSITION, CVellinoDoc::OnIndicatorCommand)
    EVT_UPDATE_UI(ID_INDICATOR_POSITION, CVellinoDoc::OnUpdateIndicator)
    EVT_MENU(ID_INDICATOR_COLOR, CVellinoDoc::OnIndicatorCommand)
    EVT_UPDATE_UI(ID_INDICATOR_COLOR, CVellinoDoc::OnUpdateIndicator)
    EVT_MENU(ID_INDICATOR_SIDE, CVellinoDoc::OnIndicatorCommand)
    EVT_UPDATE_UI(ID_INDICATOR_SIDE, CVellinoDoc::OnUpdateIndicator)
wxEND_EVENT_TABLE()
// clang-format on
