#pragma once
// One record input of card production: an edit box or a date or time picker for a column
// of the bound table. The value logic lives here; the window, made only when a parent is
// given, shows it and reports the operator's edits back.

#include <optional>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/data/Variant.h"

class CBaseObject;
class wxWindow;
class CMyEdit;
class CDateInputWindow;

enum InputKind : BYTE {
    InputKindEdit = 1,
    InputKindPicker = 2,
};

enum EditSubKind : BYTE {
    EditSubKindInteger = 0,
    EditSubKindText = 1,
    EditSubKindReal = 2,
};

enum PickerMode : BYTE {
    PickerModeDate = 0,
    PickerModeTime = 1,
};

class CInputCtrl {
public:
    // Without a parent the input has no window: the value logic alone.
    CInputCtrl(BYTE kind, wxWindow* parent, int id);
    virtual ~CInputCtrl();
    CInputCtrl(const CInputCtrl&) = delete;
    CInputCtrl& operator=(const CInputCtrl&) = delete;

    // Kind × 256 + sub-kind (edit) or picker mode, from the column's ADO type.
    static int KindFromFieldType(BYTE type);
    // The length given to the edit box; definedSize for the types the table leaves open.
    static int LengthFromFieldType(BYTE type, int definedSize);
    // Memo and picture columns are never written back from an input.
    static bool IsUnwrittenType(BYTE type);

    void SetEditKind(BYTE subKind, int length);
    void SetPickerFormat(BYTE mode);
    // The operator cannot change what it shows.
    void SetReadOnly();

    // The edit's text; the picker's date as the database gives it, empty with no date.
    CString GetText() const;
    // What the operator types into the edit box.
    void SetText(const CString& text);
    // What the operator picks; none is the "no date" state.
    void SetDate(std::optional<double> oleDate);
    std::optional<double> GetDate() const { return m_date; }
    // A loaded value: an empty text is no date for a picker.
    void SetValue(const CString& text, const _variant_t& value);
    BOOL IsModified() const { return GetText() != m_strValue; }
    void Commit() { m_strValue = GetText(); }
    // The identity-card reader's value, written by the next save.
    void ForgetValue() { m_strValue.clear(); }

    int GetFieldIndex() const { return m_nFieldIndex; }
    void SetFieldIndex(int index) { m_nFieldIndex = index; }
    BYTE GetKind() const { return m_byKind; }
    BYTE GetEditKind() const { return m_byEditKind; }
    BYTE GetPickerMode() const { return m_byPickerMode; }
    int GetLength() const { return m_nLength; }
    bool IsReadOnly() const { return m_bReadOnly; }
    wxWindow* GetWindow() const;

    CBaseObject* m_pObject = nullptr;  // not owned; null for a plain column

private:
    void DestroyControls();
    void ShowDate();

    CString m_strValue;  // last loaded or committed
    BYTE m_byEditKind = EditSubKindText;
    BYTE m_byPickerMode = PickerModeDate;
    BYTE m_byKind;
    CString m_strText;
    std::optional<double> m_date;
    int m_nLength = 0;
    bool m_bReadOnly = false;
    int m_nFieldIndex = -1;
    CMyEdit* m_pEdit = nullptr;
    CDateInputWindow* m_pPicker = nullptr;
};
