/*
 * Builds a dialog that turns a data source, a driver or a database file into a connection string.
 * The radio box decides which inputs count: EnableForSource greys out the others and ConnectString
 * ignores them. OnOK uses an empty ConnectString as its test for incomplete input, so the same
 * method both checks and delivers the result. Ask wraps the whole course, from listing the ODBC
 * entries to returning the string.
 */
#include "platform/data/OdbcConnectDialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/data/ConnectionString.h"
#include "platform/data/OdbcCatalog.h"
#include "platform/ui/PromptService.h"

namespace {

// Starting above wxID_HIGHEST keeps these apart from stock ids such as wxID_OK.
enum { ID_SOURCE = wxID_HIGHEST + 1, ID_BROWSE };

wxArrayString Choices(const std::vector<CString>& names) {
    wxArrayString out;
    for (const auto& n : names)
        out.Add(n);
    return out;
}

void AddRow(wxFlexGridSizer* grid, wxWindow* parent, const CString& label, wxWindow* control) {
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
}

}  // namespace

COdbcConnectDialog::COdbcConnectDialog(wxWindow* parent, const std::vector<CString>& dataSources,
                                       const std::vector<CString>& drivers)
    : wxDialog(parent, wxID_ANY, CString::FromUTF8("数据链接属性")) {
    // The order must match the enum Source, because the selected index is compared with its
    // values.
    const wxString sources[] = {CString::FromUTF8("ODBC 数据源"),
                                CString::FromUTF8("ODBC 驱动程序"),
                                CString::FromUTF8("数据库文件")};
    // The controls are children of the dialog, which destroys them; the member pointers own
    // nothing.
    m_source = new wxRadioBox(this, ID_SOURCE, CString::FromUTF8("数据来源"), wxDefaultPosition,
                              wxDefaultSize, 3, sources, 1);
    m_dataSources =
        new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, Choices(dataSources));
    m_drivers = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, Choices(drivers));
    m_properties = new wxTextCtrl(this, wxID_ANY);
    m_file = new wxTextCtrl(this, wxID_ANY);
    auto* browse = new wxButton(this, ID_BROWSE, "...");
    m_user = new wxTextCtrl(this, wxID_ANY);
    m_password = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_PASSWORD);
    // An empty list keeps the selection at wxNOT_FOUND, which ConnectString takes as incomplete.
    if (!dataSources.empty())
        m_dataSources->SetSelection(0);
    if (!drivers.empty())
        m_drivers->SetSelection(0);

    auto* grid = new wxFlexGridSizer(2, 6, 6);
    // The second column, with the inputs, takes the extra width when the dialog grows.
    grid->AddGrowableCol(1);
    AddRow(grid, this, CString::FromUTF8("数据源:"), m_dataSources);
    AddRow(grid, this, CString::FromUTF8("驱动程序:"), m_drivers);
    AddRow(grid, this, CString::FromUTF8("其他属性:"), m_properties);
    // The file field shares its grid cell with the browse button, so it needs a sizer of its own
    // and cannot go through AddRow.
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileRow->Add(m_file, 1, wxEXPAND);
    fileRow->Add(browse, 0, wxLEFT, 4);
    grid->Add(new wxStaticText(this, wxID_ANY, CString::FromUTF8("数据库文件:")), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(fileRow, 1, wxEXPAND);
    AddRow(grid, this, CString::FromUTF8("用户名:"), m_user);
    AddRow(grid, this, CString::FromUTF8("密码:"), m_password);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_source, 0, wxEXPAND | wxALL, 8);
    top->Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(wxEVT_RADIOBOX, &COdbcConnectDialog::OnSourceChanged, this, ID_SOURCE);
    Bind(wxEVT_BUTTON, &COdbcConnectDialog::OnBrowse, this, ID_BROWSE);
    // This handler takes the place of the dialog's own OK handling, so the dialog closes only when
    // OnOK calls EndModal.
    Bind(wxEVT_BUTTON, &COdbcConnectDialog::OnOK, this, wxID_OK);
    // Setting up the radio box sends no event, so the first state is applied by hand.
    EnableForSource();
}

