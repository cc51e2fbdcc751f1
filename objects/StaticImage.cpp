/*
 * Holds a picture in a box and loads, scales, turns, clips, copies and paints it. A load fills
 * m_image, which the edits change and painting shows, and m_imageUnedited, which the edits here
 * leave alone. OnSetScale derives the drawn rectangle m_rcDraw from m_rect and the picture size,
 * and it must run again after either changes. The dragging code keeps the box in the picture's
 * proportions, and the menu code sets its items from the same flags that painting reads.
 */
#include "objects/StaticImage.h"

#include "common/imaging/GDIHelper.h"
#include "objects/PictureFileDialog.h"
#include "platform/gdi/DC.h"
#include "platform/ui/PromptService.h"

using namespace MenuItems;

namespace {

constexpr COLORREF Placeholder = 0x0000FF00;

// Names the edge to recompute for a drag mode when the proportions are kept.
struct AspectCorrection {
    BYTE mode;
    enum class Edge { Right, Bottom, Top } edge;
};

// Dragging the top or bottom edge sets the height, so the width follows; the side edges work the
// other way round. The top left corner adjusts the top, which leaves the bottom edge in place.
const AspectCorrection AspectCorrections[] = {
    {DragModeTop, AspectCorrection::Edge::Right},
    {DragModeBottom, AspectCorrection::Edge::Right},
    {DragModeTopRight, AspectCorrection::Edge::Right},
    {DragModeBottomRight, AspectCorrection::Edge::Right},
    {DragModeLeft, AspectCorrection::Edge::Bottom},
    {DragModeRight, AspectCorrection::Edge::Bottom},
    {DragModeBottomLeft, AspectCorrection::Edge::Bottom},
    {DragModeTopLeft, AspectCorrection::Edge::Top},
};

}  // namespace

const CRuntimeClass* CStaticImage::GetThisClass() {
    static const CRuntimeClass type{"CStaticImage", ObjectSchema, CBaseObject::GetThisClass()};
    return &type;
}

CStaticImage::CStaticImage(IObjectView* parent) : CBaseObject(parent) {
    m_byType = CardObjectStaticImage;
}

CStaticImage::~CStaticImage() {
    m_image.UnLoad();
    m_imageUnedited.UnLoad();
}

void CStaticImage::Destory() {
    m_strSourcePath.clear();
    m_strImageStream.clear();
    m_strFilePath.clear();
    m_imageUnedited.UnLoad();
    m_image.UnLoad();
    CBaseObject::Destory();
}

// Puts the adjustment values back to those a fresh load sets; the pictures and paths are not
// touched.
void CStaticImage::Reset() {
    m_nAngle = 0;
    m_nRed = m_nGreen = m_nBlue = 128;
    m_nBrightness = m_nContrast = 100;
    m_bImageModified = 0;
    m_bBlackWhite = 0;
    m_bImageBitModified = 0;
}

// Steps shared by both loads: the decoded file becomes both pictures.
BOOL CStaticImage::TakePicture(const CString& path) {
    // The file is decoded into a local first, so a failed load leaves the present picture and
    // paths alone.
    CImageOper picture;
    if (path.empty() || !picture.LoadFromFile(path, TRUE, nullptr))
        return FALSE;
    // Must come before the new values are set, because it unloads both pictures and clears the
    // paths.
    Destory();
    m_image.Copy(&picture);
    m_imageUnedited.Copy(&picture);
    m_nAngle = 0;
    m_nRed = m_nGreen = m_nBlue = 128;
    m_nBrightness = m_nContrast = 100;
    OnSetScale();
    m_strFilePath = path;
    m_byImageState = ImageStatePending;
    m_bImageModified = 1;
    m_bImageBitModified = 0;
    return TRUE;
}

BOOL CStaticImage::OnLoadFile(int reportFailure, const CString* path) {
    const CString chosen = path ? *path : ChoosePictureFile();
    // TakePicture clears the source path through Destory, so it is saved here. A file given by the
    // caller keeps the earlier source, while one chosen in the dialog becomes the new source.
    const CString previousSource = m_strSourcePath;
    // An empty choice ends without a message, whatever reportFailure says.
    if (chosen.empty())
        return 0;
    if (!TakePicture(chosen)) {
        if (reportFailure)
            AfxMessageBox(PictureOpenFailedText(), MB_OK);
        return 0;
    }
    m_strSourcePath = path ? previousSource : chosen;
    return 1;
}

BOOL CStaticImage::LoadImageA(CString path) {
    if (!TakePicture(path))
        return 0;
    m_strSourcePath = path;
    m_bEnhancedTrans = 0;
    m_bRotated = 0;
    return 1;
}

