#pragma once
// A device context that draws into a picture in memory: the memory DC of the Parts and
// the context of every headless drawing. Needs no display.

#include <optional>
#include <vector>

#include "platform/gdi/DC.h"

class CImageDC : public CDC {
public:
    // Draws into picture, which must outlive the context and keep its size.
    explicit CImageDC(CPixelBuffer& picture, int dpi = 96);
    // Draws into a black picture of its own.
    CImageDC(int width, int height, int dpi = 96);

    const CPixelBuffer* GetPixels() const override { return m_picture; }
    CPixelBuffer& Pixels() { return *m_picture; }

    // Keeps every drawing to these device rectangles beneath the clip region, as a
    // window's update region does, so a part of the picture is drawn again as it was;
    // null draws anywhere again.
    void SetSystemClip(const std::vector<CRect>* rects);

private:
    CImageDC(std::optional<CPixelBuffer> own, CPixelBuffer* target, int dpi);

    std::optional<CPixelBuffer> m_own;
    CPixelBuffer* m_picture;
};

// What the desktop window's context was for measuring text: 96 pixels to the inch, no
// mapping, whatever screen the program runs on (or none).
class CReferenceDC : public CImageDC {
public:
    CReferenceDC() : CImageDC(1, 1, 96) {}
};
