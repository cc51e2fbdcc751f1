#pragma once
// The run-time class record by which the main program tells object classes apart
// (kind-of tests before class-specific commands), with the class names and schema the
// documents and the views know.

#include "platform/core/WinTypes.h"

struct CRuntimeClass {
    const char* m_lpszClassName;
    UINT m_wSchema;
    const CRuntimeClass* m_pBaseClass;

    // TRUE when this class is base or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const {
        for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
            if (c == base)
                return TRUE;
        return FALSE;
    }
};

inline constexpr UINT ObjectSchema = 0xFFFF;
