#pragma once
// The card design document: card geometry, both side lists, the database binding, the
// print-mark settings, the card-level encoders and the saved queries.

#include <wx/docview.h>

#include <memory>
#include <vector>

#include "app/workspace/document/CardObjectStore.h"
#include "app/workspace/document/UndoHistory.h"
#include "common/database/DBInfo.h"
#include "common/database/TableInfo.h"
#include "objects/ICCard.h"
#include "objects/Magnet.h"
#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Rect.h"
#include "platform/storage/FileLock.h"

class CBaseObject;
class CChildFrame;
class CVellinoView;
class IObjectView;

class CVellinoDoc : public wxDocument {
public:
    CVellinoDoc();
    ~CVellinoDoc() override;

    bool OnNewDocument() override;

    CPtrArray* GetCurrentSideObjects() { return m_objects.m_pCurrent; }
    CPtrArray* GetSelection() { return &m_objects.m_selection; }
    CPtrArray* GetFrontObjects() { return &m_objects.m_front; }
    CPtrArray* GetBackObjects() { return &m_objects.m_back; }
    CPtrArray* GetCopiedObjects() { return &m_objects.m_copied; }
    void GetAllObjects(CPtrArray& out) const;
    int GetScaleRate() const { return m_nScaleRate; }
    void SetScaleRate(int percent) { m_nScaleRate = percent; }
    int GetFocusedIndex() const { return m_objects.m_nFocused; }
    void SetFocusedIndex(int index) { m_objects.m_nFocused = index; }

    // The one way objects are made; null for an unknown code or when memory runs out.
    CBaseObject* CreateCardObject(BYTE type, CBaseObject* source, const CPoint* centre);
    void KeepRectInCard(CRect& rect) const { ::KeepRectInCard(rect, m_rcCard); }
    void SetObjectsDrawMode(int mode);
    void RefreshPropertyPane();
    // The whole document into a compound file; the file changes only when every stream
    // was written, else it stays as it was, the failure is shown and FALSE is returned.
    // The document's own file gives what the document does not hold itself; when that
    // file went away the document is written from memory.
    BOOL SaveDocumentFile(const CString& path);
    // A document whose file was deleted or replaced asks for a path, as an untitled one.
    bool Save() override;
    // The path is asked through the prompt service.
    bool SaveAs() override;
    bool OnSaveDocument(const wxString& path) override;
    // Reads a document file into a fresh model and takes it only when the whole file was
    // read; FALSE (after its message) leaves this document as it was.
    BOOL ReadDocumentFile(const CString& path);
    // Connects the bound database, retrying with the data source beside the document,
    // and opens the bound table; without a database the document still opens and keeps
    // the stored binding.
    void ReconnectDatabase(const CString& path, const CString& relativeDbPath,
                           const CString& boundTable);
    // Every dynamic image with a photo table of its own and none open gets that table on
    // the document's connection.
    void OpenOwnPhotoTables();
    // The saved-query dialogs changed m_savedQueries: the document has changes to save.
    void OnSavedQueriesChanged() { Modify(true); }
    // Takes both sides of a restored snapshot, keeping this document's rulers.
    void TakeSides(CVellinoDoc& fresh, BOOL frontCurrent);
    // The design view as the parent the objects draw in; null without one.
    IObjectView* DesignParent() const;

    // The database binding commands and their update marks; none marks the document
    // modified (the binding is saved with the document, the rest is not stored).
    void OnImportAppend(wxCommandEvent& event);
    void OnUpdateImportAppend(wxUpdateUIEvent& event);
    void OnImportOverwrite(wxCommandEvent& event);
    void OnUpdateImportOverwrite(wxUpdateUIEvent& event);
    void OnNewDbAccess2003(wxCommandEvent& event);
    void OnUpdateNewDbAccess2003(wxUpdateUIEvent& event);
    void OnNewDbAccess2007(wxCommandEvent& event);
    void OnUpdateNewDbAccess2007(wxUpdateUIEvent& event);
    void OnCreateDatabase(wxCommandEvent& event);
    void OnConnectAccess2003(wxCommandEvent& event);
    void OnConnectAccess2007(wxCommandEvent& event);
    void OnConnectExcel2003(wxCommandEvent& event);
    void OnConnectExcel2007(wxCommandEvent& event);
    void OnConnectOdbc(wxCommandEvent& event);
    void OnConnectSqlServer(wxCommandEvent& event);
    // Table design (ID_TABLE_DESIGN) and the bound table (ID_SELECT_BOUND_TABLE).
    void OnDatabaseCommand(UINT id);
    void OnDatabaseCommand(wxCommandEvent& event) { OnDatabaseCommand(event.GetId()); }
    void OnTogglePrintFlag(wxCommandEvent& event);
    void OnUpdatePrintFlag(wxUpdateUIEvent& event);
    // Reads "printflag.ini" and opens the mark table it names.
    void ReadPrintFlagSettings();

    CString m_strFlagTable;
    CString m_strFlagField;
    CString m_strFlagKeyField;
    CString m_strFlagKeyType;
    CString m_strFlagTimeField;
    int m_nFlagValue = 1;
    CTableInfo m_flagTable;
    float m_fUnitsPerMm = 10.0f;
    int m_nScaleRate;  // view zoom in percent
    BOOL m_bLoading = FALSE;
    CDBInfo m_dbInfo;
    CString m_strConnect;
    CString m_strDbPath;
    CTableInfo m_boundTable;
    CTableInfo m_photoTable;
    CRect m_rcCard;
    int m_nCardWidth = 0;
    int m_nCardHeight = 0;
    BYTE m_byOrientation = 1;
    CString m_strStandard;
    CChildFrame* m_pProductionFrame = nullptr;
    CChildFrame* m_pDesignFrame = nullptr;
    CChildFrame* m_pTableEditFrame = nullptr;
    BYTE m_byReservedA = 0;
    BYTE m_byReservedB = 0;
    float m_fVersion = 3.1f;
    CMagnet m_magnet;
    CICCard m_icCard;
    BOOL m_bFrontSide = 1;
    CVellinoView* m_pDesignView = nullptr;
    // Kept as long as an object that may point at one of them (an undo hands the tables of
    // the objects it replaces over with them): declared before the store so that it is
    // destroyed after it.
    std::vector<std::unique_ptr<CTableInfo>> m_ownPhotoTables;
    CCardObjectStore m_objects;
    BOOL m_bPassword = FALSE;
    CString m_strPassword;
    int m_nSnapshotCounter = 0;
    int m_nNewDbFormat = 1;
    CStringArray m_savedQueries;
    BOOL m_bSaveOk = FALSE;
    BOOL m_bSaveAs = FALSE;
    int m_nImportMode = 0;
    CUndoHistory m_undo;

protected:
    bool DoOpenDocument(const wxString& path) override;

private:
    void TakeModel(CVellinoDoc& fresh);
    // Asks for the password of a protected file; false ends the open.
    static bool CheckPassword(CVellinoDoc& fresh, int kind);

    // The document's file, locked while the document has it open.
    CFileLock m_lock;

    wxDECLARE_DYNAMIC_CLASS(CVellinoDoc);
    wxDECLARE_EVENT_TABLE();
};

// The message shown when a file cannot be opened as a card document.
CString OpenFailedMessage(const CString& path);
// The message shown when another program has the document open.
CString InUseMessage(const CString& path);
// The message shown when an open left pictures out that its picture budget could not hold.
CString PicturesTooLargeMessage();
