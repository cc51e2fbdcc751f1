#pragma once
// Our stand-in for the OLE DB data link dialog: a data source or a driver that unixODBC
// knows, or a SQLite database file, with user and password; it gives a connection string.

#include <wx/dialog.h>

#include <optional>

#include "platform/core/CString.h"

class wxChoice;
class wxRadioBox;
class wxTextCtrl;

class COdbcConnectDialog : public wxDialog {
public:
    enum Source { SourceDataSource = 0, SourceDriver = 1, SourceFile = 2 };

    COdbcConnectDialog(wxWindow* parent, const std::vector<CString>& dataSources,
                       const std::vector<CString>& drivers);

    // Shows the dialog with what unixODBC knows; none when it is cancelled or no
    // window can be shown.
    static std::optional<CString> Ask();

    // The connection string of the choices made; empty while they are incomplete.
    CString ConnectString() const;

    // Handlers, public so that tests drive the dialog as a user would.
    void OnSourceChanged(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxRadioBox* m_source;
    wxChoice* m_dataSources;
    wxChoice* m_drivers;
    wxTextCtrl* m_properties;  // further driver properties: "Server=...;Database=..."
    wxTextCtrl* m_file;
    wxTextCtrl* m_user;
    wxTextCtrl* m_password;

private:
    void EnableForSource();
};
