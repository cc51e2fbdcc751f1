/*
 * Draws, prints, copies and stores a round red seal. Painting gathers the members into a
 * SealSettings, has LayOutSeal compute the positions, then draws ring, title, centre and subtitle
 * from that layout. The title is held as one string and as split characters, and the two must
 * change together because the layout counts the characters and DrawTitle indexes them. Printing
 * follows the screen path or, when m_bRevertPrint is set, a second one that lays the seal out
 * turned by 180 degrees. Loading parses the whole record into locals before it changes the seal's
 * settings.
 */
#include "objects/Stamp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/ProgramFolder.h"
#include "objects/StreamRecord.h"
#include "platform/core/GbkCodec.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"

namespace {

// A COLORREF holds red in its low byte, so this is full red with no green or blue.
constexpr COLORREF SealRed = 0x000000FF;
// No seal on a card has title characters of more than 20 cm; the stored font keeps its
// values.
constexpr LONG kMaxTitleCharSize = 2000;

// Both signs are bounded because a negative lfHeight asks for a character height and a positive
// one for a cell height: -5000 becomes -2000, while -16 stays. The bound also keeps std::abs in
// Settings away from the lowest LONG, which has no positive counterpart.
LONG BoundedExtent(LONG extent) {
    return std::clamp(extent, -kMaxTitleCharSize, kMaxTitleCharSize);
}

// Layout and drawing both take the font from here, so the character size used for the positions
// matches the glyphs drawn at them.
LOGFONTA TitleFontInUse(const LOGFONTA& stored) {
    LOGFONTA font = stored;
    font.lfWidth = BoundedExtent(stored.lfWidth);
    font.lfHeight = BoundedExtent(stored.lfHeight);
    return font;
}

// DrawText reads a single ampersand as an underline mark for the next character, so "A&B" must go
// in as "A&&B". The title is drawn with TextOut, which has no such rule and needs no doubling.
CString DoubleAmpersands(CString text) {
    text.Replace("&", "&&");
    return text;
}

}  // namespace

const CRuntimeClass* CStamp::GetThisClass() {
    static const CRuntimeClass type{"CStamp", ObjectSchema, CBaseObject::GetThisClass()};
    return &type;
}

CStamp::CStamp(IObjectView* parent) : CBaseObject(parent) {
    m_byType = CardObjectStamp;
    m_logFont = LOGFONTA{};
    m_logFont.lfHeight = -16;
    // LOGFONTA takes the face name in bytes, here GBK. Two characters make four bytes, and the
    // zeroed structure supplies the terminator that memcpy does not add.
    const std::string face = GbkEncode(CString::FromUTF8("黑体"));
    std::memcpy(m_logFont.lfFaceName, face.data(), face.size());
    // Copied before the weight is set, so the title is bold and the subtitle is not.
    m_logFontSub = m_logFont;
    m_logFont.lfWeight = 700;
    const CString folder = GetExeFolder();
    // The file names are appended directly, so the folder must end in a separator. A failed load
    // passes silently here; the drawing code tests m_bLoaded instead.
    m_imgCountry.LoadFromFile(folder + "Image/country.bmp", TRUE, nullptr);
    m_imgPart.LoadFromFile(folder + "Image/part.bmp", TRUE, nullptr);
}

CStamp::~CStamp() {
    m_imgCountry.UnLoad();
    m_imgPart.UnLoad();
}

void CStamp::Destory() {
    m_strTitle.clear();
    m_strSubTitle.clear();
    m_arrTitleChars.RemoveAll();
    CBaseObject::Destory();
}

// Works on GBK bytes, where a lead byte of 0x81 to 0xFE takes the next byte with it. The bytes 41
// D6 D0 give three entries: the empty one, "A" and one double-byte character.
CStringArray CStamp::SplitTitle(const CString& title) {
    CStringArray chars;
    chars.Add(CString());
    const std::string bytes = GbkEncode(title);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // A lead byte at the very end has no partner and is taken alone, which keeps the count
        // within the string.
        const std::size_t count = lead >= 0x81 && lead <= 0xFE && i + 1 < bytes.size() ? 2 : 1;
        chars.Add(GbkDecode(bytes.substr(i, count)));
        i += count - 1;
    }
    return chars;
}

void CStamp::SetCircleText(CString title) {
    m_strTitle = title;
    m_arrTitleChars = SplitTitle(title);
}

