/*
 * Keeps the state that card objects share and gives it default behaviour for storing, dragging,
 * hit testing and drawing. Saving runs from SaveRecordToDoc through SaveToStream to the virtual
 * WriteRecord, and loading takes the mirrored path to ReadRecord, so a derived class extends the
 * record by overriding that pair. The drag methods work on m_rect in card units, while
 * GetClipingRect turns such units into device pixels from the zoom, the parent view and the
 * canvas, which must be set beforehand. Edits raise m_bModified, and a successful save clears it
 * unless the caller asks to keep it.
 */
#include "objects/BaseObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/imaging/GDIHelper.h"
#include "objects/CardGeometry.h"
#include "objects/StreamRecord.h"
#include "platform/core/GbkCodec.h"
#include "platform/gdi/DC.h"

namespace {

constexpr int HandleTolerance = 4;
// Twice HandleTolerance, so the probes GetDragOper sets 4 units inside opposite edges cannot
// cross.
constexpr int MinimumExtent = 8;
constexpr int CanvasMargin = 2;

LOGFONTA DefaultFont() {
    LOGFONTA font{};
    font.lfHeight = 12;
    const std::string face = GbkEncode(CString::FromUTF8("黑体"));
    // The two characters take four bytes in GBK; the zeroed structure supplies the terminator that
    // this copy leaves out.
    std::memcpy(font.lfFaceName, face.data(), face.size());
    return font;
}

// For a corner at 10 the square runs from 6 to 14, and PtInRect counts 6 to 13 as inside.
CRect CornerSquare(LONG x, LONG y) {
    return CRect(x - HandleTolerance, y - HandleTolerance, x + HandleTolerance,
                 y + HandleTolerance);
}

}  // namespace

// The static is built on first call, so a derived class can name its parent type without depending
// on initialisation order between source files. The null parent ends the chain.
const CRuntimeClass* CBaseObject::GetThisClass() {
    static const CRuntimeClass type{"CBaseObject", ObjectSchema, nullptr};
    return &type;
}

CBaseObject::CBaseObject(IObjectView* parent) : m_logFont(DefaultFont()), m_pParent(parent) {}

CBaseObject::~CBaseObject() {
    // Derived parts are already gone here, so this releases the base state alone; a derived class
    // must free its own.
    CBaseObject::Destory();
}

void CBaseObject::SetFont(LOGFONTA font) {
    m_logFont = font;
    m_bModified = 1;
}

void CBaseObject::SetColor(COLORREF colour) {
    m_crColor = colour;
    m_bModified = 1;
}

void CBaseObject::Destory() {
    m_strStreamName.clear();
}

// An object without a column has nothing to switch, so this and the next two report success for
// any record.
int CBaseObject::SetCurDrawField(int) {
    return 1;
}

int CBaseObject::SetCurPrintField(int) {
    return 1;
}

int CBaseObject::LoadFiled(_RecordsetPtr, int, int) {
    return 1;
}

// An object that was never stored counts as removed. With keepName set the name survives, so a
// later save writes to the same stream name; otherwise the next save takes a number from the
// counter.
int CBaseObject::RemoveFromDoc(IStorage* storage, int keepName) {
    if (m_strStreamName.empty())
        return 1;
    if (!storage || storage->DestroyElement(m_strStreamName) != StgResult::Ok)
        return 0;
    if (!keepName)
        m_strStreamName.clear();
    return 1;
}

void CBaseObject::AddStreamNames(std::set<CString>& names) const {
    if (!m_strStreamName.empty())
        names.insert(m_strStreamName);
}

// The base refuses to save or load; a class that keeps one stream can override these two with the
// shared protocol below.
int CBaseObject::SaveToDoc(IStorage*, int&, int) {
    return 0;
}

int CBaseObject::LoadFromDoc(IStorage*, CString, float) {
    return 0;
}

// A first save names the stream after the counter: at 7 the stream is "7" and the counter becomes
// 8. Later saves reuse the stored name and leave the counter alone.
int CBaseObject::SaveRecordToDoc(IStorage* storage, int& counter, int keepModified) {
    const bool fromCounter = m_strStreamName.empty();
    const CString name = fromCounter ? CString::Format("%d", counter) : m_strStreamName;
    IStreamPtr stream;
    if (!storage || storage->CreateStream(name, ObjectStreamWriteMode, &stream) != StgResult::Ok ||
        !stream)
        return 0;
    if (!SaveToStream(stream.get())) {
        // A stream that does not hold the whole record must not stay behind.
        stream.reset();
        // The stream was released first because it was opened for exclusive use.
        storage->DestroyElement(name);
        return 0;
    }
    stream.reset();
    // Name and counter change after the record is written, so a failed save uses up no number and
    // leaves the object's name as it was.
    if (fromCounter)
        ++counter;
    m_strStreamName = name;
    if (!keepModified)
        m_bModified = 0;
    return 1;
}

