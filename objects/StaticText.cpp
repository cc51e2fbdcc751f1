/*
 * Turns a string into text drawn in a box at four angles. Update builds the display text from the
 * stored text, putting in the empty label or the extra spaces, and OnDraw wraps it if asked, finds
 * the rectangle for the angle and draws. Sizes are measured with the font unturned, and the box
 * swaps width and height for sideways text. Loading, copying or setting a text does not rebuild
 * the display text, so Update has to follow before the change shows.
 */
#include "objects/StaticText.h"

#include <algorithm>
#include <cstring>

#include "objects/StreamRecord.h"
#include "platform/core/GbkCodec.h"
#include "platform/gdi/ImageDC.h"

using namespace MenuItems;

namespace {

// DrawText takes "&" as a prefix mark; doubled, it shows as itself.
CString DoubleAmpersands(CString text) {
    text.Replace("&", "&&");
    return text;
}

LOGFONTA DefaultTextFont() {
    LOGFONTA font{};
    font.lfHeight = -29;
    font.lfWeight = FW_BOLD;
    font.lfCharSet = GB2312_CHARSET;
    font.lfPitchAndFamily = 2;
    const std::string face = GbkEncode(CString::FromUTF8("黑体"));
    std::memcpy(font.lfFaceName, face.data(), face.size());
    return font;
}

// The corners, width W and height H of the box, the measured width w of the text, and half of what
// the text leaves free along the height (dv) and along the width (dh).
struct RotatedBox {
    LONG x0, y0, x1, y1, W, H, w, dv, dh;
};

struct RotatedPlacement {
    int angle;
    int align;
    CRect (*place)(const RotatedBox& b);
};

// The escapement turns text about its starting point, while the rectangle is aligned as for
// unturned text, so each entry shifts the rectangle until the aligned start falls where the turned
// text must begin. The align values are those of DT_LEFT, DT_CENTER and DT_RIGHT. At 180 degrees
// left and right share one rectangle: alignment alone moves the start from x0 + w to x1.
const RotatedPlacement RotatedPlacements[] = {
    {90, 0, [](const RotatedBox& b) { return CRect(b.x0, b.y1, b.x0 + b.H, b.y1 + b.W); }},
    {90, 1,
     [](const RotatedBox& b) {
         // For a box (0, 0, 40, 200) and a text 120 wide, dv is 40 and the rectangle (-40, 160,
         // 160, 200). Centring starts the text at x 0, y 160, and it runs up to y 40.
         return CRect(b.x0 - b.dv, b.y1 - b.dv, b.x0 + b.H - b.dv, b.y1 - b.dv + b.W);
     }},
    {90, 2,
     [](const RotatedBox& b) {
         return CRect(b.x0 + b.w - b.H, b.y0 + b.w, b.x0 + b.w, b.y0 + b.w + b.W);
     }},
    {180, 0,
     [](const RotatedBox& b) { return CRect(b.x1 + b.w - b.W, b.y1, b.x1 + b.w, b.y1 + b.H); }},
    {180, 1,
     [](const RotatedBox& b) {
         return CRect(b.x1 - 2 * b.dh, b.y1, b.x1 + b.W - 2 * b.dh, b.y1 + b.H);
     }},
    {180, 2,
     [](const RotatedBox& b) { return CRect(b.x1 + b.w - b.W, b.y1, b.x1 + b.w, b.y1 + b.H); }},
    {270, 0, [](const RotatedBox& b) { return CRect(b.x1, b.y0, b.x1 + b.H, b.y0 + b.W); }},
    {270, 1,
     [](const RotatedBox& b) {
         return CRect(b.x1 - b.dv, b.y0 + b.dv, b.x1 + b.H - b.dv, b.y0 + b.dv + b.W);
     }},
    {270, 2,
     [](const RotatedBox& b) {
         return CRect(b.x1 + b.w - b.H, b.y1 - b.w, b.x1 + b.w, b.y1 - b.w + b.W);
     }},
};

bool Upright(int rotation) {
    return rotation == 0 || rotation == 180;
}

bool Sideways(int rotation) {
    return rotation == 90 || rotation == 270;
}

// A font's escapement in tenths of a degree; a damaged record's angle cannot overflow it.
LONG Escapement(int rotation) {
    return rotation % 360 * 10;
}

}  // namespace

