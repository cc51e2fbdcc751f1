#include "platform/gdi/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

constexpr int kQuality = 75;
// Pictures beyond this many pixels are refused before anything is allocated.
constexpr unsigned long long kMaxPixels = 400ULL * 1000 * 1000;

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to
// the function that set the jump point. Those functions keep no C++ objects of their
// own, so nothing is skipped.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
void Silent(j_common_ptr) {}

bool DecodeInto(const BYTE* data, std::size_t size, CPixelBuffer& out) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = OnError;
    errors.pub.output_message = Silent;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    if (info.output_components != 4 ||
        static_cast<unsigned long long>(info.output_width) * info.output_height > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    out = CPixelBuffer(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                       CPixelBuffer::Uninitialised{});
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.Row(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

struct Encoded {
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
};

bool EncodeInto(const CPixelBuffer& picture, Encoded& encoded) {
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = OnError;
    errors.pub.output_message = Silent;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &encoded.bytes, &encoded.size);
    info.image_width = static_cast<JDIMENSION>(picture.Width());
    info.image_height = static_cast<JDIMENSION>(picture.Height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<BYTE*>(picture.Row(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::optional<CPixelBuffer> DecodeJpeg(std::span<const BYTE> bytes) {
    CPixelBuffer picture;
    if (!DecodeInto(bytes.data(), bytes.size(), picture))
        return std::nullopt;
    return picture;
}

bool EncodeJpeg(const CPixelBuffer& picture, std::vector<BYTE>& out) {
    out.clear();
    if (picture.IsEmpty())
        return false;
    Encoded encoded;
    const bool ok = EncodeInto(picture, encoded);
    if (ok)
        out.assign(encoded.bytes, encoded.bytes + encoded.size);
    std::free(encoded.bytes);
    return ok && !out.empty();
}
