/*
 * Builds the text appearance page and connects its controls to the rules in m_logic. SetObject
 * fills the controls from a loaded state, and each handler passes one control's new value back to
 * the logic. Loading must not look like an edit, so it uses calls that send no event, such as
 * ChangeValue and SetColorQuiet. The spacing slider and spin box show one value, and the handler
 * of each updates the other.
 */
#include "app/properties/DynamicTextProDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/fontenum.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/properties/ColorPicker.h"
#include "app/properties/PageControlIds.h"
#include "app/res/Resource.h"
#include "common/FontSizes.h"
#include "objects/BaseObject.h"
#include "platform/core/LogFontFaceName.h"
#include "platform/ui/PromptService.h"

namespace {

// The upper limit of both the slider and the spin box, which must share it to mirror each other.
constexpr int kSpacingRange = 50;
// The position of a name is the item number the logic receives, so these lists must keep the order
// of its style and angle tables.
const char* const kStyleNames[] = {"常规", "粗体", "斜体", "粗斜体"};
const char* const kRotationNames[] = {"无旋转", "旋转90度", "旋转180度", "旋转270度"};
const char* const kAlignNames[] = {"居左", "居中", "居右"};
constexpr int kAlignIds[] = {IDC_ALIGN_LEFT, IDC_ALIGN_CENTRE, IDC_ALIGN_RIGHT};

// Spaces at both ends are ignored, and text that is not wholly a number counts as 0: " 12 " gives
// 12, while "12a" and an empty box give 0.
int TextAsInt(const wxTextCtrl* box) {
    long value = 0;
    return box->GetValue().Trim().Trim(false).ToLong(&value) ? static_cast<int>(value) : 0;
}

wxString Label(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

}  // namespace

CDynamicTextProDlg::CDynamicTextProDlg(wxWindow* parent)
    : CDialogProEx(parent, IDD_TEXT_APPEARANCE_PAGE) {
    CreateControls();
}

// The handlers are bound last, after the lists are filled and the first selections made, so that
// building the page writes nothing into an object.
void CDynamicTextProDlg::CreateControls() {
    auto* grid = new wxFlexGridSizer(2, 4, 6);
    grid->AddGrowableCol(1);
    const auto row = [&](const char* label, wxWindow* control) {
        grid->Add(new wxStaticText(this, wxID_ANY, Label(label)), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 1, wxEXPAND);
    };
    m_pFace = new wxChoice(this, IDC_FONT_FACE);
    row("字体：", m_pFace);
    m_pSize = new wxComboBox(this, IDC_FONT_SIZE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             0, nullptr, wxCB_DROPDOWN);
    ConstructFont(m_pSize);
    row("字体大小：", m_pSize);
    m_pStyle = new wxChoice(this, IDC_FONT_STYLE);
    for (const char* name : kStyleNames)
        m_pStyle->Append(Label(name));
    m_pStyle->SetSelection(0);
    row("字形：", m_pStyle);
    m_pColor = new CColorPicker(this, IDC_TEXT_COLOR);
    row("字形颜色：", m_pColor);
    m_pRotation = new wxChoice(this, IDC_ROTATION);
    for (const char* name : kRotationNames)
        m_pRotation->Append(Label(name));
    m_pRotation->SetSelection(0);
    row("旋转设置：", m_pRotation);

    auto* align = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 3; ++i) {
        // Only the first button carries wxRB_GROUP; the two after it join its group, so that one
        // at a time is on.
        m_pAlign[i] = new wxRadioButton(this, kAlignIds[i], Label(kAlignNames[i]),
                                        wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        align->Add(m_pAlign[i], 0, wxRIGHT, 6);
    }
    grid->Add(new wxStaticText(this, wxID_ANY, Label("框内对齐：")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(align);

    m_pSpacing = new wxCheckBox(this, IDC_SPACING, Label("文本间距"));
    m_pSpacingSlider = new wxSlider(this, IDC_SPACING_SLIDER, 0, 0, kSpacingRange);
    grid->Add(m_pSpacing, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pSpacingSlider, 1, wxEXPAND);
    m_pSpacingSpin = new wxSpinCtrl(this, IDC_SPACING_SPIN, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, wxSP_ARROW_KEYS, 0, kSpacingRange, 0);
    row("间距：", m_pSpacingSpin);

    m_pWrap = new wxCheckBox(this, IDC_WRAP, Label("换行"));
    m_pCharsPerLine = new wxTextCtrl(this, IDC_CHARS_PER_LINE);
    grid->Add(m_pWrap, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pCharsPerLine, 1, wxEXPAND);
    m_pSpace = new wxCheckBox(this, IDC_SPACE, Label("空格"));
    m_pSpaceCount = new wxTextCtrl(this, IDC_SPACE_COUNT);
    grid->Add(m_pSpace, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pSpaceCount, 1, wxEXPAND);
    m_pFontButton = new wxButton(this, IDC_FONT_BUTTON, Label("字体"));
    m_pFontHeight = new wxTextCtrl(this, IDC_FONT_HEIGHT, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxTE_READONLY);
    grid->Add(m_pFontButton, 0, wxEXPAND);
    grid->Add(m_pFontHeight, 1, wxEXPAND);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, 6);
    SetSizerAndFit(outer);
    FillFaces();
    // Matches the spacing check box, which starts unticked.
    EnableSpacing(false);

    m_pFace->Bind(wxEVT_CHOICE, &CDynamicTextProDlg::OnFace, this);
    m_pSize->Bind(wxEVT_COMBOBOX, &CDynamicTextProDlg::OnSize, this);
    m_pStyle->Bind(wxEVT_CHOICE,
                   [this](wxCommandEvent&) { m_logic.SetStyle(m_pStyle->GetSelection()); });
    // The picker sends its click through the event queue after storing the colour, so the new one
    // is read back from it here.
    m_pColor->Bind(wxEVT_BUTTON,
                   [this](wxCommandEvent&) { m_logic.SetColor(m_pColor->GetColor()); });
    m_pRotation->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_logic.SetRotation(m_pRotation->GetSelection());
    });
    for (wxRadioButton* radio : m_pAlign)
        radio->Bind(wxEVT_RADIOBUTTON, &CDynamicTextProDlg::OnAlign, this);
    // Ticking this box only enables or disables the two spacing controls; the spacing of the
    // objects stays as it is.
    m_pSpacing->Bind(wxEVT_CHECKBOX,
                     [this](wxCommandEvent&) { EnableSpacing(m_pSpacing->IsChecked()); });
    // A drag changes nothing until the thumb is let go, which ends the move.
    m_pSpacingSlider->Bind(wxEVT_SCROLL_CHANGED, &CDynamicTextProDlg::OnSlider, this);
    // Setting the slider from code sends no scroll event, so the two controls do not call each
    // other in a circle.
    m_pSpacingSpin->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) {
        m_pSpacingSlider->SetValue(m_pSpacingSpin->GetValue());
        m_logic.SetCharExtra(m_pSpacingSpin->GetValue());
    });
    m_pWrap->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // Wrapping and rotation exclude each other on the page: ticking the box disables the
        // rotation list, and clearing it enables the list again.
        m_pRotation->Enable(m_logic.SetWrap(m_pWrap->IsChecked()));
    });
    // Runs at every keystroke: typing 12 writes 1 and then 12, and an emptied box writes 0.
    m_pCharsPerLine->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        m_logic.SetCharsPerLine(TextAsInt(m_pCharsPerLine));
    });
    m_pSpace->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_logic.SetSpace(m_pSpace->IsChecked(), TextAsInt(m_pSpaceCount));
    });
    m_pFontButton->Bind(wxEVT_BUTTON, &CDynamicTextProDlg::OnFontButton, this);
}

