#pragma once
// The window of a date or time input: a check box that says whether there is a date at
// all, so that a NULL column can stay NULL, and the picker beside it.

#include <wx/panel.h>

#include <functional>
#include <optional>

class wxCheckBox;
class wxDatePickerCtrl;
class wxTimePickerCtrl;

class CDateInputWindow : public wxPanel {
public:
    CDateInputWindow(wxWindow* parent, int id, std::function<void(std::optional<double>)> changed);

    void SetTimeMode(bool time);
    void ShowDate(std::optional<double> oleDate);

private:
    std::optional<double> Shown() const;
    void OnChanged();

    std::function<void(std::optional<double>)> m_changed;
    wxCheckBox* m_pHasDate;
    wxDatePickerCtrl* m_pDate;
    wxTimePickerCtrl* m_pTime;
};
