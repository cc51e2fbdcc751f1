/*
 * Parses and range-checks the integer typed into a dialog's text box, and carries it between the
 * box and an int that the caller owns. Both Validate and TransferFromWindow go through
 * ParseDialogInt, so they accept the same texts. Only Validate compares with the range and shows a
 * message, so it has to pass before the transfer back is relied on.
 */
#include "platform/ui/DataValidation.h"

#include <wx/textctrl.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/ui/PromptService.h"

CString IntRangeMessage(int minValue, int maxValue) {
    return CString::Format(wxString::FromUTF8("请输入一个介于 %d 和 %d 之间的整数。"), minValue,
                           maxValue);
}

CString IntParseMessage() {
    return wxString::FromUTF8("请输入一个整数。");
}

bool ParseDialogInt(const CString& text, int& value) {
    const std::string s = text.Strip(wxString::both).utf8_string();
    if (s.empty())
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would reject
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(s.c_str(), &end, 10);
    // "12a" and "3.5" leave end short of the terminator and fail. The INT limits matter where long
    // has 64 bits: 3000000000 parses there without an error but does not fit an int.
    if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

CIntRangeValidator::CIntRangeValidator(int* value, int minValue, int maxValue)
    : m_value(value), m_min(minValue), m_max(maxValue) {}

bool CIntRangeValidator::Validate(wxWindow*) {
    auto* box = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!box)
        return true;
    int value = 0;
    CString message;
    if (!ParseDialogInt(box->GetValue(), value)) {
        message = IntParseMessage();
    } else if (value < m_min || value > m_max) {
        message = IntRangeMessage(m_min, m_max);
    } else {
        return true;
    }
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
    box->SetFocus();
    box->SelectAll();
    return false;
}

bool CIntRangeValidator::TransferToWindow() {
    auto* box = wxDynamicCast(GetWindow(), wxTextCtrl);
    // ChangeValue, unlike SetValue, sends no text event, so filling the box does not look like
    // typing.
    if (box && m_value)
        box->ChangeValue(CString::Format("%d", *m_value));
    return true;
}

bool CIntRangeValidator::TransferFromWindow() {
    auto* box = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!box || !m_value)
        return true;
    return ParseDialogInt(box->GetValue(), *m_value);
}
