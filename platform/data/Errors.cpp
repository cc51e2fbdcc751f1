/*
 * Finds a reported error by its zero-based place in the list.
 */
#include "platform/data/Errors.h"

ErrorPtr Errors::GetItem(long index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)];
}
