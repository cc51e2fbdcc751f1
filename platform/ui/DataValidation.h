#pragma once
// Dialog data validation: the framework's standard messages for a number that does
// not parse or lies outside its range. A failed check keeps the dialog open with the
// focus on the offending box.

#include <wx/validate.h>

#include "platform/core/CString.h"

CString IntRangeMessage(int minValue, int maxValue);
CString IntParseMessage();

// Parses a whole decimal number (surrounding blanks allowed).
bool ParseDialogInt(const CString& text, int& value);

// Binds a text box to an int with an inclusive range.
class CIntRangeValidator : public wxValidator {
public:
    CIntRangeValidator(int* value, int minValue, int maxValue);
    CIntRangeValidator(const CIntRangeValidator&) = default;

    wxObject* Clone() const override { return new CIntRangeValidator(*this); }
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    int* m_value;
    int m_min;
    int m_max;
};
