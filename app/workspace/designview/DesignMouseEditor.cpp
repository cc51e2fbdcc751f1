/*
 * Turns pointer events in card points into selecting, moving, resizing and guide-line dragging.
 * The drag mode carries the state between events: hovering or a click sets it, a press picks the
 * Begin method by it, captured moves go to the matching Track method, and the release runs the End
 * method. During a drag the objects keep their rectangles and the frames on the surface follow the
 * pointer; the End methods write the result and commit it. A press does not test for handles
 * itself, so a resize needs a hover over the handle first.
 */
#include "app/workspace/designview/DesignMouseEditor.h"

#include <cstdlib>
#include <iterator>

#include "app/res/Resource.h"
#include "app/workspace/designview/DesignContextMenu.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/StaticImage.h"

namespace {

// Counted in card units to both sides of a line: a line at 100 is grabbed from 95 to 105. Since 0
// means no line, a press within 5 of the edge pulls a new one out.
constexpr LONG kGuideReach = 5;

// The order has to match the numeric values of the drag modes; changing those without this table
// gives wrong cursors and no error.
const DesignCursor kDragCursors[] = {
    DesignCursor::SizeNS,   DesignCursor::SizeNS,   DesignCursor::SizeWE,   DesignCursor::SizeWE,
    DesignCursor::SizeNWSE, DesignCursor::SizeNESW, DesignCursor::SizeNESW, DesignCursor::SizeNWSE,
    DesignCursor::SizeAll,  DesignCursor::Arrow,    DesignCursor::Arrow,
};

const struct {
    BYTE type;
    int command;
} kDoubleClickCommands[] = {
    {CardObjectStaticText, ID_OBJ_TEXT},           {CardObjectStaticBarCode, ID_OBJ_TEXT},
    {CardObjectDynamicText, ID_DYNTEXT_FIELD},     {CardObjectDynamicBarCode, ID_DYNTEXT_FIELD},
    {CardObjectStaticImage, ID_IMAGE_LOAD},        {CardObjectDynamicImage, ID_DYNIMAGE_FIELD},
    {CardObjectStamp, ID_STAMP_PROPERTIES},        {CardObjectEllipse, ID_SHAPE_OUTLINE_WIDTH},
    {CardObjectRectangle, ID_SHAPE_OUTLINE_WIDTH}, {CardObjectTriangle, ID_SHAPE_OUTLINE_WIDTH},
    {CardObjectVerticalLine, ID_LINE_PROPERTIES},  {CardObjectHorizontalLine, ID_LINE_PROPERTIES},
    {CardObjectFallingLine, ID_LINE_PROPERTIES},   {CardObjectRisingLine, ID_LINE_PROPERTIES},
    {CardObjectAutoNum, ID_AUTONUM_PROPERTIES},
};

// Normalizing lets a band be pulled in any direction: from (50,40) to (10,20) it gives left 10,
// top 20, right 50, bottom 40.
CRect Span(CPoint a, CPoint b) {
    CRect r(a.x, a.y, b.x, b.y);
    r.NormalizeRect();
    return r;
}

CRect Offset(CRect r, CPoint from, CPoint to) {
    r.OffsetRect(to.x - from.x, to.y - from.y);
    return r;
}

}  // namespace

// One pair of guide lines: x the vertical line, y the horizontal one, 0 for none.
struct CDesignMouseEditor::GuidePair {
    // References to the editor's own fields, so one loop can change the lines and flags of both
    // pairs in place.
    CPoint& guide;
    BOOL& dragX;
    BOOL& dragY;
};

DesignCursor CursorOfDragMode(BYTE mode) {
    return mode < std::size(kDragCursors) ? kDragCursors[mode] : DesignCursor::Arrow;
}

int DoubleClickCommand(BYTE type) {
    for (const auto& row : kDoubleClickCommands)
        if (row.type == type)
            return row.command;
    return 0;
}

CDesignMouseEditor::CDesignMouseEditor(CVellinoDoc& doc, IDesignSurface& surface, CObjectMenu& menu)
    : m_doc(doc), m_surface(surface), m_menu(menu) {}

// Needs a side to be shown, because the pointer is dereferenced unchecked; OnMouseMove tests for
// one before calling this.
CPtrArray& CDesignMouseEditor::Side() const {
    return *m_doc.GetCurrentSideObjects();
}