// With the proportions kept, the smaller factor wins and the picture stays at the top left of the
// box. A 100 by 100 picture in a 200 by 100 box has factors 2 and 1, so it is drawn 100 wide.
BOOL CStaticImage::OnSetScale() {
    if (!m_image.m_bLoaded)
        return 0;
    m_rcDraw = m_rect;
    const CSize picture = m_image.GetSize();
    if (m_bKeepAspect && picture.cx > 0 && picture.cy > 0) {
        const float sx = static_cast<float>(m_rect.Width()) / static_cast<float>(picture.cx);
        const float sy = static_cast<float>(m_rect.Height()) / static_cast<float>(picture.cy);
        if (sy < sx)
            m_rcDraw.right = static_cast<LONG>(static_cast<long double>(m_rcDraw.left) +
                                               static_cast<long double>(picture.cx) * sy);
        else
            m_rcDraw.bottom = static_cast<LONG>(static_cast<long double>(m_rcDraw.top) +
                                                static_cast<long double>(picture.cy) * sx);
    }
    return 1;
}

BYTE CStaticImage::GetDragOper(CRect bounds, CRect* proposed, BYTE dragMode) {
    const CSize picture = m_image.GetSize();
    if (proposed && m_bKeepAspect && m_image.m_bLoaded && picture.cx > 0) {
        // Height over width: a 200 by 100 picture gives 0.5, and dragging the right edge to a
        // width of 300 sets the height to 150.
        const double r = static_cast<double>(picture.cy) / picture.cx;
        for (const AspectCorrection& c : AspectCorrections) {
            if (c.mode != dragMode)
                continue;
            CRect& p = *proposed;
            if (c.edge == AspectCorrection::Edge::Right)
                p.right = p.left + static_cast<LONG>(p.Height() / r);
            else if (c.edge == AspectCorrection::Edge::Bottom)
                p.bottom = p.top + static_cast<LONG>(p.Width() * r);
            else
                p.top = p.bottom - static_cast<LONG>(p.Width() * r);
        }
    }
    // The base gets the rectangle after the correction, so its own handling works on the final
    // proportions.
    return CBaseObject::GetDragOper(bounds, proposed, dragMode);
}

int CStaticImage::SetRect(CRect rect, int force) {
    const int result = CBaseObject::SetRect(rect, force);
    // Has to follow the base call, as the scale is taken from the new m_rect.
    OnSetScale();
    return result;
}

CSize CStaticImage::GetDefaultSize() {
    return m_rect.left >= 0 ? m_rect.Size() : CSize(100, 100);
}

void CStaticImage::Rotate(int angle) {
    m_bModified = 1;
    const CRect r = m_rect;
    // A quarter turn swaps width and height and keeps the top left corner: 80 by 40 becomes 40 by
    // 80.
    const CRect turned(r.left, r.top, r.left + r.Height(), r.top + r.Width());
    switch (angle) {
        case 90:
            m_image.Rotate90();
            m_rect = turned;
            break;
        case 180:
            m_image.Rotate180();
            break;
        case 270:
            m_image.Rotate270();
            m_rect = turned;
            break;
        // An angle outside the three handled ones sets the flags and leaves picture, box and
        // m_nAngle alone.
        default:
            m_bRotated = 1;
            return;
    }
    // Turns add up within a full circle: 270 and then 180 make 450, stored as 90.
    m_nAngle = (m_nAngle + angle) % 360;
    m_bRotated = 1;
}

// Multiplies the selection by scale to get picture pixels and drops the fraction: 3 at a scale of
// 2.5 becomes 7.
void CStaticImage::CreateNewClipImageInfo(float scale, CRect s) {
    m_image.ClipImage(CRect(static_cast<LONG>(s.left * scale), static_cast<LONG>(s.top * scale),
                            static_cast<LONG>(s.right * scale),
                            static_cast<LONG>(s.bottom * scale)));
}

int CStaticImage::Copy(CBaseObject* source) {
    if (!CBaseObject::Copy(source))
        return 0;
    const auto* image = dynamic_cast<const CStaticImage*>(source);
    Destory();
    // A source of another class leaves this object without a picture, and the copy still counts as
    // done.
    if (!image)
        return 1;
    m_bKeepAspect = image->m_bKeepAspect;
    m_bTransparent = image->m_bTransparent;
    m_bRoundCorner = image->m_bRoundCorner;
    m_nRed = image->m_nRed;
    m_nGreen = image->m_nGreen;
    m_nBlue = image->m_nBlue;
    m_nBrightness = image->m_nBrightness;
    m_nContrast = image->m_nContrast;
    m_nAngle = image->m_nAngle;
    m_bRotated = image->m_bRotated;
    m_bFlipH = image->m_bFlipH;
    m_bFlipV = image->m_bFlipV;
    m_crTransparent = image->m_crTransparent;
    m_crKeyHigh = image->m_crKeyHigh;
    m_crKeyLow = image->m_crKeyLow;
    m_nRoundDivisor = image->m_nRoundDivisor;
    m_bEnhancedTrans = image->m_bEnhancedTrans;
    m_nEnhancedRange = image->m_nEnhancedRange;
    m_crEnhancedBack = image->m_crEnhancedBack;
    m_arrSeedPoints = image->m_arrSeedPoints;
    m_image.Copy(&image->m_image);
    m_imageUnedited.Copy(&image->m_imageUnedited);
    m_strFilePath = image->m_strFilePath;
    // A copy writes a picture stream of its own at the next save, whatever its source held.
    m_byImageState = ImageStatePending;
    if (!m_image.m_bLoaded)
        m_byImageState = ImageStateEmpty;
    OnSetScale();
    m_bModified = 1;
    return 1;
}