SealSettings CStamp::Settings(const CRect& seal) const {
    SealSettings s;
    s.seal = seal;
    const LOGFONTA title = TitleFontInUse(m_logFont);
    // A set width decides the character size, otherwise the height does; the sign is dropped. The
    // default font, with width 0 and height -16, gives 16.
    s.charSize = title.lfWidth != 0 ? std::abs(title.lfWidth) : std::abs(title.lfHeight);
    // The count includes the empty first entry, so "ABC" is laid out as four.
    s.titleEntries = m_arrTitleChars.GetSize();
    s.borderWidth = m_nBorderWidth;
    s.charSpacing = m_nCharSpacing;
    s.charRotation = m_nCharRotation;
    s.figureSize = m_nFigureSize;
    s.figureOffset = CPoint(m_nFigureOffsetX, m_nFigureOffsetY);
    s.subTitleOffset = m_ptSubTitleOffset;
    s.subTitleWidth = m_nSubTitleWidth;
    s.subTitleHeight = m_nSubTitleHeight;
    return s;
}

void CStamp::DrawRing(CDC* dc, const SealLayout& layout) {
    CPen pen(PS_SOLID, m_nBorderWidth, SealRed);
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    dc->Ellipse(layout.ring);
    // GDI objects must not be destroyed while selected, so the old pen goes back before the local
    // one leaves scope.
    dc->SelectObject(oldPen);
    dc->SelectObject(static_cast<CBrush*>(oldBrush));
}

// Entry i of the layout places entry i of m_arrTitleChars, so the layout must be made after the
// last change of the title. Counting down leaves the turn of entry 0 in m_logFont, and WriteRecord
// stores it.
void CStamp::DrawTitle(CDC* dc, const SealLayout& layout) {
    for (int i = static_cast<int>(layout.title.size()) - 1; i >= 0; --i) {
        // The title font keeps the turn of the last character drawn, as documents do.
        m_logFont.lfEscapement = layout.title[static_cast<std::size_t>(i)].escapement;
        const LOGFONTA title = TitleFontInUse(m_logFont);
        // A GDI font has its turn fixed at creation, so the loop builds a new one per character.
        // Escapement is in tenths of a degree: 300 is a turn of 30 degrees.
        CFont font;
        font.CreateFontIndirect(&title);
        CFont* old = dc->SelectObject(&font);
        const CPoint at = layout.title[static_cast<std::size_t>(i)].at;
        dc->TextOut(at.x, at.y, m_arrTitleChars[i]);
        dc->SelectObject(old);
    }
}