// IndexOf gives a negative number for an object that is not on this side, so the single comparison
// drops those along with the fixed items at the front.
std::vector<CBaseObject*> CDesignMouseEditor::EditedObjects() const {
    std::vector<CBaseObject*> out;
    for (void* item : *m_doc.GetSelection())
        if (CCardObjectStore::IndexOf(Side(), item) >= kFixedItemCount)
            out.push_back(static_cast<CBaseObject*>(item));
    return out;
}

// The cursor is remembered as well as shown, so that OnRButtonDown can put it back after the menu.
void CDesignMouseEditor::SetCursor(DesignCursor cursor) {
    m_cursor = cursor;
    m_surface.SetDesignCursor(cursor);
}

void CDesignMouseEditor::SetFeedback(std::vector<CRect> frames) {
    m_frames = std::move(frames);
    m_surface.ShowFeedback(m_frames);
}

// The order decides who gets the move: guide lines, then a captured drag, then hovering. A
// captured move that is neither a rubber band nor a move counts as a resize.
void CDesignMouseEditor::OnMouseMove(const DesignMouse& mouse) {
    if (!m_doc.GetCurrentSideObjects() || Side().IsEmpty())
        return;
    if (m_doc.GetSelection()->IsEmpty())
        TrackGuideLines(mouse);
    // The press that grabs a guide line may also have started a rubber band; returning here keeps
    // the band from growing while the line is dragged.
    if (m_bDragGuide1X || m_bDragGuide1Y || m_bDragGuide2X || m_bDragGuide2Y)
        return;
    const CPoint p = mouse.card;
    if (m_surface.HasMouseCapture()) {
        if (m_byDragMode == DragModeRubberBand)
            TrackRubberBand(p);
        else if (m_byDragMode == DragModeMove)
            TrackMove(p);
        else {
            TrackResize(p);
            if (m_byDragResult == DragResultFrame)
                m_surface.InvalidateAll();
        }
        return;
    }
    // With Ctrl held the drag mode is left alone. If it was none it stays none over an object, and
    // the next press reaches BeginSelect, which adds the object or takes it out.
    if (!mouse.ctrl)
        UpdateHoverCursor(p);
    m_surface.InvalidateAll();
}

void CDesignMouseEditor::UpdateHoverCursor(CPoint p) {
    for (int i = 1; i < kFixedItemCount && i < Side().GetSize(); ++i)
        if (CCardObjectStore::At(Side(), i)->HitTest(p)) {
            // Over a ruler the cursor alone changes; drag mode and ruler mark keep their earlier
            // values.
            SetCursor(CursorOfDragMode(DragModeMove));
            return;
        }
    m_byDragMode = DragModeNone;
    // Searches from the end of the array, as BeginSelect does, so hovering and clicking agree on
    // the object where several overlap.
    for (int i = Side().GetSize() - 1; i >= kFixedItemCount; --i) {
        CBaseObject* object = CCardObjectStore::At(Side(), i);
        if (object->HitTest(p)) {
            m_byDragMode = object->GetDragMode(p);
            break;
        }
    }
    DesignCursor cursor = CursorOfDragMode(m_byDragMode);
    // Standing exactly on a guide line outranks the object's cursor but leaves the drag mode as it
    // is. Where two lines cross, the horizontal one is tested last and wins.
    for (const CPoint& g : {m_ptGuide1, m_ptGuide2}) {
        if (p.x == g.x)
            cursor = DesignCursor::SizeWE;
        if (p.y == g.y)
            cursor = DesignCursor::SizeNS;
    }
    SetCursor(cursor);
    m_ptRulerMark = p;
}

