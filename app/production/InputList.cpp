/*
 * Keeps the inputs and their columns in two parallel lists, so one index serves both, and fills or
 * empties the inputs from a record. Add takes ownership of each input, and the order of the calls
 * is the order the searches follow. The bound objects form a third list without entries for plain
 * columns, so its indexes need not match those of the inputs.
 */
#include "app/production/InputList.h"

#include <wx/window.h>

#include <exception>

#include "objects/BaseObject.h"
#include "platform/data/Recordset.h"

void CInputList::Add(std::unique_ptr<CInputCtrl> input, const CString& column) {
    // The object is read before the move below, which leaves input null.
    if (input->m_pObject)
        m_arrObjects.Add(input->m_pObject);
    m_inputs.push_back(std::move(input));
    m_arrColumns.Add(column);
}

void CInputList::RemoveAll() {
    m_inputs.clear();
    m_arrColumns.RemoveAll();
    m_arrObjects.RemoveAll();
}

CInputCtrl* CInputList::FirstBoundTo(const CBaseObject* object) const {
    for (const auto& input : m_inputs) {
        // Plain inputs hold null, so a null object finds the first of them.
        if (input->m_pObject == object)
            return input.get();
    }
    return nullptr;
}

BOOL CInputList::IsFieldUsedByText(const CString& column) const {
    for (int i = 0; i < GetSize(); ++i) {
        const CBaseObject* object = GetAt(i)->m_pObject;
        if (!object)
            return FALSE;
        const bool text = object->m_byType == CardObjectDynamicText ||
                          object->m_byType == CardObjectDynamicBarCode;
        // A bound image is passed over and the search goes on.
        if (text && m_arrColumns[i] == column)
            return TRUE;
    }
    return FALSE;
}

void CInputList::LoadRecordIntoInputs(const _RecordsetPtr& records) {
    if (!records)
        return;
    for (int i = 0; i < GetSize(); ++i) {
        try {
            const _variant_t value = records->GetCollect(_variant_t(m_arrColumns[i]));
            const bool empty = value.IsNull() || value.IsEmpty();
            GetAt(i)->SetValue(empty ? CString() : value.ToString(), value);
        } catch (const std::exception&) {
            // One unreadable column does not stop the ones after it.
            continue;
        }
    }
}

void CInputList::ClearInputs() {
    for (const auto& input : m_inputs)
        input->SetValue(CString(), _variant_t());
    // An input made without a parent has no window to take the focus.
    if (!m_inputs.empty() && m_inputs.front()->GetWindow())
        m_inputs.front()->GetWindow()->SetFocus();
}
