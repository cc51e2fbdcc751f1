/*
 * Keeps the value of one record input together with the edit or picker that shows it. The value is
 * held in m_strText or m_date, so an input made without a parent still works, only with no window.
 * User edits arrive through the callbacks set in the constructor, while SetValue loads a column
 * and keeps its text in m_strValue.
 */
#include "app/production/InputCtrl.h"

#include <wx/valtext.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/production/DateInputWindow.h"
#include "common/MyEdit.h"

namespace {

struct TypeKind {
    std::initializer_list<BYTE> types;
    BYTE kind;
    BYTE subKind;
};

// Every type not listed is a text edit.
const TypeKind kTypeKinds[] = {
    {{2, 3, 14, 16, 17, 18, 19, 20, 131}, InputKindEdit, EditSubKindInteger},
    {{4, 5}, InputKindEdit, EditSubKindReal},
    {{7, 133, 135}, InputKindPicker, PickerModeDate},
    {{134}, InputKindPicker, PickerModeTime},
};

struct TypeLength {
    std::initializer_list<BYTE> types;
    int length;
};

// Every type not listed takes the column's defined size.
const TypeLength kTypeLengths[] = {
    {{2, 18}, 5},         {{3, 7, 14, 20, 133, 134, 135}, 10}, {{4, 5, 19}, 8}, {{16, 17}, 3},
    {{201, 203, 205}, 2},
};

bool Listed(std::initializer_list<BYTE> types, BYTE type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

CInputCtrl::CInputCtrl(BYTE kind, wxWindow* parent, int id) : m_byKind(kind) {
    if (!parent)
        return;
    if (kind == InputKindPicker) {
        m_pPicker =
            new CDateInputWindow(parent, id, [this](std::optional<double> date) { m_date = date; });
        return;
    }
    m_pEdit = new CMyEdit(parent, id);
    // Skip lets the text event go on to other handlers after the copy is taken.
    m_pEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        m_strText = CString(m_pEdit->GetValue());
        event.Skip();
    });
    // A kind that is neither edit nor picker gets an edit that only displays its text.
    if (kind != InputKindEdit)
        m_pEdit->Disable();
}

CInputCtrl::~CInputCtrl() {
    DestroyControls();
}

void CInputCtrl::DestroyControls() {
    if (m_pEdit)
        m_pEdit->Destroy();
    if (m_pPicker)
        m_pPicker->Destroy();
    m_pEdit = nullptr;
    m_pPicker = nullptr;
}

// Packs two bytes into one number, the kind in the high byte and the sub kind in the low one: kind
// 2 with sub kind 1 would give 513.
int CInputCtrl::KindFromFieldType(BYTE type) {
    for (const TypeKind& row : kTypeKinds) {
        if (Listed(row.types, type))
            return row.kind * 256 + row.subKind;
    }
    return InputKindEdit * 256 + EditSubKindText;
}

int CInputCtrl::LengthFromFieldType(BYTE type, int definedSize) {
    for (const TypeLength& row : kTypeLengths) {
        if (Listed(row.types, type))
            return row.length;
    }
    return definedSize;
}

bool CInputCtrl::IsUnwrittenType(BYTE type) {
    return type == 201 || type == 203 || type == 205;
}

void CInputCtrl::SetEditKind(BYTE subKind, int length) {
    m_byEditKind = subKind;
    // Only text has a length limit; the other sub kinds store 0, which SetMaxLength takes as no
    // limit. A negative length is raised to 0 below, as the cast to unsigned would make it huge.
    m_nLength = subKind == EditSubKindText ? length : 0;
    m_strText.clear();
    if (!m_pEdit)
        return;
    // ChangeValue sends no text event, so m_strText is cleared separately above.
    m_pEdit->ChangeValue(wxString());
    if (subKind == EditSubKindInteger)
        m_pEdit->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    m_pEdit->SetMaxLength(static_cast<unsigned long>(std::max(m_nLength, 0)));
}

void CInputCtrl::SetPickerFormat(BYTE mode) {
    m_byPickerMode = mode;
    if (m_pPicker) {
        m_pPicker->SetTimeMode(mode == PickerModeTime);
        m_pPicker->Show();
    }
}

void CInputCtrl::SetReadOnly() {
    m_bReadOnly = true;
    m_nLength = 0;
    if (m_pEdit) {
        m_pEdit->SetMaxLength(0);
        m_pEdit->SetEditable(false);
    }
}

CString CInputCtrl::GetText() const {
    if (m_byKind == InputKindEdit)
        return m_strText;
    if (m_byKind != InputKindPicker || !m_date)
        return CString();
    // The whole part is the day and the fraction the time: 45000.75 yields 0.75 in time mode and
    // 45000 in date mode.
    const double day = std::floor(*m_date);
    return _variant_t::Date(m_byPickerMode == PickerModeTime ? *m_date - day : day).ToString();
}

void CInputCtrl::SetText(const CString& text) {
    m_strText = text;
    if (m_pEdit)
        m_pEdit->ChangeValue(text);
}

void CInputCtrl::SetDate(std::optional<double> oleDate) {
    m_date = oleDate;
    ShowDate();
}

void CInputCtrl::ShowDate() {
    if (m_pPicker)
        m_pPicker->ShowDate(m_date);
}

void CInputCtrl::SetValue(const CString& text, const _variant_t& value) {
    if (m_byKind != InputKindPicker) {
        m_strValue = text;
        SetText(text);
        return;
    }
    // A NULL date shows no date, so that saving keeps it NULL.
    m_date.reset();
    if (!text.empty()) {
        try {
            // A value that cannot be converted is treated like a NULL and shows no date.
            m_date = value.ToDate();
        } catch (const std::exception&) {
            m_date.reset();
        }
    }
    ShowDate();
    // The text is taken from GetText rather than the argument, so an unedited picker later returns
    // exactly the same string.
    m_strValue = GetText();
}

wxWindow* CInputCtrl::GetWindow() const {
    if (m_pPicker)
        return m_pPicker;
    return m_pEdit;
}
