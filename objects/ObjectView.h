#pragma once
// What an object needs of the scroll view that shows it: the design and production views
// implement it. Screen geometry of the clip regions is computed from these three.

#include "platform/core/Rect.h"

class IObjectView {
public:
    virtual ~IObjectView() = default;
    virtual CRect GetClientRect() const = 0;
    virtual CSize GetTotalSize() const = 0;
    virtual CPoint GetScrollPosition() const = 0;
};