const CRuntimeClass* CStaticText::GetThisClass() {
    static const CRuntimeClass type{"CStaticText", ObjectSchema, CBaseObject::GetThisClass()};
    return &type;
}

CStaticText::CStaticText(IObjectView* parent) : CBaseObject(parent) {
    m_byType = CardObjectStaticText;
    m_crColor = 0;
    m_logFont = DefaultTextFont();
    m_nCharExtra = CReferenceDC().GetTextCharacterExtra();
}

void CStaticText::SetFont(LOGFONTA font) {
    m_logFont = font;
    m_bModified = 1;
    m_nFontPoints = FontPoints();
    ResetRectByFont(m_strText);
}

int CStaticText::FontPoints() const {
    // The default height of -29 gives 2088 / 96, which is cut to 21 points.
    return -(m_logFont.lfHeight * 72) / m_nLogPixelsY;
}

// The display text is set before SetSpace, which leaves it alone when spacing is off or the count
// is below 1. With spacing on and no text, SetSpace empties it and Shown falls back to the label.
void CStaticText::Update() {
    m_strDisplay = m_strText.empty() ? GetEmptyLabel() : m_strText;
    SetSpace(m_bSpan, m_nSpanCount);
}

void CStaticText::SetSpace(int on, int count) {
    m_bSpan = on;
    if (!on || count < 1)
        return;
    m_nSpanCount = count;
    // However many spaces a record asks for, the display text stays of a size a card can
    // show; beyond that the spaces only push the text out of its box anyway.
    constexpr std::size_t MaxDisplayLength = 1 << 16;
    // A text of 1000 characters gets at most 65536 / 1000 = 65 spaces after each one. Taking a
    // length of at least 1 avoids dividing by zero for an empty text.
    const std::size_t perCharacter =
        std::min<std::size_t>(static_cast<std::size_t>(count),
                              MaxDisplayLength / std::max<std::size_t>(m_strText.length(), 1));
    const CString spaces(' ', perCharacter);
    CString display;
    for (const auto ch : m_strText) {
        display += ch;
        display += spaces;
    }
    m_strDisplay = display.Trim(true);
}

CString CStaticText::GetEmptyLabel() {
    return CString::FromUTF8("静态文本");
}

void CStaticText::Destory() {
    m_strText.clear();
    CBaseObject::Destory();
}

void CStaticText::SetTextAndSpan(CString text, int charExtra) {
    m_strText = text;
    m_nCharExtra = charExtra;
    m_bModified = 1;
}

int CStaticText::SaveToDoc(IStorage* storage, int& counter, int keepModified) {
    return SaveRecordToDoc(storage, counter, keepModified);
}

int CStaticText::LoadFromDoc(IStorage* storage, CString streamName, float) {
    if (!LoadRecordFromDoc(storage, streamName))
        return 0;
    m_bModified = 0;
    return 1;
}

// ReadRecord takes the same order back: the text, seven integers, then the base record. A change
// to one needs the same change in the other.
void CStaticText::WriteRecord(CRecordWriter& out) const {
    out.WriteString(m_strText);
    for (int value :
         {m_nRotation, m_nAlign, m_bWrap, m_nCharsPerLine, m_bSpan, m_nSpanCount, m_nCharExtra})
        out.Write(static_cast<std::int32_t>(value));
    WriteBaseRecord(out);
}

BOOL CStaticText::ReadRecord(CRecordReader& in) {
    CString text;
    std::int32_t v[7] = {};
    if (!ReadRecordText(in, text))
        return FALSE;
    for (std::int32_t& value : v)
        if (!in.Read(value))
            return FALSE;
    // The fields of this class are assigned only after the base record has been read too, so a
    // failed read leaves them as they were.
    if (!ReadBaseRecord(in))
        return FALSE;
    m_strText = text;
    m_nRotation = v[0];
    m_nAlign = v[1];
    m_bWrap = v[2];
    m_nCharsPerLine = v[3];
    m_bSpan = v[4];
    m_nSpanCount = v[5];
    m_nCharExtra = v[6];
    return TRUE;
}

