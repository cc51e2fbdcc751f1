/*
 * Lays out the image field binding page and connects its controls to CImageFieldBinding, which
 * holds the rules and the state. Mode, table and field changes go to the logic at once, while the
 * folder, the format and the photo check box are read only at apply. After a mode or table change,
 * a load or a successful apply, ShowState copies the logic's state back into the controls.
 * SetObject must hand over the object before the load, which reads it from the protocol.
 */
#include "app/properties/ImageFieldPro.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/properties/DocumentEditSink.h"
#include "app/properties/FieldListBox.h"
#include "app/properties/PageControlIds.h"
#include "app/res/Resource.h"
#include "app/workspace/document/VellinoDoc.h"
#include "common/WindowHelpers.h"
#include "objects/DynamicImage.h"

namespace {

// In the order of EMode, because the selection index is used as the mode.
constexpr const char* kModes[] = {"数据库存储", "按完整路径", "按文件命名", "独立表存储"};

wxString Label(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

}  // namespace

CImageFieldPro::CImageFieldPro(wxWindow* parent) : CDialogProEx(parent, IDD_IMAGE_FIELD_PAGE) {
    // The document keeps the table for as long as an image may point at it.
    m_logic.m_ownPhotoTable = [](CDynamicImage& image, const CString& name) -> CTableInfo* {
        // Without a document the image gets no table, and Bind stores null.
        CVellinoDoc* doc = CDocumentEditSink::DocumentOf(&image);
        return doc ? doc->OwnPhotoTable(name) : nullptr;
    };
    CreateControls();
}

void CImageFieldPro::CreateControls() {
    auto* grid = new wxFlexGridSizer(2, 4, 6);
    grid->AddGrowableCol(1);
    // Each call fills one grid line: the label in the first column, the control in the growing
    // second one.
    const auto row = [&](const char* label, wxWindow* control) {
        grid->Add(new wxStaticText(this, wxID_ANY, Label(label)), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 1, wxEXPAND);
    };
    m_pMode = new wxChoice(this, IDC_PHOTO_MODE);
    for (const char* mode : kModes)
        m_pMode->Append(Label(mode));
    m_pMode->SetSelection(0);
    row("数据来源：", m_pMode);
    m_pTable = new wxChoice(this, IDC_PHOTO_TABLE);
    m_pTable->Disable();
    row("独立表名：", m_pTable);
    m_pField = new CFieldListBox(this, IDC_IMAGE_FIELD_LIST, m_logic.m_fields);
    row("连接字段：", m_pField);
    m_pIdPhoto = new wxCheckBox(this, IDC_ID_CARD_PHOTO, Label("二代证照片"));
    // An empty first cell keeps the check box in the second column.
    grid->AddSpacer(0);
    grid->Add(m_pIdPhoto);
    auto* folder = new wxBoxSizer(wxHORIZONTAL);
    m_pFolder = new wxTextCtrl(this, IDC_PHOTO_FOLDER);
    m_pBrowse = new wxButton(this, IDC_PHOTO_FOLDER_BROWSE, "...", wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT);
    folder->Add(m_pFolder, 1, wxEXPAND);
    folder->Add(m_pBrowse);
    grid->Add(new wxStaticText(this, wxID_ANY, Label("图像路径：")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(folder, 1, wxEXPAND);
    m_pFormat = new wxChoice(this, IDC_PHOTO_FORMAT);
    // The logic uses the index in this list as m_nFormat, so both must come from Formats().
    for (const CString& format : CImageFieldBinding::Formats())
        m_pFormat->Append(format);
    m_pFormat->SetSelection(0);
    row("图像格式：", m_pFormat);
    m_pHint = new wxTextCtrl(this, IDC_PHOTO_HINT, wxEmptyString, wxDefaultPosition, wxSize(-1, 50),
                             wxTE_MULTILINE | wxTE_READONLY);
    row("连接提示：", m_pHint);
    m_pApply = new wxButton(this, IDC_IMAGE_FIELD_APPLY, Label("确认连接设置"));

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, 6);
    outer->Add(m_pApply, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizerAndFit(outer);
    // The field box filled itself from the same list when it was constructed, so only the other
    // controls are set here.
    ShowState(false);

    m_pMode->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_logic.OnModeChange(m_pMode->GetSelection());
        ShowState(true);
    });
    m_pTable->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_logic.OnTableChange(m_pTable->GetStringSelection());
        ShowState(true);
    });
    // These do not call ShowState: the box already shows what the operator did, and refilling it
    // would disturb the typing.
    m_pField->m_onSelected = [this](int index) { m_logic.OnFieldSelected(index); };
    m_pField->m_onText = [this](const CString& text) { m_logic.OnFieldText(text); };
    m_pBrowse->Bind(wxEVT_BUTTON, &CImageFieldPro::OnBrowse, this);
    m_pApply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
}

void CImageFieldPro::SetObject(CBaseObject* object) {
    m_logic.Protocol().SetObject(object);
    LoadFromObject();
}

void CImageFieldPro::LoadFromObject() {
    m_logic.LoadFromObject();
    m_pTable->Clear();
    for (const CString& table : m_logic.m_tables)
        m_pTable->Append(table);
    // A name not in the list, such as that of the bound table, which the logic leaves out, selects
    // nothing.
    m_pTable->SetStringSelection(m_logic.m_strPhotoTable);
    m_pFolder->ChangeValue(m_logic.m_strFolder);
    m_pIdPhoto->SetValue(m_logic.m_bIdPhoto != 0);
    m_pMode->SetSelection(m_logic.m_nMode);
    m_pFormat->SetSelection(m_logic.m_nFormat);
    ShowState(true);
}

void CImageFieldPro::ShowState(bool fields) {
    m_pTable->Enable(m_logic.m_bTableListEnabled);
    m_pFolder->Enable(m_logic.m_bFolderEnabled);
    m_pBrowse->Enable(m_logic.m_bFolderEnabled);
    m_pFormat->Enable(m_logic.m_bFolderEnabled);
    m_pHint->ChangeValue(m_logic.Hint());
    if (fields)
        m_pField->ShowList(m_logic.m_fields, true);
}

void CImageFieldPro::OnBrowse(wxCommandEvent&) {
    CString folder;
    // A cancelled chooser leaves the folder as it was.
    if (SelFolder(folder, Label("选择图像文件")) && !folder.empty())
        m_pFolder->ChangeValue(folder);
}

void CImageFieldPro::OnOK() {
    // The text goes along as shown, but whether it is an existing column comes from the picks and
    // typing the logic has already recorded.
    if (!m_logic.Apply(m_pField->GetValue(), m_pMode->GetSelection(), m_pFolder->GetValue(),
                       m_pFormat->GetSelection(), m_pIdPhoto->GetValue())) {
        m_pField->SetFocus();
        m_pField->SelectAll();
        return;
    }
    ShowState(true);
}
