#pragma once
// The picture of the whole system: loaded from files, bytes or resources, held as one
// 32-bit bitmap (blue, green, red, unused), drawn stretched or with a colour key,
// saved to files or encoded bytes, moved through the clipboard, processed pixel by
// pixel, and able to hide a list of points in its first pixel row.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/imaging/BmpProc.h"
#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Rect.h"
#include "platform/gdi/DC.h"

// Kind of picture data from its first bytes; also the format code of SaveImageToBuffer.
enum ImageDataType {
    ImageDataUnknown = 0,
    ImageDataBmp = 1,
    ImageDataPcx = 2,
    ImageDataJpeg = 4,
    ImageDataGif = 8,
    ImageDataPng = 64,
    ImageDataWmf = 256,
};

// Format by file extension.
enum IMGFORMAT {
    IMGFORMAT_UNKNOWN = 0,
    IMGFORMAT_BMP,
    IMGFORMAT_CUR,
    IMGFORMAT_ICO,
    IMGFORMAT_PCX,
    IMGFORMAT_DCX,
    IMGFORMAT_GIF,
    IMGFORMAT_PNG,
    IMGFORMAT_TGA,
    IMGFORMAT_WMF,
    IMGFORMAT_EMF,
    IMGFORMAT_TIFF,
    IMGFORMAT_JPEG,
    IMGFORMAT_PSD,
};

using CPointList = CArrayOf<CPoint>;

class CImageOper {
public:
    CImageOper() = default;
    virtual ~CImageOper();
    CImageOper(const CImageOper&) = delete;
    CImageOper& operator=(const CImageOper&) = delete;

    int m_bLoaded = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CBmpProc m_BmpProc;
    CString m_strFilePath;
    HBITMAP m_hBitmap = nullptr;

    void UnLoad();
    BOOL PrepareDraw();
    CSize GetSize() const { return CSize(m_nWidth, m_nHeight); }
    // Changes whenever the held pixels change; 0 when nothing is held.
    std::uint64_t Fingerprint() const;
    CString GetFilePath() const { return m_strFilePath; }

    BOOL LoadFromFile(const CString& path, BOOL showError, CPointList* points);
    BOOL LoadFromData(const BYTE* data, int len, CPointList* points);
    BOOL LoadFromResource(int id, const CString& type);
    BOOL Copy(HBITMAP bitmap);
    BOOL Copy(const CImageOper* source);
    BOOL Copy(HBITMAP bitmap, const CRect* part);
    BOOL CopyFromBoard();

    BOOL SaveImageToFile(const CString& path, CPointList* points);
    // data is allocated with malloc and freed by the caller with free. On failure data is
    // null and len 0 when no memory could be had for the bytes, -1 when the picture could
    // not be encoded (none held, a format not written, the encoder failed).
    BOOL SaveImageToBuffer(BYTE*& data, long& len, int format, CPointList* points);
    BOOL CopyToBoard();

    void Draw(CDC* dc, CRect rect, BOOL stretch, int unused);
    void DrawTrans(CDC* dc, COLORREF low, COLORREF high, const CRect* dst, const CRect* src, int,
                   int);
    void DrawPrintTrans(CDC* dc, COLORREF low, COLORREF high, const CRect* dst, const CRect* src,
                        int, int);

    // The point strip in the first row of a picture.
    static void WritePointToBmp(CPixelBuffer& bitmap, const CPointList* points);
    static void LoadPointFromBmp(const CPixelBuffer& bitmap, CPointList* points);

    // Pixel operations; each replaces the held bitmap and does nothing when none is held.
    void AdustLightness(int d);
    void AdustContrast(int d);
    void AdustRGB(int r, int g, int b);
    void ConvertTobit();
    void updown();
    void leftright();
    void Rotate90();
    void Rotate180();
    void Rotate270();
    void ClipImage(CRect rect);
    BOOL GetPhotoHead(int x, int y, int r, int g, int b, int tolerance);
    static void RegionGrow(const BYTE* source, BYTE* target, BYTE* marks, int width, int height,
                           int x, int y, int tolerance, int r, int g, int b);
    // A new 24-bit bitmap owned by the caller; null when nothing is held.
    HBITMAP Get24Bitmap() const;
    static int ImageLightnessAdjust(BYTE v, int d);
    static BYTE ImageContrastAdjust(BYTE v, int d);
    static void MyTransparentBlt(CDC* target, int x, int y, int width, int height, CDC* source,
                                 int xSrc, int ySrc, int widthSrc, int heightSrc, UINT transparent);
    static bool TransparentBltU(CDC* target, int x, int y, int width, int height, CDC* source,
                                int xSrc, int ySrc, int widthSrc, int heightSrc, UINT transparent);

    // What the first bytes of data are the signature of.
    static ImageDataType ImageType(const BYTE* data, int len);

protected:
    static IMGFORMAT GetImgFileType(const CString& path);

private:
    // Decodes the bytes read into the held bitmap (nothing is held before); FALSE when they
    // cannot be read, decoded or held.
    BOOL HoldDecoded(const std::function<std::vector<BYTE>()>& read, CPointList* points);
    // Holds picture as the new bitmap (the replacement step of every change).
    void Replace(HBITMAP picture);
    // Keeps bytes as the picture's JPEG form, for as long as the pixels stay as they are.
    void RememberJpeg(std::vector<BYTE> bytes);
    // The remembered JPEG form while it still shows the held pixels; null otherwise.
    const std::vector<BYTE>* CurrentJpeg() const;

    // An unedited picture is saved again as the bytes it came from, without encoding; the
    // fingerprint of the pixels tells whether anything edited them since.
    JpegBytes m_jpeg;
    std::uint64_t m_jpegFingerprint = 0;
};
