/*
 * Makes JPEGs in memory: one function drives libjpeg itself to write a strip of ink blocks, the
 * other passes repeatable noise to EncodePicture.
 */
#include "tests/platform/gdi/TestJpegs.h"

#include <cstdlib>
#include <iterator>
#include <random>

#include "platform/gdi/ImageCodec.h"

std::vector<BYTE> CmykJpeg(J_COLOR_SPACE space, bool adobe) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = kBlock * static_cast<JDIMENSION>(std::size(kInks));
    info.image_height = kBlock;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, space);
    // Must follow jpeg_set_colorspace, which sets this flag itself.
    info.write_Adobe_marker = adobe;
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<BYTE> row(info.image_width * 4);
    for (std::size_t x = 0; x < info.image_width; ++x) {
        const Ink& ink = kInks[x / kBlock];
        const BYTE inks[4] = {ink.c, ink.m, ink.y, ink.k};
        for (int i = 0; i < 4; ++i)
            row[x * 4 + i] = adobe ? BYTE(255 - inks[i]) : inks[i];
    }
    while (info.next_scanline < info.image_height) {
        // Every scanline is the same row, so each ink fills its whole block.
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Copied first, since jpeg_mem_dest allocated the buffer with malloc and the caller must free
    // it.
    std::vector<BYTE> bytes(out, out + size);
    std::free(out);
    return bytes;
}

std::vector<BYTE> NoiseJpeg(int width, int height) {
    CPixelBuffer picture(width, height);
    // The fixed seed gives the same noise on every run.
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, random() & 0xFFFFFF);
    std::vector<BYTE> bytes;
    EncodePicture(picture, PictureFormat::Jpeg, bytes);
    return bytes;
}