void CStaticImage::DrawPicture(CDC* dc) {
    if (!m_image.m_bLoaded) {
        dc->FillSolidRect(m_rect, Placeholder);
        return;
    }
    // Repeated at painting time because Rotate changes the box and the picture without rescaling.
    OnSetScale();
    if (m_bRoundCorner) {
        CRgn region;
        // The divisor comes from a setting, and the lower bound of 1 keeps zero and negative
        // values out.
        CGDIHelper::CreateRoundRectRgn(GetClipingRect(m_rcDraw, dc), region,
                                       std::max(m_nRoundDivisor, 1));
        dc->SelectClipRgn(&region);
    }
    // The colour range wins over the enhanced mode when both are set. The enhanced mode passes one
    // colour as both ends of the range and has a separate call for printers.
    if (m_bTransparent)
        m_image.DrawTrans(dc, m_crKeyLow, m_crKeyHigh, &m_rcDraw, nullptr, 1, 0);
    else if (m_bEnhancedTrans && dc->IsPrinting())
        m_image.DrawPrintTrans(dc, m_crEnhancedBack, m_crEnhancedBack, &m_rcDraw, nullptr, 1, 0);
    else if (m_bEnhancedTrans)
        m_image.DrawTrans(dc, m_crEnhancedBack, m_crEnhancedBack, &m_rcDraw, nullptr, 1, 0);
    else
        m_image.Draw(dc, m_rcDraw, TRUE, 0);
    // A null region removes the clip, so what the base draws afterwards is not cut by the round
    // corners.
    if (m_bRoundCorner)
        dc->SelectClipRgn(nullptr, RGN_COPY);
}

void CStaticImage::OnDraw(CDC* dc) {
    if (!dc)
        return;
    DrawPicture(dc);
    CBaseObject::OnDraw(dc);
}

void CStaticImage::OnPrint(CDC* dc, CPrintInfo* info) {
    if (!dc)
        return;
    DrawPicture(dc);
    CBaseObject::OnPrint(dc, info);
}

IObjectMenu* CStaticImage::OnContextMenu(IObjectMenu* menu) {
    IObjectMenu* popup = CBaseObject::OnContextMenu(menu);
    SetMenuState(popup);
    return popup;
}

void CStaticImage::SetMenuState(IObjectMenu* menu) {
    if (!menu)
        return;
    const bool loaded = m_image.m_bLoaded;
    const struct {
        UINT id;
        bool on;
    } checks[] = {{ID_IMAGE_KEEPASPECT, m_bKeepAspect != 0},
                  {ID_IMAGE_TRANSPARENT, m_bTransparent != 0},
                  {ID_IMAGE_BLACKWHITE, m_bBlackWhite != 0},
                  {ID_IMAGE_ROUNDCORNER, m_bRoundCorner != 0}};
    for (const auto& c : checks)
        menu->CheckMenuItem(c.id, MF_BYCOMMAND | (c.on ? MF_CHECKED : MF_UNCHECKED));
    // The colour range needs transparency switched on, pasting needs a picture on the clipboard,
    // and the other items here need a loaded picture.
    const struct {
        UINT id;
        bool grey;
    } greys[] = {{ID_IMAGE_TRANSPARENT_RANGE, !m_bTransparent},
                 {ID_IMAGE_SAVEAS, !loaded},
                 {ID_IMAGE_BRIGHTNESS, !loaded},
                 {ID_IMAGE_RGB, !loaded},
                 {ID_IMAGE_ROTATE_RIGHT, !loaded},
                 {ID_IMAGE_ROTATE_LEFT, !loaded},
                 {ID_IMAGE_FLIP_H, !loaded},
                 {ID_IMAGE_FLIP_V, !loaded},
                 {ID_IMAGE_COPY, !loaded},
                 {ID_IMAGE_SELECT, !loaded},
                 {ID_IMAGE_PASTE, !menu->ClipboardHasPicture()}};
    // Sets the enabled state as well as the grey one, so a menu used again does not keep an old
    // state.
    for (const auto& g : greys)
        menu->EnableMenuItem(g.id, MF_BYCOMMAND | (g.grey ? MF_GRAYED : MF_ENABLED));
}