int CStaticText::Copy(CBaseObject* source) {
    if (!CBaseObject::Copy(source))
        return 0;
    // A source of another class gives only what the base copy takes, and the result is still 1.
    if (const auto* text = dynamic_cast<const CStaticText*>(source)) {
        m_strText = text->m_strText;
        m_nRotation = text->m_nRotation;
        m_nCharExtra = text->m_nCharExtra;
        m_nAlign = text->m_nAlign;
        m_bSpan = text->m_bSpan;
        m_nSpanCount = text->m_nSpanCount;
        m_bWrap = text->m_bWrap;
        m_nCharsPerLine = text->m_nCharsPerLine;
        m_nFontPoints = text->m_nFontPoints;
    }
    return 1;
}

CSize CStaticText::GetDefaultSize() {
    if (m_rect.left < 0)
        ResetRectByFont(m_strText);
    return m_rect.Size();
}

IObjectMenu* CStaticText::OnContextMenu(IObjectMenu* menu) {
    IObjectMenu* popup = CBaseObject::OnContextMenu(menu);
    if (!popup)
        return nullptr;
    const struct {
        UINT id;
        int angle;
    } items[] = {{ID_ROTATE_90, 90}, {ID_ROTATE_180, 180}, {ID_ROTATE_270, 270}};
    for (const auto& item : items)
        popup->CheckMenuItem(
            item.id, MF_BYCOMMAND | (m_nRotation == item.angle ? MF_CHECKED : MF_UNCHECKED));
    return popup;
}

int CStaticText::SetRect(CRect rect, int force) {
    if (rect == m_rect && !force)
        return 0;
    m_bRectSet = 1;
    m_rect = rect;
    m_bModified = 1;
    Update();
    return 1;
}

CSize CStaticText::CalTextArea(const LOGFONTA* font, CString text, int charExtra) {
    if (!font)
        return CSize();
    CReferenceDC dc;
    LOGFONTA unturned = *font;
    unturned.lfEscapement = 0;
    CFont measuring;
    measuring.CreateFontIndirect(&unturned);
    dc.SelectObject(&measuring);
    dc.SetTextCharacterExtra(charExtra);
    text.Trim(false).Trim(true);
    CRect r(0, 0, 0, 0);
    dc.DrawText(DoubleAmpersands(text), &r,
                DT_CALCRECT | DT_NOCLIP | DT_VCENTER | static_cast<UINT>(m_nAlign));
    return r.Size();
}

// The top left corner stays. A text of 120 by 30 makes a box 120 wide and 30 high at 0 or 180
// degrees, and 30 wide and 120 high at 90 or 270; at another angle the box is unchanged.
void CStaticText::ResetRectByFont(CString text) {
    if (text.empty())
        text = GetEmptyLabel();
    const CSize size = CalTextArea(&m_logFont, text, m_nCharExtra);
    if (Upright(m_nRotation)) {
        m_rect.right = m_rect.left + size.cx;
        m_rect.bottom = m_rect.top + size.cy;
    } else if (Sideways(m_nRotation)) {
        m_rect.right = m_rect.left + size.cy;
        m_rect.bottom = m_rect.top + size.cx;
    }
}

// For turned text the device must already hold the font and character extra used for drawing, as
// OnDraw arranges, or the measured width does not fit what is drawn.
CRect CStaticText::GetDrawTextRect(CDC* dc, CString text) {
    if (m_nRotation == 0)
        return m_rect;
    if (text.empty())
        text = GetEmptyLabel();
    CRect measured(0, 0, 100, 100);
    dc->DrawText(DoubleAmpersands(text), &measured, DT_CALCRECT | DT_NOCLIP);
    CRect box = m_rect;
    box.NormalizeRect();
    RotatedBox b{box.left,     box.top,          box.right, box.bottom, box.Width(),
                 box.Height(), measured.Width(), 0,         0};
    // Negative when the text is longer than the box: 100 against 120 gives -10, and centred text
    // sticks out equally at both ends.
    b.dv = (b.H - b.w) / 2;
    b.dh = (b.W - b.w) / 2;
    for (const RotatedPlacement& p : RotatedPlacements)
        if (p.angle == m_nRotation && p.align == m_nAlign)
            return p.place(b);
    return CRect(0, 0, b.w, measured.Height());
}

