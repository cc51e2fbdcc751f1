#pragma once
// The record inputs of card production in creation order, bound inputs first, with the
// column each shows and the object each bound input belongs to.

#include <memory>
#include <vector>

#include "app/production/InputCtrl.h"
#include "platform/core/Arrays.h"
#include "platform/data/AdoPointers.h"

class CInputList {
public:
    void Add(std::unique_ptr<CInputCtrl> input, const CString& column);
    void RemoveAll();

    int GetSize() const { return static_cast<int>(m_inputs.size()); }
    CInputCtrl* GetAt(int i) const { return m_inputs[static_cast<std::size_t>(i)].get(); }
    const CString& GetColumn(int i) const { return m_arrColumns[i]; }
    // The first input bound to the object; null when none is.
    CInputCtrl* FirstBoundTo(const CBaseObject* object) const;
    // An input bound to a dynamic text or barcode, before the first plain one, shows it.
    BOOL IsFieldUsedByText(const CString& column) const;
    // Every input from its column of the record set's current row; NULL is empty. An
    // input whose column cannot be read keeps what it shows.
    void LoadRecordIntoInputs(const _RecordsetPtr& records);
    // Every input empty: a new record's.
    void ClearInputs();

    CPtrArray m_arrObjects;  // the bound object of each bound input, in order

private:
    std::vector<std::unique_ptr<CInputCtrl>> m_inputs;
    CStringArray m_arrColumns;
};
