/*
 * Guards each index into the parameter list: a bad one yields null or leaves the list unchanged.
 * Values gathers the current values in list order.
 */
#include "platform/data/Parameter.h"

_ParameterPtr Parameters::GetItem(long index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)];
}

void Parameters::Delete(long index) {
    if (index >= 0 && index < GetCount())
        m_items.erase(m_items.begin() + index);
}

Parameters_t Parameters::Values() const {
    Parameters_t values;
    for (const auto& p : m_items)
        values.push_back(p->GetValue());
    return values;
}