void CDesignMouseEditor::TrackGuideLines(const DesignMouse& mouse) {
    const CPoint p = mouse.card;
    const CRect client = m_surface.GetClientArea();
    GuidePair pairs[] = {{m_ptGuide1, m_bDragGuide1X, m_bDragGuide1Y},
                         {m_ptGuide2, m_bDragGuide2X, m_bDragGuide2Y}};
    for (GuidePair& pair : pairs) {
        // A grab: the line follows only once the pointer is farther than the reach.
        const auto grab = [&](LONG& line, LONG at, BOOL& drag, DesignCursor cursor, LONG limit) {
            // The grab is also tried while a line is being dragged, so small steps leave it in
            // place: from 100, a pointer at 104 does not move the line, and one at 106 takes it to
            // 106.
            if (!mouse.leftDown || std::labs(at - line) > kGuideReach)
                return false;
            drag = TRUE;
            SetCursor(cursor);
            // A line outside the client area, as after the window shrinks, is removed on the grab
            // instead of dragged.
            if (line < 0 || line > limit) {
                line = 0;
                drag = FALSE;
            }
            return true;
        };
        const auto follow = [&](LONG& line, LONG at, BOOL& drag) {
            if (!drag)
                return false;
            line = at;
            // Pulling a line back to the edge removes it and ends its drag.
            if (line <= 0) {
                line = 0;
                drag = FALSE;
            }
            m_surface.InvalidateAll();
            return true;
        };
        // The first of these to succeed ends the call, so one event acts on one line, and the
        // first pair wins where lines of both lie close together.
        if (grab(pair.guide.x, p.x, pair.dragX, DesignCursor::SizeWE, client.right) ||
            grab(pair.guide.y, p.y, pair.dragY, DesignCursor::SizeNS, client.bottom) ||
            follow(pair.guide.x, p.x, pair.dragX) || follow(pair.guide.y, p.y, pair.dragY))
            return;
    }
}

void CDesignMouseEditor::OnLButtonDown(const DesignMouse& mouse) {
    const CPoint p = mouse.card;
    // With nothing selected there is nothing to move or resize, so a mode left by hovering is
    // cleared and this press does no more.
    if (m_doc.GetSelection()->IsEmpty() && m_byDragMode != DragModeNone) {
        m_byDragMode = DragModeNone;
        return;
    }
    // The comparison needs the eight resize modes to be the lowest values, with bottom right the
    // last of them.
    if (m_byDragMode <= DragModeBottomRight) {
        BeginResize(p);
        m_surface.CaptureMouse();
        SetCursor(CursorOfDragMode(m_byDragMode));
    } else if (m_byDragMode == DragModeMove) {
        BeginMove(p);
        m_surface.CaptureMouse();
        SetCursor(CursorOfDragMode(DragModeMove));
    } else if (m_byDragMode == DragModeNone) {
        BeginSelect(p, mouse.ctrl);
        m_doc.RefreshPropertyPane();
    }
}

// Ends in one of three ways. Ctrl on an object toggles it and starts no drag; a plain press
// selects the object alone and goes straight into a move; a press on nothing starts a rubber band.
// The search stops at index 1, so rulers can be picked and the background cannot.
void CDesignMouseEditor::BeginSelect(CPoint p, bool ctrl) {
    CPtrArray& selection = *m_doc.GetSelection();
    if (!ctrl) {
        for (void* item : selection)
            static_cast<CBaseObject*>(item)->SetSelect(0);
        selection.RemoveAll();
        m_doc.SetFocusedIndex(-1);
    }
    for (int i = Side().GetSize() - 1; i >= 1; --i) {
        CBaseObject* object = CCardObjectStore::At(Side(), i);
        if (!object->HitTest(p))
            continue;
        if (ctrl) {
            const int at = CCardObjectStore::IndexOf(selection, object);
            if (at >= 0)
                selection.RemoveAt(at);
            else
                selection.Add(object);
            object->SetSelect(at >= 0 ? 0 : 1);
        } else {
            m_doc.SetFocusedIndex(i);
            selection.Add(object);
            object->SetSelect(1);
            m_ptLast = m_ptStart = p;
            m_byDragMode = DragModeMove;
            SetCursor(CursorOfDragMode(DragModeMove));
            CRect rect = object->GetRect();
            m_byDragResult = object->GetDragOper(m_doc.m_rcCard, &rect, DragModeNone);
            if (m_byDragResult == DragResultFrame)
                SetFeedback({object->GetRect()});
            m_rcTrack = object->GetRect();
            m_surface.CaptureMouse();
        }
        m_surface.InvalidateAll();
        return;
    }
    m_byDragMode = DragModeRubberBand;
    m_ptStart = m_ptLast = p;
    m_rcTrack = CRect(p.x, p.y, p.x, p.y);
    SetFeedback({m_rcTrack});
    m_surface.CaptureMouse();
    m_surface.InvalidateAll();
}

void CDesignMouseEditor::BeginMove(CPoint p) {
    m_ptLast = m_ptStart = p;
    std::vector<CRect> frames;
    for (CBaseObject* object : EditedObjects())
        frames.push_back(object->GetRect());
    SetFeedback(std::move(frames));
}

