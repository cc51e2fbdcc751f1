#pragma once
// The card production view of a card document.

#include <memory>

#include "app/production/InputList.h"
#include "app/production/RecordCommands.h"
#include "app/production/RecordSources.h"
#include "app/workspace/frame/FramedView.h"

class CVellinoDoc;
class IInputPane;

class CCreateCardView : public CFramedView {
public:
    CCreateCardView();
    ~CCreateCardView() override;

    void OnDraw(wxDC* dc) override;

    // The record sources and inputs of the document, made once when production starts:
    // the sources, the bound inputs, the plain inputs, then the first records loaded.
    void BuildRecordInputs(CVellinoDoc& doc, IInputPane* pane);
    CRecordSources* GetRecordSources() const { return m_pSources.get(); }
    CRecordCommands* GetRecordCommands() const { return m_pCommands.get(); }
    CInputList& GetInputs() { return m_inputs; }

    void OpenDataSources();
    void CloseAllRecordsets();
    int ReopenRecordsets(int readOnly);
    int GetMaxRecordCount() const;
    int GetCurrentRecordIndex() const;

private:
    void OnMoveRecord(wxCommandEvent& event);
    void OnUpdateMoveRecord(wxUpdateUIEvent& event);
    void OnRecordCommand(wxCommandEvent& event);
    void OnUpdateRecordCommand(wxUpdateUIEvent& event);
    void Redraw();

    // Declared before the sources and commands, which refer to it.
    CInputList m_inputs;
    std::unique_ptr<CRecordSources> m_pSources;
    std::unique_ptr<CRecordCommands> m_pCommands;

    wxDECLARE_DYNAMIC_CLASS(CCreateCardView);
    wxDECLARE_EVENT_TABLE();
};
