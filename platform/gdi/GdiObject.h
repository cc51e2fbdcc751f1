#pragma once
// Base of the objects a device context selects. The context copies what it selects, so
// an object may be changed or destroyed while selected without harm.

#include "platform/core/WinTypes.h"

class CGdiObject {
public:
    enum class Kind { Pen, Brush, Font, Region };

    virtual ~CGdiObject() = default;
    virtual Kind GetKind() const = 0;

    // Whether the object was created (a default-constructed one is not).
    BOOL IsCreated() const { return m_created; }
    bool operator==(const CGdiObject&) const = default;

    BOOL DeleteObject() {
        const BOOL was = m_created;
        m_created = false;
        return was;
    }

protected:
    bool m_created = false;
};
