#pragma once
// A clip region in device units: the union of rectangles, rounded rectangles and
// ellipses, each excluding its right and bottom edges as GDI regions do.

#include <vector>

#include "platform/core/Rect.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/GdiObject.h"

class CRgn : public CGdiObject {
public:
    struct Shape {
        enum class Form { Rect, RoundRect, Ellipse } form = Form::Rect;
        CRect box;
        CSize corner;  // corner ellipse of a rounded rectangle
    };

    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const CRect& rect) {
        return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    }
    BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    // The union of many rectangles at once (what ExtCreateRegion makes of region data).
    BOOL CreateFromRects(const std::vector<CRect>& rects);

    // RGN_COPY (a) and RGN_OR (a with b) are the combinations this platform keeps;
    // the others give ERROR and leave the region as it was.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);

    int GetRgnBox(CRect* box) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL IsEmpty() const { return m_shapes.empty(); }
    int Complexity() const;

    const std::vector<Shape>& Shapes() const { return m_shapes; }
    Kind GetKind() const override { return Kind::Region; }

private:
    BOOL CreateShape(Shape::Form form, CRect box, CSize corner);

    std::vector<Shape> m_shapes;
};