// The group moves as a whole or not at all. One refusal puts the pointer back at the last accepted
// point and leaves frames and m_ptLast unchanged: with (30,10) accepted and (35,10) refused, the
// pointer returns to (30,10).
void CDesignMouseEditor::TrackMove(CPoint p) {
    const std::vector<CBaseObject*> objects = EditedObjects();
    for (CBaseObject* object : objects) {
        // The whole distance from the press is applied, because the object still stands where the
        // drag began: left 20, pressed at x 100 and now at 130, gives 50.
        CRect proposed = Offset(object->GetRect(), m_ptStart, p);
        proposed.NormalizeRect();
        m_byDragResult = object->GetDragOper(m_doc.m_rcCard, &proposed, m_byDragMode);
        if (m_byDragResult == DragResultRefuse) {
            m_surface.WarpPointerToCard(m_ptLast);
            return;
        }
    }
    std::vector<CRect> frames;
    for (CBaseObject* object : objects)
        frames.push_back(Offset(object->GetRect(), m_ptStart, p));
    SetFeedback(std::move(frames));
    m_ptLast = p;
}

// Leaves the move mode on, so another press at the same spot moves the selection again without a
// hover in between.
void CDesignMouseEditor::EndMove() {
    const int focused = m_doc.GetFocusedIndex();
    // Index -1 means no single focused object and passes; a focused background or ruler is neither
    // moved nor committed.
    if (focused < 0 || focused >= kFixedItemCount) {
        // A refused last step never lands: the objects go where the last accepted one was.
        for (CBaseObject* object : EditedObjects())
            if (!object->SetRect(Offset(object->GetRect(), m_ptStart, m_ptLast), 0))
                break;
        // A click without a move changes nothing worth an undo step.
        m_doc.CommitEdit(m_ptLast != m_ptStart);
        if (m_doc.GetSelection()->GetSize() > 1)
            m_doc.SetFocusedIndex(-1);
    }
    SetFeedback({});
    m_surface.ReleaseMouse();
}

void CDesignMouseEditor::BeginResize(CPoint p) {
    const std::vector<CBaseObject*> objects = EditedObjects();
    m_ptLast = m_ptStart = p;
    // Happens when the selection holds no design object of this side. The refusing result makes
    // EndResize skip its write.
    if (objects.empty()) {
        m_byDragResult = DragResultRefuse;
        return;
    }
    m_rcTrack = objects.front()->GetRect();
    m_byDragResult = objects.front()->GetDragOper(m_doc.m_rcCard, &m_rcTrack, DragModeMove);
    if (m_byDragResult == DragResultFrame)
        SetFeedback({m_rcTrack});
}

// Resizes the first edited object even when several are selected. Each move starts again from the
// object's own rectangle, so edges the mode does not name stay put; a corner mode matches two of
// the tests.
void CDesignMouseEditor::TrackResize(CPoint p) {
    const std::vector<CBaseObject*> objects = EditedObjects();
    if (objects.empty())
        return;
    CRect proposed = objects.front()->GetRect();
    const BYTE mode = m_byDragMode;
    if (mode == DragModeTop || mode == DragModeTopLeft || mode == DragModeTopRight)
        proposed.top = p.y;
    if (mode == DragModeBottom || mode == DragModeBottomLeft || mode == DragModeBottomRight)
        proposed.bottom = p.y;
    if (mode == DragModeLeft || mode == DragModeTopLeft || mode == DragModeBottomLeft)
        proposed.left = p.x;
    if (mode == DragModeRight || mode == DragModeTopRight || mode == DragModeBottomRight)
        proposed.right = p.x;
    // Lets an edge be pulled past the opposite one: with left 20 and right 60, the left edge
    // dragged to 80 gives 60 to 80.
    proposed.NormalizeRect();
    m_byDragResult = objects.front()->GetDragOper(m_doc.m_rcCard, &proposed, mode);
    if (m_byDragResult == DragResultRefuse) {
        m_surface.WarpPointerToCard(m_ptLast);
        return;
    }
    SetFeedback({proposed});
    m_ptLast = p;
    // Taken after GetDragOper has seen it by pointer, so any adjustment made there reaches both
    // the frame and the final rectangle.
    m_rcTrack = proposed;
}

