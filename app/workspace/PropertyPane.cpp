/*
 * Keeps the program's one property pane pointer; installing returns the previous pointer.
 */
#include "app/workspace/PropertyPane.h"

#include <utility>

namespace {

IPropertyPane* g_pane = nullptr;

}  // namespace

IPropertyPane* ThePropertyPane() {
    return g_pane;
}

IPropertyPane* InstallPropertyPane(IPropertyPane* pane) {
    return std::exchange(g_pane, pane);
}