void CStamp::DrawStar(CDC* dc, const CPoint* points) {
    CBrush brush(SealRed);
    CPen pen(PS_SOLID, 1, SealRed);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    // WINDING also fills the inner area that a self-crossing outline encloses; the ALTERNATE mode
    // would leave it hollow.
    const int oldMode = dc->SetPolyFillMode(WINDING);
    dc->Polygon(points, 6);
    dc->SetPolyFillMode(oldMode);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

// Mode 0 is the star and has no picture. It gives null like an unknown mode read from a record,
// for which the centre then stays empty.
CImageOper* CStamp::FigurePicture() {
    switch (m_nFigureMode) {
        case 1:
            return &m_imgCountry;
        case 2:
            return &m_imgPart;
        case 3:
            return &m_imgFigure;
        default:
            return nullptr;
    }
}

void CStamp::DrawCenter(CDC* dc) {
    if (!dc)
        return;
    // Makes its own layout because it is public and can be called without OnDraw.
    const SealLayout layout = LayOutSeal(Settings(m_rcSeal), false);
    if (m_nFigureMode == 0) {
        DrawStar(dc, layout.star);
        return;
    }
    CImageOper* picture = FigurePicture();
    if (picture && picture->m_bLoaded)
        picture->DrawPrintTrans(dc, 0, 0, &layout.figure, nullptr, 1, 0);
}

void CStamp::OnDraw(CDC* dc) {
    if (!dc)
        return;
    const SealLayout layout = LayOutSeal(Settings(m_rcSeal), false);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(SealRed);
    DrawRing(dc, layout);
    DrawTitle(dc, layout);
    DrawCenter(dc);
    CFont font;
    font.CreateFontIndirect(&m_logFontSub);
    CFont* oldFont = dc->SelectObject(&font);
    CRect box = layout.subTitle;
    // DT_NOCLIP lets a subtitle longer than its box run on below it instead of being cut.
    dc->DrawText(DoubleAmpersands(m_strSubTitle), &box, DT_CENTER | DT_WORDBREAK | DT_NOCLIP);
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    CBaseObject::OnDraw(dc);
}

void CStamp::DrawTurned(CDC* dc) {
    // The turned rectangle is a local copy, so m_rcSeal keeps its place for the screen.
    CRect turnedSeal = m_rcSeal;
    RevertRect(&turnedSeal, m_rcCanvas);
    const SealLayout layout = LayOutSeal(Settings(turnedSeal), true);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(SealRed);
    DrawRing(dc, layout);
    DrawTitle(dc, layout);
    if (m_nFigureMode == 0) {
        DrawStar(dc, layout.star);
    } else if (CImageOper* picture = FigurePicture(); picture && picture->m_bLoaded) {
        // An emblem turns with the seal.
        CImageOper turned;
        // The turn is made on a copy, as the stored emblem must stay upright for OnDraw.
        turned.Copy(picture);
        turned.Rotate180();
        turned.DrawPrintTrans(dc, 0, 0, &layout.figure, nullptr, 1, 0);
    }
    LOGFONTA upsideDown = m_logFontSub;
    upsideDown.lfEscapement = 1800;
    CFont measuring;
    measuring.CreateFontIndirect(&m_logFontSub);
    CFont* oldFont = dc->SelectObject(&measuring);
    const CString subTitle = DoubleAmpersands(m_strSubTitle);
    CRect box = LayOutSeal(Settings(m_rcSeal), false).subTitle;
    CRect measured = box;
    // DT_CALCRECT draws nothing and fits the rectangle to the wrapped text. The upright font is
    // selected for this, since the measurement is of unturned text.
    dc->DrawText(subTitle, &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    RevertRect(&box, m_rcCanvas);
    // Text at 1800 tenths of a degree runs left and up from its starting point, so the box moves
    // right by the measured width and down by its own height. A text 80 wide in a box 40 high
    // shifts it by 80 and 40.
    box.OffsetRect(measured.Width(), box.Height());
    CFont turnedFont;
    turnedFont.CreateFontIndirect(&upsideDown);
    dc->SelectObject(&turnedFont);
    dc->DrawText(subTitle, &box, DT_CENTER | DT_WORDBREAK | DT_NOCLIP);
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}

void CStamp::OnPrint(CDC* dc, CPrintInfo*) {
    if (!dc)
        return;
    if (m_bRevertPrint)
        DrawTurned(dc);
    else
        OnDraw(dc);
}

// While m_bFollowRect is set the seal takes the new box whole. Otherwise it keeps its size and
// moves with the box centre: from (50, 50) to (70, 60) shifts it by 20 and 10. The base call comes
// last because the shift needs the old m_rect.
int CStamp::SetRect(CRect rect, int force) {
    if (m_bFollowRect) {
        m_rcSeal = rect;
    } else {
        const CPoint to = rect.CenterPoint();
        const CPoint from = m_rect.CenterPoint();
        m_rcSeal.OffsetRect(to.x - from.x, to.y - from.y);
    }
    return CBaseObject::SetRect(rect, force);
}

CSize CStamp::GetDefaultSize() {
    return m_rect.left >= 0 ? m_rect.Size() : CSize(132, 132);
}

int CStamp::Copy(CBaseObject* source) {
    if (!CBaseObject::Copy(source))
        return 0;
    m_bFollowRect = 0;
    // A source of another class passes on just what the base copies; the seal settings stay and
    // the result is still 1.
    if (const auto* stamp = dynamic_cast<const CStamp*>(source)) {
        m_strTitle = stamp->m_strTitle;
        m_arrTitleChars = stamp->m_arrTitleChars;
        m_rcSeal = stamp->m_rcSeal;
        m_nBorderWidth = stamp->m_nBorderWidth;
        m_nCharSpacing = stamp->m_nCharSpacing;
        m_nCharRotation = stamp->m_nCharRotation;
        m_nFigureSize = stamp->m_nFigureSize;
        m_logFontSub = stamp->m_logFontSub;
        m_strSubTitle = stamp->m_strSubTitle;
        m_nSubTitleHeight = stamp->m_nSubTitleHeight;
        m_nSubTitleWidth = stamp->m_nSubTitleWidth;
        m_ptSubTitleOffset = stamp->m_ptSubTitleOffset;
        m_nStampReserved[0] = stamp->m_nStampReserved[0];
        m_nStampReserved[1] = stamp->m_nStampReserved[1];
        // A pasted stamp keeps its figure.
        m_nFigureMode = stamp->m_nFigureMode;
        m_nFigureOffsetX = stamp->m_nFigureOffsetX;
        m_nFigureOffsetY = stamp->m_nFigureOffsetY;
        if (stamp->m_imgFigure.m_bLoaded)
            m_imgFigure.Copy(&stamp->m_imgFigure);
        else
            m_imgFigure.UnLoad();
    }
    return 1;
}

// The order and the 32-bit widths are the stored format, and ReadVersionedRecord must match them
// step by step. The rectangles come after the fields that older records lack.
void CStamp::WriteRecord(CRecordWriter& out) const {
    out.Write(static_cast<std::int32_t>(m_nScale));
    out.Write(m_crColor);
    out.WriteString(m_strTitle);
    out.WriteString(m_strSubTitle);
    for (int value : {m_nBorderWidth, m_nSubTitleWidth, m_nSubTitleHeight, m_nCharSpacing})
        out.Write(static_cast<std::int32_t>(value));
    out.Write(m_logFont);
    out.Write(m_logFontSub);
    for (int value :
         {m_nFigureSize, m_nFigureOffsetX, m_nFigureOffsetY, m_nFigureMode,
          static_cast<int>(m_ptSubTitleOffset.x), static_cast<int>(m_ptSubTitleOffset.y),
          m_nCharRotation, m_nStampReserved[0], m_nStampReserved[1]})
        out.Write(static_cast<std::int32_t>(value));
    out.Write(m_rect);
    out.Write(m_rcSeal);
}

BOOL CStamp::ReadVersionedRecord(CRecordReader& in, float version) {
    std::int32_t scale = 0;
    COLORREF colour = 0;
    CString title, subTitle;
    std::int32_t sizes[4] = {};
    LOGFONTA font{}, subFont{};
    std::int32_t figure[6] = {};
    // Starts from the current values, so a record without these fields leaves them unchanged.
    std::int32_t later[3] = {m_nCharRotation, m_nStampReserved[0], m_nStampReserved[1]};
    CRect rect, seal;
    if (!ReadScale(in, scale) || !in.Read(colour) || !ReadRecordText(in, title) ||
        !ReadRecordText(in, subTitle))
        return FALSE;
    for (std::int32_t& value : sizes)
        if (!in.Read(value))
            return FALSE;
    if (!in.Read(font) || !in.Read(subFont))
        return FALSE;
    for (std::int32_t& value : figure)
        if (!in.Read(value))
            return FALSE;
    // Documents of 1.0 and before have no character rotation and no reserved values.
    if (version > CharRotationVersion)
        for (std::int32_t& value : later)
            if (!in.Read(value))
                return FALSE;
    if (!ReadBox(in, rect) || !ReadBox(in, seal))
        return FALSE;
    m_nScale = scale;
    m_crColor = colour;
    m_strSubTitle = subTitle;
    m_nBorderWidth = sizes[0];
    m_nSubTitleWidth = sizes[1];
    m_nSubTitleHeight = sizes[2];
    m_nCharSpacing = sizes[3];
    m_logFont = font;
    m_logFontSub = subFont;
    m_nFigureSize = figure[0];
    m_nFigureOffsetX = figure[1];
    m_nFigureOffsetY = figure[2];
    m_nFigureMode = figure[3];
    m_ptSubTitleOffset = CPoint(figure[4], figure[5]);
    m_nCharRotation = later[0];
    m_nStampReserved[0] = later[1];
    m_nStampReserved[1] = later[2];
    m_rect = rect;
    m_rcSeal = seal;
    // Rebuilds the split characters along with the string; setting m_strTitle alone would leave
    // the old ones to be drawn.
    SetCircleText(title);
    // Stops the next SetRect from replacing the loaded seal rectangle with the object's box.
    m_bFollowRect = 0;
    return TRUE;
}

BOOL CStamp::ReadRecord(CRecordReader& in) {
    // Passes a version above the limit, since WriteRecord includes the rotation and reserved
    // values.
    return ReadVersionedRecord(in, CharRotationVersion + 1);
}

int CStamp::SaveToDoc(IStorage* storage, int& counter, int keepModified) {
    return SaveRecordToDoc(storage, counter, keepModified);
}

int CStamp::LoadFromDoc(IStorage* storage, CString streamName, float version) {
    m_strStreamName = streamName;
    std::string bytes;
    if (!ReadStorageStream(storage, streamName, bytes))
        return 0;
    CRecordReader in(bytes);
    return ReadVersionedRecord(in, version) ? 1 : 0;
}