int CBaseObject::LoadRecordFromDoc(IStorage* storage, const CString& streamName) {
    // The name is kept even when the load then fails, so the object still knows which stream is
    // its own.
    m_strStreamName = streamName;
    IStreamPtr stream;
    if (!storage ||
        storage->OpenStream(streamName, ObjectStreamReadMode, &stream) != StgResult::Ok || !stream)
        return 0;
    return LoadFromStream(stream.get()) ? 1 : 0;
}

// Unlike SaveRecordToDoc this leaves m_strStreamName untouched, since the caller owns the fixed
// name.
int CBaseObject::SaveNamedRecord(IStorage* storage, const CString& name, int keepModified) {
    IStreamPtr stream;
    if (!storage || storage->CreateStream(name, ObjectStreamWriteMode, &stream) != StgResult::Ok ||
        !SaveToStream(stream.get()))
        return 0;
    if (!keepModified)
        m_bModified = 0;
    return 1;
}

int CBaseObject::LoadNamedRecord(IStorage* storage, const CString& name) {
    std::string bytes;
    if (!storage || !ReadStorageStream(storage, name, bytes))
        return 0;
    CRecordReader in(bytes);
    return ReadRecord(in) ? 1 : 0;
}

// The stream name is not taken over, because two objects sharing one would overwrite each other's
// record.
void CBaseObject::CopyBase(const CBaseObject& source) {
    m_crColor = source.m_crColor;
    m_logFont = source.m_logFont;
    m_rect = source.m_rect;
}

int CBaseObject::Copy(CBaseObject* source) {
    if (!source)
        return 0;
    CopyBase(*source);
    return 1;
}

CSize CBaseObject::GetDefaultSize() {
    return CSize(40, 40);
}

int CBaseObject::HandleCommand(UINT, void*) {
    return 0;
}

// With m_rect from 10 to 50 both ways, inner runs from 14 to 46 and outer from 6 to 54: (30,30)
// moves, (8,8) drags the top-left corner, (12,30) the left edge and (60,30) nothing.
BYTE CBaseObject::GetDragMode(CPoint pt) {
    if (!m_bSelected)
        return DragModeNone;
    CRect inner = m_rect;
    inner.DeflateRect(HandleTolerance, HandleTolerance);
    CRect outer = m_rect;
    outer.InflateRect(HandleTolerance, HandleTolerance);
    if (inner.PtInRect(pt))
        return DragModeMove;
    if (!outer.PtInRect(pt))
        return DragModeNone;
    struct Corner {
        LONG x, y;
        DragMode mode;
    };
    const Corner corners[] = {
        {m_rect.left, m_rect.top, DragModeTopLeft},
        {m_rect.right, m_rect.bottom, DragModeBottomRight},
        {m_rect.left, m_rect.bottom, DragModeBottomLeft},
        {m_rect.right, m_rect.top, DragModeTopRight},
    };
    // Corners come before edges, since a point near a corner also passes an edge test and would
    // otherwise resize in one direction.
    for (const Corner& c : corners)
        if (CornerSquare(c.x, c.y).PtInRect(pt))
            return c.mode;
    if (pt.x <= inner.left)
        return DragModeLeft;
    if (pt.x >= inner.right)
        return DragModeRight;
    if (pt.y <= inner.top)
        return DragModeTop;
    if (pt.y >= inner.bottom)
        return DragModeBottom;
    return DragModeNone;
}

// The type code serves as the submenu index, so the menu's order has to follow CardObjectType.
IObjectMenu* CBaseObject::OnContextMenu(IObjectMenu* menu) {
    return menu ? menu->GetSubMenu(m_byType) : nullptr;
}

// The order and widths are the stored format: 4 bytes of scale, 4 of colour, 60 of font and 16 of
// rectangle make BaseRecordSize, 84. ReadBaseRecord must read in the same order.
void CBaseObject::WriteBaseRecord(CRecordWriter& out) const {
    out.Write(static_cast<std::int32_t>(m_nScale));
    out.Write(m_crColor);
    out.Write(m_logFont);
    out.Write(m_rect);
}

BOOL CBaseObject::ReadBaseRecord(CRecordReader& in) {
    std::int32_t scale = 0;
    COLORREF colour = 0;
    LOGFONTA font{};
    CRect rect;
    // Reading into locals keeps the object unchanged when a field is short or out of range.
    if (!ReadScale(in, scale) || !in.Read(colour) || !in.Read(font) || !ReadBox(in, rect))
        return FALSE;
    // The face name stays as its 32 raw bytes, so a resave gives the record back byte for
    // byte; fonts made from it end the name within those bytes themselves.
    m_nScale = scale;
    m_crColor = colour;
    m_logFont = font;
    m_rect = rect;
    return TRUE;
}

