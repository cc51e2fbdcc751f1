#pragma once
// The custom card size dialog, and the card-size service that shows it.

#include "app/workspace/document/LayoutServices.h"
#include "common/DialogEx.h"

class wxTextCtrl;

// A dimension as the dialog reads it back: a signed integer, 0 for text that is none.
int ParseCardDimension(const CString& text);

class CDlgSize : public CDialogEx {
public:
    explicit CDlgSize(wxWindow* parent);

    wxTextCtrl* FirstEdit() const { return m_first; }
    wxTextCtrl* SecondEdit() const { return m_second; }

    int m_nCardWidth = 0;   // the card's first dimension, edit 4216
    int m_nCardHeight = 0;  // the second dimension, edit 4217

protected:
    BOOL OnInitDialog() override;

private:
    void OnOK(wxCommandEvent& event);

    wxTextCtrl* m_first;
    wxTextCtrl* m_second;
};

// Asks through CDlgSize, without owner.
class CDlgSizePrompt : public ICardSizeDialog {
public:
    bool AskCardSize(int& first, int& second) override;
};
