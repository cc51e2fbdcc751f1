/*
 * Puts the colour correction rules behind five sliders and a painted preview. Values go from the
 * sliders to the logic when a move ends, and from the logic to the sliders after a load or a
 * restore; the picture itself stays in the logic and is fetched at each paint. Whatever changes
 * the logic's picture must therefore also refresh the preview panel, or the old image stays on
 * screen.
 */
#include "app/properties/StaticColorPropertyDlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "app/properties/PageControlIds.h"
#include "app/res/Resource.h"
#include "common/imaging/ImageOper.h"
#include "platform/gdi/WxDC.h"

CStaticColorPropertyDlg::CStaticColorPropertyDlg(wxWindow* parent)
    : CDialogProEx(parent, IDD_COLOR_CORRECTION_PAGE) {
    auto* grid = new wxFlexGridSizer(2, 4, 6);
    grid->AddGrowableCol(1);
    // Builds one labelled row and returns its slider. The start position is the middle of the
    // range, 100 for 0 to 200 and 127 for 0 to 255, and stands until ShowValues sets the real
    // values.
    const auto slider = [&](int id, const char* label, int low, int high) {
        auto* s = new wxSlider(this, id, (low + high) / 2, low, high);
        grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(label)), 0,
                  wxALIGN_CENTER_VERTICAL);
        grid->Add(s, 1, wxEXPAND);
        // Only the end of a move (the thumb let go) recomputes the preview.
        s->Bind(wxEVT_SCROLL_CHANGED, &CStaticColorPropertyDlg::OnSliderEnd, this);
        return s;
    };
    m_pBrightness = slider(IDC_BRIGHTNESS_SLIDER, "亮度：", 0, 200);
    m_pContrast = slider(IDC_CONTRAST_SLIDER, "对比度：", 0, 200);
    m_pRed = slider(IDC_RED_SLIDER, "红色调：", 0, 255);
    m_pGreen = slider(IDC_GREEN_SLIDER, "绿色调：", 0, 255);
    m_pBlue = slider(IDC_BLUE_SLIDER, "蓝色调：", 0, 255);
    m_pPreview =
        new wxPanel(this, IDC_PREVIEW, wxDefaultPosition, wxSize(160, 120), wxBORDER_SUNKEN);
    m_pApply = new wxButton(this, IDC_APPLY_CORRECTION, wxString::FromUTF8("确认调色应用"));
    m_pRestore = new wxButton(this, IDC_RESTORE_COLORS, wxString::FromUTF8("恢复原色"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_pApply, 1, wxRIGHT, 4);
    buttons->Add(m_pRestore, 1);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 6);
    sizer->Add(m_pPreview, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(sizer);

    // The event belongs to the panel while the handler is the dialog's, which is why the paint DC
    // is made for m_pPreview and not for this.
    m_pPreview->Bind(wxEVT_PAINT, &CStaticColorPropertyDlg::OnPaintPreview, this);
    m_pApply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_logic.Apply(); });
    // The logic is reset first because ShowValues reads its values back into the sliders.
    m_pRestore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_logic.Restore();
        ShowValues();
        m_pPreview->Refresh();
    });
}

void CStaticColorPropertyDlg::ShowValues() {
    const ColorCorrection& v = m_logic.Values();
    m_pBrightness->SetValue(v.brightness);
    m_pContrast->SetValue(v.contrast);
    m_pRed->SetValue(v.red);
    m_pGreen->SetValue(v.green);
    m_pBlue->SetValue(v.blue);
}

void CStaticColorPropertyDlg::SetObject(CBaseObject* object) {
    // For an object of another kind the sliders and the preview stay as they were.
    if (!m_logic.Load(object))
        return;
    ShowValues();
    m_pPreview->Refresh();
}

void CStaticColorPropertyDlg::OnSliderEnd(wxScrollEvent&) {
    // The order is that of ColorCorrection's fields, not of the rows on screen. All five are int,
    // so a swapped pair would still compile.
    m_logic.SetCorrection({m_pRed->GetValue(), m_pGreen->GetValue(), m_pBlue->GetValue(),
                           m_pBrightness->GetValue(), m_pContrast->GetValue()});
    m_pPreview->Refresh();
}

void CStaticColorPropertyDlg::OnPaintPreview(wxPaintEvent&) {
    // The paint DC has to exist even when nothing is drawn, since wx needs it in every paint
    // handler to mark the area as painted.
    wxPaintDC paint(m_pPreview);
    const CImageOper* picture = m_logic.Preview();
    if (!picture || !picture->m_hBitmap)
        return;
    const wxSize area = m_pPreview->GetClientSize();
    // Worked out at each paint from the panel's current size, so the picture follows a resized
    // page.
    const CRect at = FitPreview(CSize(area.x, area.y), picture->GetSize());
    CWxDC dc(paint);
    auto& shown = const_cast<CImageOper&>(*picture);
    // A picture with a colour key is drawn through its low and high key colours, as the card's own
    // settings ask.
    if (m_logic.m_bColorKey)
        shown.DrawTrans(&dc, m_logic.m_crKeyLow, m_logic.m_crKeyHigh, &at, nullptr, 0, 0);
    else
        shown.Draw(&dc, at, TRUE, 0);
}
