#pragma once
// The mouse editing of the design view as a state machine fed card points: hover cursors,
// selecting by click or rubber band, moving the selection, resizing one object, the two
// guide-line pairs, double and right clicks. The view turns pointer events into calls and
// gives the editor the window side of the work through IDesignSurface.

#include <vector>

#include "objects/BaseObject.h"
#include "platform/core/Arrays.h"
#include "platform/core/Rect.h"

class CObjectMenu;
class CVellinoDoc;

enum class DesignCursor { Arrow, SizeNS, SizeWE, SizeNWSE, SizeNESW, SizeAll };

// The cursor of a drag mode (the view's cursor table, indexed by mode).
DesignCursor CursorOfDragMode(BYTE mode);

// The command a double click sends for an object of the type; 0 for none.
int DoubleClickCommand(BYTE type);

class IDesignSurface {
public:
    virtual ~IDesignSurface() = default;
    virtual CRect GetClientArea() const = 0;
    virtual bool HasMouseCapture() const = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual void SetDesignCursor(DesignCursor cursor) = 0;
    // Puts the pointer back on the screen at a card point.
    virtual void WarpPointerToCard(CPoint card) = 0;
    virtual void InvalidateAll() = 0;
    // The drag frames in card units, drawn over the card; empty removes them.
    virtual void ShowFeedback(const std::vector<CRect>& frames) = 0;
    virtual void SendCommand(int id) = 0;
    virtual void ShowContextMenu(CObjectMenu* popup) = 0;
};

struct DesignMouse {
    CPoint card;
    CPoint client;
    bool ctrl = false;
    bool leftDown = false;
};

class CDesignMouseEditor {
public:
    CDesignMouseEditor(CVellinoDoc& doc, IDesignSurface& surface, CObjectMenu& menu);

    void OnMouseMove(const DesignMouse& mouse);
    void OnLButtonDown(const DesignMouse& mouse);
    void OnLButtonUp(const DesignMouse& mouse);
    void OnLButtonDblClk(const DesignMouse& mouse);
    void OnRButtonDown(const DesignMouse& mouse);
    void ResetDragMode() { m_byDragMode = DragModeNone; }

    const std::vector<CRect>& Feedback() const { return m_frames; }

    BYTE m_byDragMode = DragModeNone;
    BYTE m_byDragResult = DragResultRefuse;
    CPoint m_ptStart;
    CPoint m_ptLast;
    CRect m_rcTrack;
    CPoint m_ptRulerMark;
    CPoint m_ptGuide1;
    CPoint m_ptGuide2;
    BOOL m_bDragGuide1X = FALSE;
    BOOL m_bDragGuide1Y = FALSE;
    BOOL m_bDragGuide2X = FALSE;
    BOOL m_bDragGuide2Y = FALSE;

private:
    struct GuidePair;

    void UpdateHoverCursor(CPoint p);
    void TrackGuideLines(const DesignMouse& mouse);
    void BeginSelect(CPoint p, bool ctrl);
    void BeginMove(CPoint p);
    void BeginResize(CPoint p);
    void TrackMove(CPoint p);
    void TrackResize(CPoint p);
    void TrackRubberBand(CPoint p);
    void EndMove();
    void EndResize();
    void EndRubberBand(CPoint p, bool ctrl);

    // The selected design objects of the side shown, in selection order: the background,
    // the rulers and the other side's objects are never moved or resized.
    std::vector<CBaseObject*> EditedObjects() const;
    CPtrArray& Side() const;
    void SetCursor(DesignCursor cursor);
    void SetFeedback(std::vector<CRect> frames);

    CVellinoDoc& m_doc;
    IDesignSurface& m_surface;
    CObjectMenu& m_menu;
    std::vector<CRect> m_frames;
    DesignCursor m_cursor = DesignCursor::Arrow;
};
