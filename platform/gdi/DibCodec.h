#pragma once
// The device-independent bitmap and BMP file layouts, written and read by our own code:
// BITMAPINFOHEADER, colour tables or BI_BITFIELDS masks, bottom-up rows padded to four
// bytes, at 1, 4, 8, 16, 24 and 32 bits a pixel. Nothing in the data is trusted: every
// size and offset is checked against the bytes that are there.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/PixelBuffer.h"

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr WORD kBmpFileType = 0x4D42;  // "BM"
inline constexpr int kBmpFileHeaderSize = 14;
inline constexpr int kBmpInfoHeaderSize = 40;

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};

bool IsValidDibDepth(int bitCount);
// Row bytes: ((width x bits + 31) / 32) x 4.
int DibRowBytes(int width, int bitCount);
// Bytes of the colour table or masks that follow a 40-byte header: entries for 1, 4 and
// 8 bits (biClrUsed, or 2^bits when 0), 12 bytes of masks for BI_BITFIELDS only.
std::size_t DibColourTableBytes(const BITMAPINFOHEADER& header);

// The header a picture gets at a depth: BI_BITFIELDS for 16 and 32 bits, else BI_RGB;
// 96 dpi in pixels per metre unless given.
BITMAPINFOHEADER MakeDibHeader(int width, int height, int bitCount, LONG pelsPerMeter = 3780);

// The header with the colour table (the standard palette of the depth) or the masks;
// empty for a depth that is not valid.
std::vector<BYTE> DibHeaderBytes(int width, int height, int bitCount);
// Header, colour table or masks, then the bits (the clipboard's CF_DIB layout).
std::vector<BYTE> EncodeDib(const CPixelBuffer& picture, int bitCount);
// The 14-byte file header in front of EncodeDib.
std::vector<BYTE> EncodeBmpFile(const CPixelBuffer& picture, int bitCount);

struct CDibInfo {
    BITMAPINFOHEADER header{};
    std::size_t tableBytes = 0;  // colour table or masks after the header
    std::size_t bitsOffset = 0;  // from the start of the DIB (after any file header)
};

// Reads the header of a DIB and checks it against the data; on failure error says why.
std::optional<CDibInfo> ReadDibInfo(std::span<const BYTE> dib, std::string& error);
std::optional<CPixelBuffer> DecodeDib(std::span<const BYTE> dib, std::string& error);
// A BMP file: the file header's offset of the bits is checked, its size field ignored.
std::optional<CPixelBuffer> DecodeBmpFile(std::span<const BYTE> file, std::string& error);
