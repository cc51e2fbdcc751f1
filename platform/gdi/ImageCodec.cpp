/*
 * Turns encoded picture bytes into four-byte blue, green, red, zero pixels and back, in memory or
 * through files. Decoding first picks out JPEG by its leading bytes; anything else has its header
 * read and its pixel count put to the allowance before a decoder runs. Encoding sends BMP and JPEG
 * to their own codecs and the rest through a wxImage copy. File functions only wrap the memory
 * ones, and failures come back as empty results or FALSE, with wxWidgets' log messages silenced.
 */
#include "platform/gdi/ImageCodec.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/quantize.h>

#include <filesystem>
#include <mutex>
#include <string>

#include "platform/gdi/DibCodec.h"
#include "platform/gdi/JpegCodec.h"
#include "platform/gdi/PictureHeader.h"

namespace {

// Walks wxImage's separate planes, three bytes of colour and one of alpha a pixel, in step with
// the four-byte output. Both planes are packed without row padding, so their pointers simply run
// on from row to row.
CPixelBuffer FromImage(const wxImage& image) {
    const int w = image.GetWidth(), h = image.GetHeight();
    CPixelBuffer picture(w, h);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    const bool masked = image.HasMask();
    const unsigned char mr = image.GetMaskRed(), mg = image.GetMaskGreen(),
                        mb = image.GetMaskBlue();
    for (int y = 0; y < h; ++y) {
        BYTE* out = picture.Row(y);
        for (int x = 0; x < w; ++x, rgb += 3, out += 4) {
            unsigned r = rgb[0], g = rgb[1], b = rgb[2];
            if (alpha) {
                const unsigned a = *alpha++;
                // Scales by alpha over black, with 127 added to round to nearest: 200 at alpha 128
                // gives 25727 / 255 = 100.
                r = (r * a + 127) / 255;
                g = (g * a + 127) / 255;
                b = (b * a + 127) / 255;
            }
            // Compares the source bytes, not the scaled r, g and b, since alpha may already have
            // changed those.
            if (masked && rgb[0] == mr && rgb[1] == mg && rgb[2] == mb)
                r = g = b = 0;
            out[0] = BYTE(b);
            out[1] = BYTE(g);
            out[2] = BYTE(r);
            out[3] = 0;
        }
    }
    return picture;
}

struct WxFormat {
    PictureFormat format;
    wxBitmapType type;
};
constexpr WxFormat kWxFormats[] = {
    {PictureFormat::Png, wxBITMAP_TYPE_PNG},
    {PictureFormat::Gif, wxBITMAP_TYPE_GIF},
    {PictureFormat::Jpeg, wxBITMAP_TYPE_JPEG},
    {PictureFormat::Tiff, wxBITMAP_TYPE_TIFF},
};

}  // namespace

bool IsJpegData(std::span<const BYTE> bytes) {
    // FF D8 is the start-of-image marker, and the third FF begins the marker that must follow it.
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

namespace {

constexpr struct {
    HeaderFormat format;
    wxBitmapType type;
} kWxDecoders[] = {
    {HeaderFormat::Png, wxBITMAP_TYPE_PNG},   {HeaderFormat::Gif, wxBITMAP_TYPE_GIF},
    {HeaderFormat::Tiff, wxBITMAP_TYPE_TIFF}, {HeaderFormat::Pcx, wxBITMAP_TYPE_PCX},
    {HeaderFormat::Pnm, wxBITMAP_TYPE_PNM},   {HeaderFormat::Ico, wxBITMAP_TYPE_ICO},
    {HeaderFormat::Cur, wxBITMAP_TYPE_CUR},   {HeaderFormat::Tga, wxBITMAP_TYPE_TGA},
};

// Through the decoder of the format whose header was read, never another that wxImage
// might try next.
std::optional<CPixelBuffer> DecodeWhole(std::span<const BYTE> bytes, HeaderFormat format) {
    if (format == HeaderFormat::Bmp) {
        std::string error;
        return DecodeBmpFile(bytes, error);
    }
    // A format missing from the table leaves the type invalid, for which wxImage finds no handler,
    // so LoadFile fails.
    wxBitmapType type = wxBITMAP_TYPE_INVALID;
    for (const auto& decoder : kWxDecoders)
        if (decoder.format == format)
            type = decoder.type;
    EnsureImageHandlers();
    wxLogNull quiet;  // a bad file is a result here, not a message
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    if (!image.LoadFile(stream, type) || !image.IsOk())
        return std::nullopt;
    return FromImage(image);
}

}  // namespace

std::optional<CPixelBuffer> DecodePicture(std::span<const BYTE> bytes,
                                          const PixelAllowance& allowance) {
    // JPEG goes before the header check because its decoder can retry at smaller scales, where the
    // check below could only refuse the full size.
    if (IsJpegData(bytes))
        return DecodeJpeg(bytes, allowance);
    const std::optional<CPictureHeader> header = ReadPictureHeader(bytes);
    // An empty allowance converts to false, so without one only an unreadable header stops the
    // decoding.
    if (!header || (allowance && !allowance(header->pixels)))
        return std::nullopt;
    return DecodeWhole(bytes, header->format);
}

void EnsureImageHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        // PNG stands for the whole set: if its handler is already there, the handlers are taken as
        // installed and not added again.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
    });
}

