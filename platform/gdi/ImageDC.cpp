/*
 * Points a cairo image surface straight at a pixel buffer's memory, so drawing lands in the
 * picture without a copy back. The buffer is either the caller's or one the context owns. Clipping
 * uses two saved cairo levels: the system clip below, the context's own clip above.
 */
#include "platform/gdi/ImageDC.h"

#include "platform/gdi/DCImpl.h"

namespace {

std::unique_ptr<CDC::Impl> ImplFor(CPixelBuffer& picture, int dpi) {
    // Static because the surface keeps pointing at it after this function returns.
    static BYTE spare[4];
    // A picture without pixels still gets a surface, so the context measures text.
    BYTE* data = picture.IsEmpty() ? spare : picture.Bits();
    const int w = picture.IsEmpty() ? 1 : picture.Width(),
              h = picture.IsEmpty() ? 1 : picture.Height();
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, w, h, w * 4);
    cairo_t* cr = cairo_create(surface);
    // The cairo context holds its own reference to the surface.
    cairo_surface_destroy(surface);
    auto impl = std::make_unique<CDC::Impl>(
        cr, DeviceInfo{picture.Width(), picture.Height(), dpi, dpi}, true);
    cairo_destroy(cr);
    return impl;
}

}  // namespace

void CImageDC::SetSystemClip(const std::vector<CRect>* rects) {
    Impl& impl = State();
    // The level under the context's own saved one holds the system clip.
    cairo_restore(impl.cr);
    cairo_reset_clip(impl.cr);
    if (rects) {
        cairo_new_path(impl.cr);
        // An empty list leaves an empty path, and clipping to that blocks all drawing, unlike
        // null.
        for (const CRect& r : *rects)
            cairo_rectangle(impl.cr, r.left, r.top, r.Width(), r.Height());
        cairo_clip(impl.cr);
    }
    cairo_save(impl.cr);
    // The restore above discarded the context's own clip, so it is applied again within the new
    // system clip.
    impl.ApplyClip();
}

CImageDC::CImageDC(CPixelBuffer& picture, int dpi) : CImageDC(std::nullopt, &picture, dpi) {}

CImageDC::CImageDC(int width, int height, int dpi)
    : CImageDC(CPixelBuffer(width, height), nullptr, dpi) {}

CImageDC::CImageDC(std::optional<CPixelBuffer> own, CPixelBuffer* target, int dpi)
    : CDC(nullptr), m_own(std::move(own)), m_picture(target ? target : &*m_own) {
    // The base starts without an Impl because m_own, whose pixels the surface needs, is
    // constructed only after it.
    ResetImpl(ImplFor(*m_picture, dpi));
}