void CDynamicTextProDlg::FillFaces() {
    wxArrayString faces = wxFontEnumerator::GetFacenames();
    faces.Sort();
    // A face whose name does not fit the document's font record could not be stored.
    for (const wxString& face : faces) {
        if (FaceNameFits(face))
            m_pFace->Append(face);
    }
    // Without Arial the first face is selected; an empty list is left without a selection.
    if (!m_pFace->SetStringSelection("Arial") && m_pFace->GetCount() > 0)
        m_pFace->SetSelection(0);
}

void CDynamicTextProDlg::EnableSpacing(bool on) {
    m_pSpacingSlider->Enable(on);
    m_pSpacingSpin->Enable(on);
}

// When Load refuses the object, the controls keep what they showed before. Items of -1 likewise
// leave their control alone.
void CDynamicTextProDlg::SetObject(CBaseObject* object) {
    TextPageState state;
    if (!m_logic.Load(object, state))
        return;
    // Quietly: loading must not write the first object's colour into the selection.
    m_pColor->SetColorQuiet(state.color);
    if (state.alignItem >= 0)
        m_pAlign[state.alignItem]->SetValue(true);
    // A height found in the size list selects its entry; for any other the point size is put in as
    // text, and ChangeValue sends no event for it.
    if (state.sizeItem >= 0)
        m_pSize->SetSelection(state.sizeItem);
    else
        m_pSize->ChangeValue(state.sizeText);
    if (state.styleItem >= 0)
        m_pStyle->SetSelection(state.styleItem);
    // A document may name a face that fontconfig only maps: it is offered as it stands.
    if (!m_pFace->SetStringSelection(state.face) && !state.face.empty())
        m_pFace->SetSelection(m_pFace->Append(state.face));
    // The slider is kept within its range: a spacing of 80 puts the thumb at 50, and a negative
    // one at 0.
    m_pSpacingSlider->SetValue(std::clamp(state.charExtra, 0, kSpacingRange));
    m_pSpacingSpin->SetValue(state.charExtra);
    m_pWrap->SetValue(state.wrap);
    // With wrapping off, the box keeps its earlier text; the space count below follows the same
    // rule.
    if (state.wrap)
        m_pCharsPerLine->ChangeValue(wxString::Format("%d", state.charsPerLine));
    m_pSpace->SetValue(state.space);
    if (state.space)
        m_pSpaceCount->ChangeValue(wxString::Format("%d", state.spaceCount));
    if (state.rotationItem >= 0)
        m_pRotation->SetSelection(state.rotationItem);
    m_pFontButton->SetLabel(state.fontButton);
    m_pFontHeight->ChangeValue(wxString::Format("%d", state.fontHeight));
}

