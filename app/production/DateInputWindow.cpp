/*
 * Edits an OLE date that may be absent, using a check box and either a date or a time picker.
 * ShowDate puts a value into the controls; a change by the user runs through OnChanged, which
 * reads the controls with Shown and passes the result to m_changed. SetTimeMode has to come before
 * the first value, because only the visible picker receives it.
 */
#include "app/production/DateInputWindow.h"

#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/sizer.h>
#include <wx/timectrl.h>

#include <cmath>

#include "platform/data/OleDate.h"

namespace {

wxDateTime ToDateTime(double oleDate) {
    const DateParts p = OleDateToParts(oleDate);
    // wxDateTime counts months from zero, so March, month 3, is passed as 2; DayOf adds the one
    // back.
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(p.day),
                      static_cast<wxDateTime::Month>(p.month - 1), p.year,
                      static_cast<wxDateTime::wxDateTime_t>(p.hour),
                      static_cast<wxDateTime::wxDateTime_t>(p.minute),
                      static_cast<wxDateTime::wxDateTime_t>(p.second));
}

double DayOf(const wxDateTime& d) {
    return OleDateFromParts({d.GetYear(), d.GetMonth() + 1, d.GetDay(), 0, 0, 0});
}

double TimeOf(const wxDateTime& t) {
    // Day zero of OLE dates is 30 December 1899, so only the fraction of a day remains: 18:00:00
    // gives 0.75.
    return OleDateFromParts({1899, 12, 30, t.GetHour(), t.GetMinute(), t.GetSecond()});
}

}  // namespace

CDateInputWindow::CDateInputWindow(wxWindow* parent, int id,
                                   std::function<void(std::optional<double>)> changed)
    : wxPanel(parent, id), m_changed(std::move(changed)) {
    m_pHasDate = new wxCheckBox(this, wxID_ANY, wxString());
    m_pDate = new wxDatePickerCtrl(this, wxID_ANY);
    m_pTime = new wxTimePickerCtrl(this, wxID_ANY);
    // The window starts in date mode; which picker is visible is the only record of the mode, and
    // ShowDate and Shown both go by it.
    m_pTime->Hide();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pHasDate, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(m_pDate, 1, wxEXPAND);
    row->Add(m_pTime, 1, wxEXPAND);
    SetSizer(row);
    m_pHasDate->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnChanged(); });
    m_pDate->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent&) { OnChanged(); });
    m_pTime->Bind(wxEVT_TIME_CHANGED, [this](wxDateEvent&) { OnChanged(); });
    ShowDate(std::nullopt);
}

void CDateInputWindow::SetTimeMode(bool time) {
    m_pDate->Show(!time);
    m_pTime->Show(time);
    Layout();
}

void CDateInputWindow::ShowDate(std::optional<double> oleDate) {
    m_pHasDate->SetValue(oleDate.has_value());
    // Only the picker in use takes the value: setting the generic time picker costs as much
    // as the rest of a record step. The mode is chosen once, before any value is shown.
    if (oleDate && m_pTime->IsShown())
        m_pTime->SetValue(ToDateTime(*oleDate));
    else if (oleDate)
        m_pDate->SetValue(ToDateTime(std::floor(*oleDate)));
    m_pDate->Enable(oleDate.has_value());
    m_pTime->Enable(oleDate.has_value());
}

std::optional<double> CDateInputWindow::Shown() const {
    if (!m_pHasDate->GetValue())
        return std::nullopt;
    return m_pTime->IsShown() ? TimeOf(m_pTime->GetValue()) : DayOf(m_pDate->GetValue());
}

void CDateInputWindow::OnChanged() {
    const std::optional<double> shown = Shown();
    // Clearing the box disables the pickers but leaves their values, so ticking it again reports
    // the earlier date.
    m_pDate->Enable(shown.has_value());
    m_pTime->Enable(shown.has_value());
    m_changed(shown);
}