// The limit itself is allowed: 100000 passes and 100001 fails, with the same bound on the negative
// side.
bool CBaseObject::WithinReach(const CRect& box) {
    for (const LONG edge : {box.left, box.top, box.right, box.bottom})
        if (edge < -MaxBoxCoordinate || edge > MaxBoxCoordinate)
            return false;
    return true;
}

BOOL CBaseObject::ReadBox(CRecordReader& in, CRect& box) {
    CRect stored;
    if (!in.Read(stored) || !WithinReach(stored))
        return FALSE;
    box = stored;
    return TRUE;
}

BOOL CBaseObject::ReadScale(CRecordReader& in, std::int32_t& scale) {
    std::int32_t stored = 0;
    if (!in.Read(stored) || stored < 0)
        return FALSE;
    scale = stored;
    return TRUE;
}

void CBaseObject::WriteRecord(CRecordWriter& out) const {
    WriteBaseRecord(out);
}

BOOL CBaseObject::ReadRecord(CRecordReader& in) {
    return ReadBaseRecord(in);
}

BOOL CBaseObject::SaveToStream(IStream* stream) {
    CRecordWriter out;
    WriteRecord(out);
    return WriteStreamRecord(stream, out);
}

BOOL CBaseObject::LoadFromStream(IStream* stream) {
    std::string bytes;
    if (!ReadStreamBytes(stream, bytes))
        return FALSE;
    CRecordReader in(bytes);
    return ReadRecord(in);
}

// Answers whether a proposed rectangle may be shown as the drag frame. Both sides must exceed 8
// units: 10 to 18 is refused, 10 to 19 goes on to the position tests.
BYTE CBaseObject::GetDragOper(CRect bounds, CRect* proposed, BYTE) {
    if (!proposed)
        return DragResultRefuse;
    const CRect& p = *proposed;
    if (!(p.left + MinimumExtent < p.right && p.top + MinimumExtent < p.bottom))
        return DragResultRefuse;
    const CPoint probes[] = {
        {p.left + HandleTolerance, p.top + HandleTolerance},
        {p.right - HandleTolerance, p.bottom - HandleTolerance},
        {p.right - HandleTolerance, p.top + HandleTolerance},
        {p.left + HandleTolerance, p.bottom - HandleTolerance},
    };
    // One probe inside the bounds is enough, so an object may hang partly over the edge and still
    // leave a corner to grab.
    for (const CPoint& probe : probes)
        if (bounds.PtInRect(probe))
            return DragResultFrame;
    // A rectangle wider or taller than the canvas can have its four probes outside it and still be
    // visible, so spanning the canvas in one direction is accepted too.
    if (p.left <= m_rcCanvas.left && p.right >= m_rcCanvas.right)
        return DragResultFrame;
    if (p.top <= m_rcCanvas.top && p.bottom >= m_rcCanvas.bottom)
        return DragResultFrame;
    return DragResultRefuse;
}

// An unchanged rectangle returns 0 without marking the object modified, unless force is set.
int CBaseObject::SetRect(CRect rect, int force) {
    if (rect == m_rect && !force)
        return 0;
    m_rect = rect;
    m_bRectSet = 1;
    m_bModified = 1;
    return 1;
}

void CBaseObject::OnPrint(CDC*, CPrintInfo*) {}

// Polyline does not close a figure, so the first corner is repeated as the fifth point. The caller
// must pass a valid dc.
void CBaseObject::DrawOutline(CDC* dc) const {
    const CRect& r = m_rect;
    const CPoint outline[] = {{r.left, r.top},
                              {r.right, r.top},
                              {r.right, r.bottom},
                              {r.left, r.bottom},
                              {r.left, r.top}};
    dc->Polyline(outline, 5);
}

// Draws the selection marks, which belong to the design view: printing, production mode and
// unselected objects get none.
void CBaseObject::OnDraw(CDC* dc) {
    if (!dc || dc->IsPrinting() || !m_bSelected || m_nDrawMode == DrawModeProduction)
        return;
    DrawOutline(dc);
    const CRect& r = m_rect;
    CBrush black(RGB(0, 0, 0));
    CBrush* old = dc->SelectObject(&black);
    const int s = HandleTolerance;
    const CRect squares[] = {
        {r.left, r.top, r.left + s, r.top + s},
        {r.right - s, r.top, r.right, r.top + s},
        {r.right - s, r.bottom - s, r.right, r.bottom},
        {r.left, r.bottom - s, r.left + s, r.bottom},
    };
    for (const CRect& square : squares)
        dc->FillRect(square, &black);
    // The old brush goes back before black is destroyed, as GDI does not allow deleting a selected
    // brush.
    dc->SelectObject(old);
}

