/*
 * Keeps two pictures for the colour page: a base with the stored correction taken back out, and a
 * working copy with the current values applied, which is what the preview shows. Load builds both,
 * a slider change rebuilds the working copy from the base, and Apply writes the working copy and
 * its values into the object together, since the next Load relies on the two matching.
 */
#include "app/properties/StaticColorProperty.h"

#include "objects/StaticImage.h"

namespace {

// Values are offsets from a neutral 128 for colours and 100 for contrast and brightness: red 140
// adjusts by 12, contrast 90 by -10.
void Forwards(CImageOper& picture, const ColorCorrection& v) {
    picture.AdustRGB(v.red - 128, v.green - 128, v.blue - 128);
    picture.AdustContrast(v.contrast - 100);
    picture.AdustLightness(v.brightness - 100);
}

// The same three adjustments with their signs turned: red 140 now adjusts by -12.
void Backwards(CImageOper& picture, const ColorCorrection& v) {
    picture.AdustRGB(128 - v.red, 128 - v.green, 128 - v.blue);
    picture.AdustContrast(100 - v.contrast);
    picture.AdustLightness(100 - v.brightness);
}

}  // namespace

CRect FitPreview(CSize area, CSize picture) {
    // An empty side gives an empty rectangle and keeps the divisions below from meeting zero.
    if (area.cx <= 0 || area.cy <= 0 || picture.cx <= 0 || picture.cy <= 0)
        return CRect();
    const double ratio = static_cast<double>(picture.cx) / picture.cy;
    // The wider area is filled in height: 160x120 with a 100x200 picture gives width 60 and left
    // 50. A 400x200 picture takes the other path, height 80 and top 20.
    if (static_cast<double>(area.cx) / area.cy > ratio) {
        const int width = static_cast<int>(area.cy * ratio);
        const int left = (area.cx - width) / 2;
        return CRect(left, 0, left + width, area.cy);
    }
    const int height = static_cast<int>(area.cx / ratio);
    const int top = (area.cy - height) / 2;
    return CRect(0, top, area.cx, top + height);
}

CStaticColorProperty::CStaticColorProperty() : m_protocol({CardObjectStaticImage}) {}

CStaticColorProperty::~CStaticColorProperty() = default;

CStaticImage* CStaticColorProperty::Shown() const {
    return static_cast<CStaticImage*>(m_protocol.ShownOfKind());
}

bool CStaticColorProperty::Load(CBaseObject* object) {
    m_protocol.SetObject(object);
    CStaticImage* image = Shown();
    // A refused object leaves the former pictures and values in place, but the protocol already
    // holds the new object, so Apply's kind test then writes nothing.
    if (!image)
        return false;
    m_working = std::make_unique<CImageOper>();
    m_working->Copy(image->m_image.m_hBitmap);
    m_bColorKey = image->m_bTransparent;
    m_crKeyLow = image->m_crKeyLow;
    m_crKeyHigh = image->m_crKeyHigh;
    m_values = {image->m_nRed, image->m_nGreen, image->m_nBlue, image->m_nBrightness,
                image->m_nContrast};
    Backwards(*m_working, m_values);
    m_base = std::make_unique<CImageOper>();
    m_base->Copy(m_working.get());
    Forwards(*m_working, m_values);
    return true;
}

void CStaticColorProperty::Recompute() {
    if (!m_working || !m_base)
        return;
    // Starting again from the base keeps successive slider moves from piling up on each other.
    m_working = std::make_unique<CImageOper>();
    m_working->Copy(m_base.get());
    Forwards(*m_working, m_values);
}

void CStaticColorProperty::SetCorrection(const ColorCorrection& values) {
    m_values = values;
    Recompute();
}

void CStaticColorProperty::Restore() {
    SetCorrection(ColorCorrection{});
}

void CStaticColorProperty::Apply() {
    if (!m_working)
        return;
    m_protocol.ApplyToShown([&](CBaseObject& object) {
        auto& image = static_cast<CStaticImage&>(object);
        image.m_image.Copy(m_working->m_hBitmap);
        image.m_nRed = m_values.red;
        image.m_nGreen = m_values.green;
        image.m_nBlue = m_values.blue;
        image.m_nBrightness = m_values.brightness;
        image.m_nContrast = m_values.contrast;
        return true;
    });
}
