#pragma once
// The card production view of a card document: the side shown filled with the current
// records, the selection of a bound object, the zoom and the record commands.

#include <wx/weakref.h>

#include <functional>
#include <memory>

#include "app/production/InputList.h"
#include "app/production/ProductionCanvas.h"
#include "app/production/RecordCommands.h"
#include "app/production/RecordSources.h"
#include "app/production/printing/PrintSettings.h"
#include "app/workspace/designview/CardCoordinates.h"
#include "app/workspace/designview/DesignContextMenu.h"
#include "app/workspace/frame/FramedView.h"

class CBaseObject;
class CDC;
class CPrintInfo;
class CPrintJob;
class CVellinoDoc;
class wxFrame;
class IInputPane;

class CCreateCardView : public CFramedView, public ICardScrollView {
public:
    CCreateCardView();
    ~CCreateCardView() override;

    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC* dc) override;
    // Entering production: sources, inputs and their pane groups, the first records, and
    // a new record at once on a table without any.
    void OnInitialUpdate();

    // The record sources and inputs of the document, made once when production starts:
    // the sources, the bound inputs, the pane's button groups, the plain inputs.
    void BuildRecordInputs(CVellinoDoc& doc, IInputPane* pane,
                           const std::function<void(BOOL photoImport)>& addButtonGroups = {});
    CRecordSources* GetRecordSources() const { return m_pSources.get(); }
    CRecordCommands* GetRecordCommands() const { return m_pCommands.get(); }
    CInputList& GetInputs() { return m_inputs; }

    void OpenDataSources();
    void CloseAllRecordsets();
    int ReopenRecordsets(int readOnly);
    int GetMaxRecordCount() const;
    int GetCurrentRecordIndex() const;

    CVellinoDoc* GetDoc() const;
    CProductionCanvas* GetCanvas() const { return m_pCanvas; }
    // The whole card on any context of the client area's size.
    void PaintCard(CDC* dc);
    // The kept picture of the client area brought up to date.
    void PaintCard(CImageDC& picture, CProductionPicture& kept);
    ProductionPaintState GetPaintState() const;
    void UpdateScrollSizes();
    // A click at the client point: the dynamic object under it becomes the selection.
    void SelectAt(CPoint client);
    int GetSelectedIndex() const { return m_nSelected; }
    // A right click at the client point: the selection as for a click, then the photo menu
    // of the selected photo, when it offers one.
    void OnRightClick(CPoint client);
    // The saved-query dialogs changed the document's list: the next save writes it.
    void OnSavedQueriesChanged();

    CRect GetClientRect() const override;
    CSize GetTotalSize() const override;
    CPoint GetScrollPosition() const override;
    void SetScrollSizes(CSize total) override;
    void InvalidateAll() override;

    BOOL m_bShowRulers = TRUE;

    // Printing (CreateCardViewPrinting.cpp): the run's page count, one page, the end of a run.
    BOOL OnPreparePrinting(CPrintInfo* info);
    void OnPrint(CDC* dc, CPrintInfo* info);
    void OnEndPrinting(CDC* dc, CPrintInfo* info);
    void OnPrintPreview();
    // The job of the print settings as they stand; a preview writes no marks.
    CPrintJob MakePrintJob(BOOL preview) const;
    int GetCurrentIndexOfObject(const CBaseObject* object) const;
    void OnPrintCommand(int id);
    // The print side mode, lamination, lines and batch flag of this production view.
    SPrintSettings m_print;
    int m_bReloadOnDraw = 0;

private:
    void BindPrintCommands();
    void OnPrintCommandEvent(wxCommandEvent& event) { OnPrintCommand(event.GetId()); }
    void OnUpdatePrintCommand(wxUpdateUIEvent& event);
    void OnPreviewClose(wxCommandEvent& event);
    void MoveSourcesToCurrent();
    void ReloadCurrentRecords();
    void RunPrint();
    void EndPreview();
    void OnMoveRecord(wxCommandEvent& event);
    void OnUpdateMoveRecord(wxUpdateUIEvent& event);
    void OnRecordCommand(wxCommandEvent& event);
    void OnUpdateRecordCommand(wxUpdateUIEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnUpdateZoomIn(wxUpdateUIEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnUpdateZoomOut(wxUpdateUIEvent& event);
    void OnShowRulers(wxCommandEvent& event);
    void OnUpdateShowRulers(wxUpdateUIEvent& event);
    void SetZoom(int zoom);

    int m_nSelected = -1;
    // The object menu, whose picture pop-up is the photo menu.
    CObjectMenu m_menuPicture;
    // Follows the canvas: the frame may destroy it before or after the view closes.
    wxWeakRef<CProductionCanvas> m_pCanvas;
    // Declared before the sources and commands, which refer to it.
    CInputList m_inputs;
    std::unique_ptr<CRecordSources> m_pSources;
    std::unique_ptr<CRecordCommands> m_pCommands;
    wxWeakRef<wxFrame> m_pPreviewFrame;

    wxDECLARE_DYNAMIC_CLASS(CCreateCardView);
    wxDECLARE_EVENT_TABLE();
};