std::optional<CString> COdbcConnectDialog::Ask() {
    // Without a GUI application there is nothing to show, and the caller gets the same answer as
    // on cancel.
    if (!wxTheApp || !wxTheApp->IsGUI())
        return std::nullopt;
    COdbcConnectDialog dialog(nullptr, OdbcDataSources(), OdbcDrivers());
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.ConnectString();
}

// Text in a disabled field is kept, so switching back to a source brings the earlier input back.
void COdbcConnectDialog::EnableForSource() {
    const int source = m_source->GetSelection();
    m_dataSources->Enable(source == SourceDataSource);
    m_drivers->Enable(source == SourceDriver);
    m_properties->Enable(source == SourceDriver);
    m_file->Enable(source == SourceFile);
    m_user->Enable(source != SourceFile);
    m_password->Enable(source != SourceFile);
}

// The ODBC choices collect their parts in out and share the user and password step at the end. The
// file choice returns straight from the switch, so neither is added to it.
CString COdbcConnectDialog::ConnectString() const {
    CString out;
    switch (m_source->GetSelection()) {
        case SourceDataSource:
            if (m_dataSources->GetSelection() == wxNOT_FOUND)
                return CString();
            out = "DSN=" + CConnectionString::QuoteOdbcValue(m_dataSources->GetStringSelection());
            break;
        case SourceDriver: {
            if (m_drivers->GetSelection() == wxNOT_FOUND)
                return CString();
            // With the driver "SQLite3" and the properties "Database=a.db;Timeout=5", the result
            // begins with Driver={SQLite3}, followed by the Database and Timeout pairs.
            out = "Driver={" + m_drivers->GetStringSelection() + "}";
            // Only whole pairs of the further properties are taken, each value quoted anew.
            const CConnectionString properties(m_properties->GetValue());
            for (const auto& [key, value] : properties.Pairs())
                out += ";" + key + "=" + CConnectionString::QuoteOdbcValue(value);
            break;
        }
        default:
            // A path made only of blanks counts as not given.
            if (m_file->GetValue().Strip(wxString::both).empty())
                return CString();
            return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                   CConnectionString::QuoteValue(m_file->GetValue().Strip(wxString::both));
    }
    // An empty user or password is left out altogether rather than sent as an empty value.
    if (!m_user->GetValue().empty())
        out += ";UID=" + CConnectionString::QuoteOdbcValue(m_user->GetValue());
    if (!m_password->GetValue().empty())
        out += ";PWD=" + CConnectionString::QuoteOdbcValue(m_password->GetValue());
    return out;
}

void COdbcConnectDialog::OnSourceChanged(wxCommandEvent&) {
    EnableForSource();
}

void COdbcConnectDialog::OnBrowse(wxCommandEvent&) {
    FileDialogRequest request;
    // The filter is a row of description and pattern pairs, separated by "|" and closed by "||".
    request.filter = CString::FromUTF8(
        "数据库文件 (*.mdb;*.accdb;*.db)|*.mdb;*.accdb;*.db|所有文件 (*.*)|*.*||");
    request.mustExist = true;
    CStringArray paths;
    // A cancelled choice leaves the path already in the field alone.
    if (Prompts().ChooseFiles(request, paths) && !paths.IsEmpty())
        m_file->SetValue(paths[0]);
}

void COdbcConnectDialog::OnOK(wxCommandEvent&) {
    if (ConnectString().empty()) {
        Prompts().MessageBox(CString::FromUTF8("请选择数据源、驱动程序或数据库文件"), GetTitle(),
                             MB_OK | MB_ICONWARNING);
        // Returning without EndModal keeps the dialog open with its input.
        return;
    }
    EndModal(wxID_OK);
}
