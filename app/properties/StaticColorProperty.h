#pragma once
// The rules of the colour correction page without its window: the preview recomputed
// from the uncorrected picture at every slider change, and the correction applied to
// the loaded picture alone.

#include <memory>

#include "app/properties/PropertyPageProtocol.h"
#include "platform/core/Rect.h"

class CImageOper;
class CStaticImage;

struct ColorCorrection {
    int red = 128;
    int green = 128;
    int blue = 128;
    int brightness = 100;
    int contrast = 100;
    bool operator==(const ColorCorrection&) const = default;
};

// Where a picture of that size is drawn in a preview area, keeping its proportions.
CRect FitPreview(CSize area, CSize picture);

class CStaticColorProperty {
public:
    CStaticColorProperty();
    ~CStaticColorProperty();

    CPropertyPageProtocol& Protocol() { return m_protocol; }
    // Rebuilds both pictures from the object; false when it is no static image.
    bool Load(CBaseObject* object);
    // The operator ended a slider move: the preview is recomputed.
    void SetCorrection(const ColorCorrection& values);
    // "恢复原色".
    void Restore();
    // "确认调色应用": the loaded picture takes the preview and the values.
    void Apply();

    const ColorCorrection& Values() const { return m_values; }
    // What the preview shows; null until a picture was loaded.
    const CImageOper* Preview() const { return m_working.get(); }
    const CImageOper* Base() const { return m_base.get(); }
    BOOL m_bColorKey = FALSE;
    COLORREF m_crKeyLow = 0;
    COLORREF m_crKeyHigh = 0;

private:
    void Recompute();
    CStaticImage* Shown() const;

    CPropertyPageProtocol m_protocol;
    std::unique_ptr<CImageOper> m_working;
    std::unique_ptr<CImageOper> m_base;
    ColorCorrection m_values;
};
