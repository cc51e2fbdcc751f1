#pragma once
// What the document needs of the property pane; the main frame installs the real one,
// tests install doubles.

#include "app/workspace/document/ServiceSlot.h"
#include "platform/core/Arrays.h"

class IPropertyPane {
public:
    virtual ~IPropertyPane() = default;
    // The selection list, or null for the empty page.
    virtual void ShowObjectProperties(CPtrArray* selection, int page) = 0;
};

// Null until installed; the previous pane is returned.
inline IPropertyPane* ThePropertyPane() {
    return CServiceSlot<IPropertyPane>::Get();
}
inline IPropertyPane* InstallPropertyPane(IPropertyPane* pane) {
    return CServiceSlot<IPropertyPane>::Install(pane);
}