// Rectangles that merely touch along an edge have an empty intersection and do not hit.
int CBaseObject::HitTest(CRect rect) {
    CRect both;
    return both.IntersectRect(rect, m_rect) ? 1 : 0;
}

int CBaseObject::HitTest(CPoint pt) {
    return m_rect.PtInRect(pt) ? 1 : 0;
}

void CBaseObject::SetDrawProperty(int zoom, CPoint offset) {
    m_nZoom = zoom;
    m_ptCanvasOffset = offset;
}

// Rescales the rectangle from the old scale to the new one: an edge at 30 going from 6 to 12 lands
// at 60. A stored scale of 0 would divide by zero and returns early.
void CBaseObject::ResetContrast(int scale) {
    if (scale == m_nScale || m_nScale == 0)
        return;
    if (m_bRectSet) {
        // Wide, so that no stored edge can overflow the product or the quotient.
        const auto rescale = [&](LONG edge) {
            const std::int64_t value = std::int64_t(edge) * scale / m_nScale;
            return static_cast<LONG>(std::clamp<std::int64_t>(
                value, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
        };
        const CRect r = m_rect;
        SetRect(CRect(rescale(r.left), rescale(r.top), rescale(r.right), rescale(r.bottom)), 0);
    }
    // Set last, because the rescaling above divides by the old scale.
    m_nScale = scale;
}

// Shifts a rectangle lying off the canvas until 2 units overlap it. With a canvas from 0 to 100, a
// box from 120 to 140 moves by -22 to 98 to 118.
void CBaseObject::Adjust(CRect* prc) const {
    if (!prc)
        return;
    const CRect& c = m_rcCanvas;
    LONG dx = 0, dy = 0;
    if (prc->right - CanvasMargin < c.left)
        dx = c.left - prc->right + CanvasMargin;
    else if (prc->left + CanvasMargin > c.right)
        dx = c.right - prc->left - CanvasMargin;
    if (prc->top + CanvasMargin > c.bottom)
        dy = c.bottom - prc->top - CanvasMargin;
    else if (prc->bottom - CanvasMargin < c.top)
        dy = c.top - prc->bottom + CanvasMargin;
    prc->OffsetRect(dx, dy);
}

// Turns the rectangle half a circle about the centre. Opposite edges swap roles, so left stays
// below right: around (50,50), (10,20,30,40) becomes (70,60,90,80).
void CBaseObject::RevertRect(CRect* prc, CRect centre) {
    if (!prc)
        return;
    const CPoint c = centre.CenterPoint();
    const CRect r = *prc;
    *prc = CRect(2 * c.x - r.right, 2 * c.y - r.bottom, 2 * c.x - r.left, 2 * c.y - r.top);
}

int CBaseObject::IsDanymicObject() const {
    return m_byType == CardObjectDynamicText || m_byType == CardObjectDynamicImage ||
           m_byType == CardObjectDynamicBarCode;
}

void CBaseObject::Full2Zoom(CPoint& pt) const {
    pt.x = ZoomToClient(pt.x, m_nZoom);
    pt.y = ZoomToClient(pt.y, m_nZoom);
}

CPoint CBaseObject::GetCanvasOrg() const {
    return m_pParent ? CardOriginIn(*m_pParent, m_rcCanvas, m_nZoom) : CPoint();
}

// Scrolling moves the content against the scroll position, hence the subtraction. Without a parent
// both origins are (0,0).
CPoint CBaseObject::GetViewPortOrg() const {
    const CPoint org = GetCanvasOrg();
    const CPoint scroll = m_pParent ? m_pParent->GetScrollPosition() : CPoint();
    return CPoint(org.x - scroll.x, org.y - scroll.y);
}

CRect CBaseObject::GetClipingRect(CRect rc, CDC* dc) {
    if (dc && dc->IsPrinting())
        return CGDIHelper::GetClipingRectForPrinter(rc, dc);
    // The view buffers its client area only: device pixels are the window's own.
    const CPoint viewport = GetViewPortOrg();
    // Corners are converted separately, so boxes sharing an edge meet at the same pixel. At zoom
    // 150 with the viewport at (100,50), (10,20) becomes (115,80).
    CPoint a = rc.TopLeft(), b = rc.BottomRight();
    Full2Zoom(a);
    Full2Zoom(b);
    return CRect(a.x + viewport.x, a.y + viewport.y, b.x + viewport.x, b.y + viewport.y);
}