std::vector<BYTE> ReadPictureFile(const CString& path) {
    wxLogNull quiet;  // a missing file is a result here, not a message
    std::vector<BYTE> bytes;
    // A folder opens too, and its length reads as about 2^63.
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path.utf8_string()), error))
        return bytes;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return bytes;
    const wxFileOffset length = file.Length();
    // Checked before the resize, so neither a failed length nor a huge file leads to an
    // allocation.
    if (length <= 0 || static_cast<std::uint64_t>(length) > kMaxPictureFileBytes)
        return bytes;
    bytes.resize(static_cast<std::size_t>(length));
    // A short read gives nothing rather than a buffer whose tail is zeroes.
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        bytes.clear();
    return bytes;
}

std::optional<CPixelBuffer> DecodePictureFile(const CString& path) {
    const std::vector<BYTE> bytes = ReadPictureFile(path);
    if (bytes.empty())
        return std::nullopt;
    return DecodePicture(bytes);
}

BOOL EncodePicture(const CPixelBuffer& picture, PictureFormat format, std::vector<BYTE>& out) {
    // Cleared before any return, so a caller's old bytes never survive a failure.
    out.clear();
    if (picture.IsEmpty())
        return FALSE;
    if (format == PictureFormat::Bmp) {
        out = EncodeBmpFile(picture, 32);
        return !out.empty();
    }
    if (format == PictureFormat::Jpeg)
        return EncodeJpeg(picture, out);
    EnsureImageHandlers();
    wxLogNull quiet;
    const int w = picture.Width(), h = picture.Height();
    // The false skips clearing the new image, as the loop below writes every pixel.
    wxImage image(w, h, false);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < h; ++y) {
        const BYTE* in = picture.Row(y);
        for (int x = 0; x < w; ++x, in += 4, rgb += 3) {
            // Swaps blue, green, red into wxImage's red, green, blue order; the fourth byte is
            // dropped.
            rgb[0] = in[2];
            rgb[1] = in[1];
            rgb[2] = in[0];
        }
    }
    wxBitmapType type = wxBITMAP_TYPE_INVALID;
    for (const WxFormat& f : kWxFormats)
        if (f.format == format)
            type = f.type;
    // GIF holds at most 256 colours, chosen from the picture.
    if (format == PictureFormat::Gif) {
        wxImage reduced;
        // The flag has the reduced colours written back as RGB into the destination, so the image
        // saved next holds no more than 256 different ones.
        if (!wxQuantize::Quantize(image, reduced, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE))
            return FALSE;
        image = reduced;
    }
    wxMemoryOutputStream stream;
    if (!image.SaveFile(stream, type))
        return FALSE;
    out.resize(stream.GetSize());
    stream.CopyTo(out.data(), out.size());
    return !out.empty();
}

BOOL WritePictureFile(const CString& path, std::span<const BYTE> bytes) {
    wxLogNull quiet;
    wxFFile file(path, "wb");
    if (!file.IsOpened())
        return FALSE;
    const bool written = file.Write(bytes.data(), bytes.size()) == bytes.size();
    // Close stands first so that it runs even after a short write: the file must be closed before
    // it is removed, and buffered data may fail to reach the disk only at this point.
    if (file.Close() && written)
        return TRUE;
    wxRemoveFile(path);
    return FALSE;
}

BOOL EncodePictureFile(const CPixelBuffer& picture, PictureFormat format, const CString& path) {
    std::vector<BYTE> bytes;
    // Encodes fully before the path is opened, so a picture that cannot be encoded leaves an
    // existing file untouched.
    return EncodePicture(picture, format, bytes) && WritePictureFile(path, bytes);
}
