#include "platform/gdi/JpegCodec.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

constexpr int kQuality = 75;
// libjpeg scales by M/8 for M from 1 to 16; nothing is ever scaled up here.
constexpr unsigned kScaleDenominator = 8;

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to
// RunGuarded. The steps hold no C++ object with a destructor across a libjpeg call, so the
// jump skips nothing.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
void Silent(j_common_ptr) {}

// Runs steps on a libjpeg decompressor or compressor whose errors jump back here rather than
// end the program, and frees it however the steps end. FALSE when libjpeg reported an error.
template <class Codec, class Steps>
bool RunGuarded(Codec& info, Steps&& steps) {
    const auto release = [&info] { jpeg_destroy(reinterpret_cast<j_common_ptr>(&info)); };
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = OnError;
    errors.pub.output_message = Silent;
    if (setjmp(errors.jump)) {
        release();
        return false;
    }
    bool ok = false;
    try {
        ok = steps();
    } catch (...) {
        release();
        throw;
    }
    release();
    return ok;
}

std::uint64_t OutputPixels(const jpeg_decompress_struct& info) {
    return static_cast<std::uint64_t>(info.output_width) * info.output_height;
}

// The largest scale of M/8 whose output the allowance grants; FALSE when not even 1/8 is.
bool ChooseScale(jpeg_decompress_struct& info, const PixelAllowance& allowance) {
    info.scale_denom = kScaleDenominator;
    for (unsigned m = kScaleDenominator; m >= 1; --m) {
        info.scale_num = m;
        jpeg_calc_output_dimensions(&info);
        if (!allowance || allowance(OutputPixels(info)))
            return true;
    }
    return false;
}

// With Adobe's marker every ink is stored inverted (Photoshop's way, which readers follow);
// without it the inks are stored as they are.
void CmykRowToBgrx(BYTE* row, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, row += 4) {
        unsigned c = row[0], m = row[1], y = row[2], k = row[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        row[0] = BYTE((y * k + 127) / 255);
        row[1] = BYTE((m * k + 127) / 255);
        row[2] = BYTE((c * k + 127) / 255);
        row[3] = 0;
    }
}

bool DecodeInto(const BYTE* data, std::size_t size, const PixelAllowance& allowance,
                CPixelBuffer& out) {
    jpeg_decompress_struct info;
    return RunGuarded(info, [&] {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
        jpeg_read_header(&info, TRUE);
        // libjpeg turns YCCK into CMYK itself; CMYK has no direct path to BGRX.
        const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
        info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
        if (!ChooseScale(info, allowance))
            return false;
        jpeg_start_decompress(&info);
        if (info.output_components != 4)
            return false;
        out = CPixelBuffer(static_cast<int>(info.output_width),
                           static_cast<int>(info.output_height), CPixelBuffer::Uninitialised{});
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = out.Row(static_cast<int>(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
            if (cmyk)
                CmykRowToBgrx(row, info.output_width, info.saw_Adobe_marker);
        }
        jpeg_finish_decompress(&info);
        return true;
    });
}

struct Encoded {
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
};

bool EncodeInto(const CPixelBuffer& picture, Encoded& encoded) {
    jpeg_compress_struct info;
    return RunGuarded(info, [&] {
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
        return true;
    });
}

bool HeaderInGreyOrColour(const BYTE* data, std::size_t size) {
    jpeg_decompress_struct info;
    return RunGuarded(info, [&] {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
        jpeg_read_header(&info, TRUE);
        const J_COLOR_SPACE space = info.jpeg_color_space;
        return space == JCS_GRAYSCALE || space == JCS_YCbCr || space == JCS_RGB;
    });
}

}  // namespace

bool IsJpegForDocuments(std::span<const BYTE> bytes) {
    return !bytes.empty() && HeaderInGreyOrColour(bytes.data(), bytes.size());
}

std::optional<CPixelBuffer> DecodeJpeg(std::span<const BYTE> bytes,
                                       const PixelAllowance& allowance) {
    CPixelBuffer picture;
    if (!DecodeInto(bytes.data(), bytes.size(), allowance, picture))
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
