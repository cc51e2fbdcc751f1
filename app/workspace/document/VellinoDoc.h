#pragma once
// The card design document: card geometry, both side lists, the database binding, the
// print-mark settings, the card-level encoders and the saved queries.

#include <wx/docview.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/workspace/document/CardObjectStore.h"
#include "app/workspace/document/UndoHistory.h"
#include "common/database/DBInfo.h"
#include "common/database/TableInfo.h"
#include "objects/CardGeometry.h"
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
    // Kept to the zoom range after every change.
    void SetScaleRate(int percent) { m_nScaleRate = ClampZoom(percent); }
    int GetFocusedIndex() const { return m_objects.m_nFocused; }
    void SetFocusedIndex(int index) { m_objects.m_nFocused = index; }

    // The one way objects are made; null for an unknown code or when memory runs out.
    CBaseObject* CreateCardObject(BYTE type, CBaseObject* source, const CPoint* centre);
    void KeepRectInCard(CRect& rect) const { ::KeepRectInCard(rect, m_rcCard); }
    void SetObjectsDrawMode(int mode);
    void RefreshPropertyPane();
    // The end of every edit: the document is marked modified, the undo history takes a
    // snapshot of both sides (not for edits of what a snapshot does not hold: the card's
    // size and the document's settings) and every view shows the change.
    void CommitEdit(bool snapshot = true);
    // The selected design objects of the side shown, without the background and rulers
    // that Select All takes along.
    CPtrArray SelectedDesignObjects() const;
    // The whole document into a compound file; the file changes only when every stream
    // was written, else it stays as it was, the failure is shown and FALSE is returned.
    // The document's own file gives what the document does not hold itself; when that
    // file went away the document is written from memory.
    BOOL SaveDocumentFile(const CString& path);
    // A document whose file was deleted or replaced asks for a path, as an untitled one.
    bool Save() override;
    // The path is asked through the prompt service.
    bool SaveAs() override;
    // Asks through the prompt service whether to save a modified document.
    bool OnSaveModified() override;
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
    // A photo table of the document's own on its connection, for one dynamic image.
    CTableInfo* OwnPhotoTable(const CString& name);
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

    // The card layout and editing commands.
    void OnCardStandard(wxCommandEvent& event);
    void OnUpdateCardStandard(wxUpdateUIEvent& event);
    void OnCustomSize(wxCommandEvent& event);
    void OnUpdateCustomSize(wxUpdateUIEvent& event);
    void OnLayoutLandscape(wxCommandEvent& event);
    void OnUpdateLayoutLandscape(wxUpdateUIEvent& event);
    void OnLayoutPortrait(wxCommandEvent& event);
    void OnUpdateLayoutPortrait(wxUpdateUIEvent& event);
    void OnSwitchSide(wxCommandEvent& event);
    void OnUpdateSide(wxUpdateUIEvent& event);
    void OnNudge(wxCommandEvent& event);
    void OnAlign(wxCommandEvent& event);
    void OnUpdateAlign(wxUpdateUIEvent& event);
    void OnZOrder(wxCommandEvent& event);
    void OnUpdateZOrder(wxUpdateUIEvent& event);
    void OnAlignToGuides(wxCommandEvent& event);
    void OnUpdateAlignToGuides(wxUpdateUIEvent& event);
    void OnEditCopy(wxCommandEvent& event);
    void OnEditCut(wxCommandEvent& event);
    void OnDeleteSelection(wxCommandEvent& event);
    void OnUpdateEditCopy(wxUpdateUIEvent& event);
    void OnEditPaste(wxCommandEvent& event);
    void OnUpdateEditPaste(wxUpdateUIEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnEditUndo(wxCommandEvent& event);
    void OnUpdateEditUndo(wxUpdateUIEvent& event);
    void OnEditRedo(wxCommandEvent& event);
    void OnUpdateEditRedo(wxUpdateUIEvent& event);
    void OnTemplatePasswordToggle(wxCommandEvent& event);
    void OnUpdateTemplatePassword(wxUpdateUIEvent& event);
    void OnTemplatePasswordEdit(wxCommandEvent& event);
    void OnMagnetCommand(wxCommandEvent& event);
    void OnUpdateMagnetCommand(wxUpdateUIEvent& event);
    void OnDropDownButton(wxCommandEvent& event);
    void OnImageMenuButton(wxCommandEvent& event);
    // The check before production: every bound object names a column of its table.
    BOOL CheckDynamicImagesBound();
    // The work modes: card production in a page of its own, then back to the design page.
    void OnCardProduction(wxCommandEvent& event);
    void OnReturnToDesign(wxCommandEvent& event);
    // Why table edit cannot open on the bound table of this many records; empty when it can.
    CString TableEditRefusal(int recordCount) const;
    // The status pane's text for the indicator id; none where the pane is left alone.
    std::optional<CString> IndicatorText(int id) const;
    void OnUpdateIndicator(wxUpdateUIEvent& event);
    // The panes' commands reach a handler that does nothing, so that they stay enabled;
    // the camera and the line switches between them are commands of their own.
    void OnIndicatorCommand(wxCommandEvent&) {}
    // The card rectangle of the dimensions in the orientation: the first dimension is
    // the card's height when it lies landscape.
    CRect OrientedCardRect() const;
    // The card rectangle, backgrounds, rulers and scroll sizes after a size change.
    void RelayoutCard();

    // The document file commands; none runs in production mode.
    void OnFileNew(wxCommandEvent& event);
    void OnFileOpen(wxCommandEvent& event);
    void OnFileSave(wxCommandEvent& event) { OnFileSave(); }
    // TRUE when the document was written.
    BOOL OnFileSave();
    void OnFileSaveAs(wxCommandEvent& event) { SaveAs(); }
    // Empties the document before New and Open; the working database made for it goes.
    void ResetContents();
    // Moves a working database beside the document as title + its extension; FALSE
    // (after its message) ends the save.
    BOOL CopyDatabaseToDocFolder(const CString& folder, const CString& title);
    // A database this program created in the program folder for this untitled document:
    // the only one that a reset deletes.
    void NoteWorkingDatabase();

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
    CString m_strWorkingDb;  // the working database of NoteWorkingDatabase
    CUndoHistory m_undo;

protected:
    bool DoOpenDocument(const wxString& path) override;

private:
    void TakeModel(CVellinoDoc& fresh);
    // Asks where to save; false when cancelled or refused for the program folder.
    bool AskSavePath(CString& path);
    // The document is now the file at the path: title, recent files.
    void TakeSavedPath(const CString& path);
    void SetCardOrientation(BYTE orientation);
    // Asks for the password of a protected file; false ends the open.
    static bool CheckPassword(CVellinoDoc& fresh, int kind);

    // The document's file, locked while the document has it open.
    CFileLock m_lock;

    wxDECLARE_DYNAMIC_CLASS(CVellinoDoc);
    wxDECLARE_EVENT_TABLE();
};

// A card's two dimensions as a document may hold them: what the document reader accepts.
bool IsCardSizeAccepted(int first, int second);

// The message shown when a file cannot be opened as a card document.
CString OpenFailedMessage(const CString& path);
// The message shown when another program has the document open.
CString InUseMessage(const CString& path);
// The message shown when an open left pictures out that its picture budget could not hold.
CString PicturesTooLargeMessage();
