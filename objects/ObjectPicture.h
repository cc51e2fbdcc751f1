#pragma once
// The picture an object holds, until Baselith's image class lands: decoded pixels with
// the operations the background and the images use. Everything happens in memory, so no
// scratch file is shared between documents or running programs.

#include <optional>
#include <span>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/Rect.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/PixelBuffer.h"

class CDC;

class CObjectPicture {
public:
    BOOL LoadFromFile(const CString& path);
    BOOL LoadFromData(std::span<const BYTE> bytes);
    void SetPixels(CPixelBuffer pixels);
    // FALSE and no change when the source holds nothing.
    BOOL Copy(const CObjectPicture& source);
    void UnLoad();
    CSize GetSize() const;
    const CPixelBuffer* Pixels() const { return m_pixels ? &*m_pixels : nullptr; }

    // Clockwise.
    void Rotate90();
    void Rotate180();
    void Rotate270();
    // Keeps the part of the picture inside rect (pixels); nothing when none is.
    void ClipImage(CRect rect);
    // Paints colour into the 4-connected region around (x, y) whose channels each lie
    // within tolerance of the seed's.
    void FillRegion(int x, int y, COLORREF colour, int tolerance);

    BOOL Draw(CDC* dc, const CRect& rect) const;
    // Leaves out the pixels whose every channel lies within low..high.
    BOOL DrawTrans(CDC* dc, COLORREF low, COLORREF high, const CRect& rect) const;

    BOOL SaveImageToBuffer(PictureFormat format, std::vector<BYTE>& out) const;
    // Encoded by the file's extension; FALSE for an extension no encoder has.
    BOOL SaveImageToFile(const CString& path) const;

    // The encoder of a file name's extension.
    static std::optional<PictureFormat> FormatOfPath(const CString& path);

    BOOL m_bLoaded = FALSE;

private:
    std::optional<CPixelBuffer> m_pixels;
};
