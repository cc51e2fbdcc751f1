/*
 * Carries pictures between DIB bytes and the wxWidgets clipboard, through a pixel buffer and a
 * wxImage. Both directions hold the clipboard open with a locker that closes it on every return.
 */
#include "platform/gdi/Clipboard.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>

#include <string>

#include "platform/gdi/DibCodec.h"
#include "platform/gdi/ImageCodec.h"

BOOL SetClipboardDib(std::span<const BYTE> dib) {
    std::string error;
    // Decoding comes before the clipboard is opened, so bytes that don't decode leave its contents
    // alone.
    const std::optional<CPixelBuffer> picture = DecodeDib(dib, error);
    if (!picture)
        return FALSE;
    // The false skips clearing the image, as the loop sets every pixel.
    wxImage image(picture->Width(), picture->Height(), false);
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) {
            const COLORREF c = picture->GetPixel(x, y);
            image.SetRGB(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
        }
    EnsureImageHandlers();
    wxClipboardLocker lock;
    if (!lock)
        return FALSE;
    wxTheClipboard->Clear();
    // The clipboard takes ownership of the data object, so it isn't deleted here.
    return wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
}

std::optional<std::vector<BYTE>> GetClipboardDib() {
    EnsureImageHandlers();
    wxClipboardLocker lock;
    if (!lock || !wxTheClipboard->IsSupported(wxDF_BITMAP))
        return std::nullopt;
    wxBitmapDataObject data;
    if (!wxTheClipboard->GetData(data) || !data.GetBitmap().IsOk())
        return std::nullopt;
    const wxImage image = data.GetBitmap().ConvertToImage();
    CPixelBuffer picture(image.GetWidth(), image.GetHeight());
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, y,
                             RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
    // Written at 32 bits a pixel whatever the depth of the bitmap found.
    return EncodeDib(picture, 32);
}