// A zero n would never advance the loop, so OnDraw wraps only with a count above 0. "ABCDE" with n
// = 2 is cut into "AB", "CD" and "E", and lines is 5 / 2 + 1 = 3. Spaces put in by SetSpace count
// as characters.
CString CStaticText::WrapText(const CString& text, int n, int& lines) {
    CString wrapped;
    for (size_t i = 0; i < text.length(); i += static_cast<size_t>(n)) {
        if (i > 0)
            wrapped += '\n';
        wrapped += text.substr(i, static_cast<size_t>(n));
    }
    // The terminating NUL counts as a character, so a text whose length is a multiple of
    // n gets a line more than it shows; documents are laid out with these boxes.
    lines = static_cast<int>(text.length()) / n + 1;
    return wrapped;
}

CString CStaticText::Shown() {
    return m_strDisplay.empty() ? GetEmptyLabel() : m_strDisplay;
}

void CStaticText::OnDraw(CDC* dc) {
    if (!dc)
        return;
    const CString s = Shown();
    if (s.empty())
        return;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    LOGFONTA turned = m_logFont;
    turned.lfEscapement = Escapement(m_nRotation);
    CFont font;
    font.CreateFontIndirect(&turned);
    CFont* oldFont = dc->SelectObject(&font);
    const COLORREF oldColour = dc->SetTextColor(m_crColor);
    const int oldExtra = dc->SetTextCharacterExtra(m_nCharExtra);
    const UINT format = static_cast<UINT>(m_nAlign) | DT_VCENTER | DT_NOCLIP;
    if (!m_bWrap || m_nCharsPerLine <= 0) {
        CRect r = GetDrawTextRect(dc, s);
        dc->DrawText(DoubleAmpersands(s), &r, format);
    } else {
        int lines = 1;
        const CString t = WrapText(s, m_nCharsPerLine, lines);
        CSize extent;
        // GetTextExtentPoint32 does not break lines, so cy is the height of a single line and is
        // multiplied below: top 10, cy 20 and 3 lines give a bottom of 70.
        dc->GetTextExtentPoint32(t, &extent);
        CRect r = GetDrawTextRect(dc, t);
        // Upright, the box follows the number of lines; turned, the drawing rectangle is
        // not the box, and drawing must not move the box.
        if (m_nRotation == 0) {
            r.bottom = ClampedCoordinate(static_cast<double>(r.top) +
                                         static_cast<double>(extent.cy) * lines);
            m_rect = r;
        }
        dc->DrawText(DoubleAmpersands(t), &r, format);
    }
    dc->SetTextCharacterExtra(oldExtra);
    dc->SetTextColor(oldColour);
    // The local font has to leave the device before it is destroyed at the end of the method.
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    CBaseObject::OnDraw(dc);
}

void CStaticText::OnPrint(CDC* dc, CPrintInfo*) {
    OnDraw(dc);
}

void CStaticText::SetBox(CRect proposal) {
    if (GetDragOper(m_rcCanvas, &proposal, DragModeNone) == DragResultRefuse)
        Adjust(&proposal);
    m_rect = proposal;
}

// Lays the box over to the left of its old left edge: (100, 50, 300, 90) is proposed as (60, 50,
// 100, 250), and UnRotate proposes the way back from there. m_nRotation is not touched, so the
// angle has to be set apart from this.
void CStaticText::Rotate() {
    CRect box = m_rect;
    box.NormalizeRect();
    SetBox(CRect(box.left - box.Height(), box.top, box.left, box.top + box.Width()));
}

void CStaticText::UnRotate() {
    CRect box = m_rect;
    box.NormalizeRect();
    SetBox(CRect(box.right, box.top, box.right + box.Height(), box.top + box.Width()));
}

void CStaticText::CalLogFont(CRect rect, LOGFONTA* font) {
    if (!font)
        return;
    const CString s = m_strText.empty() ? GetEmptyLabel() : m_strText;
    // GBK takes one byte for an ASCII character and two for a Chinese one, so n counts half
    // widths.
    const int n = static_cast<int>(GbkEncode(s).size());
    const bool upright = !Sideways(m_nRotation);
    const LONG along = upright ? rect.Width() : rect.Height();
    font->lfHeight = upright ? rect.Height() : rect.Width();
    // In an upright box of 200 by 40, four bytes need 160 and the width stays 40; eight would need
    // 320, so the width becomes 200 / 8 = 25.
    font->lfWidth = (n > 0 && n * font->lfHeight >= along) ? along / n : font->lfHeight;
    font->lfEscapement = Escapement(m_nRotation);
}