void CDynamicTextProDlg::OnFace(wxCommandEvent&) {
    const wxString face = m_pFace->GetStringSelection();
    if (face.empty())
        return;
    m_logic.SetFace(face);
}

void CDynamicTextProDlg::OnSize(wxCommandEvent&) {
    // Negative when the text in the box is no entry of the list, and then there is no height to
    // apply.
    const int item = m_pSize->GetSelection();
    if (item < 0)
        return;
    m_logic.SetSizeHeight(FontSizeItemHeight(m_pSize, static_cast<unsigned int>(item)));
}

void CDynamicTextProDlg::OnAlign(wxCommandEvent& event) {
    for (int i = 0; i < 3; ++i) {
        // Only the button that is now on writes, and its index is the alignment value: 0 left, 1
        // centre, 2 right.
        if (event.GetId() == kAlignIds[i] && m_pAlign[i]->GetValue())
            m_logic.SetAlign(i);
    }
}

void CDynamicTextProDlg::OnSlider(wxScrollEvent&) {
    // The spin box is set from code, which raises no spin event, so the spacing is written once,
    // by the next line.
    m_pSpacingSpin->SetValue(m_pSpacingSlider->GetValue());
    m_logic.SetCharExtra(m_pSpacingSlider->GetValue());
}

void CDynamicTextProDlg::OnFontButton(wxCommandEvent&) {
    CBaseObject* shown = m_logic.Protocol().ShownOfKind();
    if (!shown)
        return;
    // The dialog works on copies, so cancelling it leaves the object untouched.
    LOGFONTA font = shown->m_logFont;
    COLORREF colour = shown->m_crColor;
    if (!Prompts().ChooseFont(font, colour))
        return;
    m_logic.SetFont(font);
    const CString face = GetLogFontFaceName(font);
    // A font without a face name leaves the button's label as it was.
    if (!face.empty())
        m_pFontButton->SetLabel(face);
    // Read back from the object and not from the dialog's font, so the box shows the height that
    // SetFont left there.
    m_pFontHeight->ChangeValue(wxString::Format("%d", shown->m_logFont.lfHeight));
}