void CDesignMouseEditor::EndResize() {
    const std::vector<CBaseObject*> objects = EditedObjects();
    if (m_byDragResult == DragResultFrame && !objects.empty()) {
        objects.front()->SetRect(m_rcTrack, 0);
        // The rulers are not held by the snapshots.
        const int focused = m_doc.GetFocusedIndex();
        m_doc.CommitEdit(focused != 1 && focused != 2);
    }
    m_byDragMode = DragModeNone;
    SetCursor(CursorOfDragMode(DragModeNone));
    SetFeedback({});
    m_surface.ReleaseMouse();
}

void CDesignMouseEditor::TrackRubberBand(CPoint p) {
    m_rcTrack = Span(m_ptStart, p);
    SetFeedback({m_rcTrack});
    m_ptLast = p;
}

// Toggles what the band touches: with A and B selected, a Ctrl band over B and C leaves A and C.
// Ctrl is read at the release, so letting go of it during the drag clears the older selection
// here.
void CDesignMouseEditor::EndRubberBand(CPoint p, bool ctrl) {
    const CRect band = Span(m_ptStart, p);
    CPtrArray& selection = *m_doc.GetSelection();
    if (!ctrl) {
        for (void* item : selection)
            static_cast<CBaseObject*>(item)->SetSelect(0);
        selection.RemoveAll();
    }
    for (int i = kFixedItemCount; i < Side().GetSize(); ++i) {
        CBaseObject* object = CCardObjectStore::At(Side(), i);
        if (!object->HitTest(band))
            continue;
        const int at = CCardObjectStore::IndexOf(selection, object);
        if (at >= 0)
            selection.RemoveAt(at);
        else
            selection.Add(object);
        object->SetSelect(at >= 0 ? 0 : 1);
    }
    m_byDragMode = DragModeNone;
    SetCursor(CursorOfDragMode(DragModeNone));
    SetFeedback({});
    m_surface.ReleaseMouse();
    m_surface.InvalidateAll();
}

void CDesignMouseEditor::OnLButtonUp(const DesignMouse& mouse) {
    // Cleared before the capture test, since a guide line can be dragged without the mouse being
    // captured.
    m_bDragGuide1X = m_bDragGuide1Y = m_bDragGuide2X = m_bDragGuide2Y = FALSE;
    if (!m_surface.HasMouseCapture())
        return;
    if (m_byDragMode <= DragModeBottomRight)
        EndResize();
    else if (m_byDragMode == DragModeMove)
        EndMove();
    else if (m_byDragMode == DragModeRubberBand)
        EndRubberBand(mouse.card, mouse.ctrl);
    m_doc.RefreshPropertyPane();
    // EndMove leaves its mode on; with nothing selected, OnLButtonDown would spend the next press
    // on clearing it.
    if (m_doc.GetSelection()->IsEmpty() && m_byDragMode != DragModeNone)
        m_byDragMode = DragModeNone;
}

void CDesignMouseEditor::OnLButtonDblClk(const DesignMouse&) {
    CPtrArray& selection = *m_doc.GetSelection();
    // Also stops after a group move, which sets the focused index to -1.
    if (m_doc.GetFocusedIndex() < kFixedItemCount || selection.IsEmpty())
        return;
    if (const int command = DoubleClickCommand(CCardObjectStore::At(selection, 0)->m_byType))
        m_surface.SendCommand(command);
    m_doc.RefreshPropertyPane();
    m_surface.InvalidateAll();
}

// Plays a left press and release first, so the object under the pointer is selected before the
// menu is chosen. Where hovering has set the move mode the selection is kept, which is how a group
// reaches its own pop-up.
void CDesignMouseEditor::OnRButtonDown(const DesignMouse& mouse) {
    OnLButtonDown(mouse);
    OnLButtonUp(mouse);
    m_byDragMode = DragModeNone;
    CPtrArray& selection = *m_doc.GetSelection();
    IObjectMenu* popup = nullptr;
    if (selection.GetSize() == 1)
        popup = CCardObjectStore::At(selection, 0)->OnContextMenu(&m_menu);
    else
        popup = m_menu.GetSubMenu(selection.IsEmpty() ? 1 : 0);
    if (!popup)
        return;
    const DesignCursor previous = m_cursor;
    SetCursor(DesignCursor::Arrow);
    // The surface receives null if the object answered with a menu of another class.
    m_surface.ShowContextMenu(dynamic_cast<CObjectMenu*>(popup));
    SetCursor(previous);
}
