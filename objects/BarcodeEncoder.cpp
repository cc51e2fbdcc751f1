/*
 * Turns text or bytes into a bitmap of a linear barcode or a PDF417 symbol. Both entry points take
 * the same path: Encode has the zint library work out the modules, FitsAPicture checks the size
 * before a pixel buffer is made, the dark modules are painted on white, and Turned rotates the
 * finished picture. For a linear code the text is first brought into the form its symbology needs.
 * Settings or data that cannot be used give an empty optional, so callers have to test the result.
 */
#include "objects/BarcodeEncoder.h"

#include <zint.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/GbkCodec.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/ImageDC.h"

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);
// Modules of white each side of a symbol, so scanners find its ends.
constexpr int LinearQuietModules = 10;
constexpr int PdfQuietModules = 2;
// The height of a PDF417 row in modules.
constexpr int PdfRowModules = 3;
// A symbol larger than this comes from damaged settings, never from a card.
constexpr long long MaxSymbolSide = 32768;
// The tighter limit for large symbols: two sides of 32768 would make sixteen times as many pixels.
constexpr long long MaxSymbolPixels = 64LL << 20;

// The sides are tested before they are multiplied, and in 64 bits, so the product cannot overflow.
bool FitsAPicture(long long width, long long height) {
    return width > 0 && height > 0 && width <= MaxSymbolSide && height <= MaxSymbolSide &&
           width * height <= MaxSymbolPixels;
}

enum class Normalise { None, Digits, StarStrip, Codabar };

// Ties the code that callers pass to the library's own number and to the way data and bar widths
// are prepared. A padDigits of 0 sets no length.
struct Symbology {
    int code;
    int zint;
    bool twoWidths;  // bars and spaces are either narrow or wide
    Normalise normalise;
    int padDigits;  // digits without the check digit, filled with leading zeros
};

// Codes 2 and 7 share BARCODE_EANX, where the library tells EAN-13 from EAN-8 by the number of
// digits. Filling up to 12 or 7 digits is therefore what keeps the two apart.
const Symbology Symbologies[] = {
    {1, BARCODE_CODE39, true, Normalise::StarStrip, 0},
    {2, BARCODE_EANX, false, Normalise::Digits, 12},
    {3, BARCODE_CODE128, false, Normalise::None, 0},
    {4, BARCODE_C25IND, true, Normalise::Digits, 0},
    {5, BARCODE_C25INTER, true, Normalise::Digits, 0},
    {6, BARCODE_UPCA, false, Normalise::Digits, 11},
    {7, BARCODE_EANX, false, Normalise::Digits, 7},
    {8, BARCODE_UPCE, false, Normalise::Digits, 6},
    {9, BARCODE_C25STANDARD, true, Normalise::Digits, 0},
    {10, BARCODE_GS1_128, false, Normalise::None, 0},
    {11, BARCODE_CODABAR, true, Normalise::Codabar, 0},
    {12, BARCODE_CODE93, false, Normalise::None, 0},
    {13, BARCODE_EXCODE39, true, Normalise::StarStrip, 0},
};

const Symbology* FindSymbology(int code) {
    for (const Symbology& s : Symbologies)
        if (s.code == code)
            return &s;
    return nullptr;
}

bool IsCodabarEnd(char c) {
    return c >= 'A' && c <= 'D';
}

// The data as the library takes it; nothing when the symbology cannot hold it.
std::optional<std::string> Normalised(const Symbology& s, std::string data) {
    switch (s.normalise) {
        case Normalise::Digits:
            if (data.empty() ||
                !std::all_of(data.begin(), data.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return std::nullopt;
            // A full-length number carries its own check digit, which the library checks.
            if (s.padDigits > 0 && static_cast<int>(data.size()) > s.padDigits + 1)
                return std::nullopt;
            // With 12 digits wanted, "123" becomes "000000000123". Twelve digits go through as
            // they are, thirteen count as a number with its check digit, and fourteen were refused
            // above.
            if (s.padDigits > 0 && static_cast<int>(data.size()) < s.padDigits)
                data.insert(0, static_cast<size_t>(s.padDigits) - data.size(), '0');
            break;
        case Normalise::StarStrip:
            // The library adds the start and stop stars itself, so "*AB*" is passed on as "AB".
            // The length test keeps a single "*" from counting as both ends.
            if (data.size() >= 2 && data.front() == '*' && data.back() == '*')
                data = data.substr(1, data.size() - 2);
            break;
        case Normalise::Codabar:
            // Codabar data has to begin and end with a letter from A to D, and a missing one is
            // filled in with A: "123" becomes "A123A", while "B12D" stays. The length test below
            // keeps one letter from serving as both ends, so "A" becomes "AA".
            if (data.empty() || !IsCodabarEnd(data.front()))
                data.insert(0, 1, 'A');
            if (data.size() < 2 || !IsCodabarEnd(data.back()))
                data += 'A';
            break;
        case Normalise::None:
            break;
    }
    // In GS1 mode the library expects an identifier in square brackets before the data. Text that
    // does not begin with a bracket gets one, so "123" becomes "[90]123".
    if (s.zint == BARCODE_GS1_128 && (data.empty() || data.front() != '['))
        data = "[90]" + data;
    return data;
}

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using SymbolPtr = std::unique_ptr<zint_symbol, SymbolDeleter>;

// Returns null for empty data and for every failure. What the three options mean depends on the
// symbology: linear codes pass 0 for each, PDF417 passes error correction level, columns and rows.
SymbolPtr Encode(int zintSymbology, const std::string& data, int option1, int option2,
                 int option3) {
    SymbolPtr symbol(ZBarcode_Create());
    if (!symbol || data.empty())
        return nullptr;
    symbol->symbology = zintSymbology;
    symbol->option_1 = option1;
    symbol->option_2 = option2;
    symbol->option_3 = option3;
    symbol->input_mode = zintSymbology == BARCODE_GS1_128 ? GS1_MODE : DATA_MODE;
    const int result =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<int>(data.size()));
    // Results below ZINT_ERROR are warnings, where the library has still made a symbol, so they
    // are accepted.
    if (result >= ZINT_ERROR || symbol->width <= 0 || symbol->rows <= 0)
        return nullptr;
    return symbol;
}

// The library packs eight modules into a byte, lowest bit first: column 10 is bit 2 of byte 1.
bool ModuleSet(const zint_symbol& symbol, int row, int column) {
    return (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

// Cuts the rectangle to the picture, so parts beyond an edge are left out.
void FillRect(CPixelBuffer& picture, int x, int y, int w, int h, COLORREF colour) {
    for (int row = std::max(y, 0); row < std::min(y + h, picture.Height()); ++row)
        for (int col = std::max(x, 0); col < std::min(x + w, picture.Width()); ++col)
            picture.SetPixel(col, row, colour);
}

// Turns counter-clockwise. In a picture 100 wide and 30 high, the pixel at (0, 0) goes to (0, 99)
// at 90 degrees and to (29, 0) at 270. Only 0, 90, 180 and 270 may be passed, which the callers
// ensure through NormalAngle.
CPixelBuffer Turned(const CPixelBuffer& picture, int angle) {
    if (angle == 0)
        return picture;
    const int w = picture.Width();
    const int h = picture.Height();
    const bool sideways = angle == 90 || angle == 270;
    CPixelBuffer turned(sideways ? h : w, sideways ? w : h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = picture.GetPixel(x, y);
            if (angle == 90)
                turned.SetPixel(y, w - 1 - x, c);
            else if (angle == 180)
                turned.SetPixel(w - 1 - x, h - 1 - y, c);
            else
                turned.SetPixel(h - 1 - y, x, c);
        }
    return turned;
}

// Any other angle, also 360 or -90, means not turned.
int NormalAngle(int angle) {
    return angle == 90 || angle == 180 || angle == 270 ? angle : 0;
}

// The widths of the bars and spaces of a linear symbol's first row, starting with a bar.
std::vector<int> RunWidths(const zint_symbol& symbol, bool twoWidths, int narrow, int wide) {
    std::vector<int> widths;
    int column = 0;
    while (column < symbol.width) {
        const bool bar = ModuleSet(symbol, 0, column);
        int run = 0;
        while (column < symbol.width && ModuleSet(symbol, 0, column) == bar) {
            ++run;
            ++column;
        }
        // With two widths, one module is narrow and any longer run is wide, whatever its length:
        // runs of 1, 3, 1 with narrow 2 and wide 5 give 2, 5, 2. For the other symbologies wide
        // has no effect, and a run of 3 with narrow 2 gives 6.
        widths.push_back(twoWidths ? (run == 1 ? narrow : wide) : run * narrow);
    }
    return widths;
}

void DrawHumanText(CPixelBuffer& picture, const CString& text, CRect box, int flags) {
    CImageDC dc(picture);
    LOGFONTA font{};
    // A negative height asks GDI for the height of the characters, without the internal leading.
    font.lfHeight = -box.Height();
    font.lfWeight = FW_NORMAL;
    CFont made;
    made.CreateFontIndirect(&font);
    CFont* old = dc.SelectObject(&made);
    // A tall, narrow symbol gets a smaller text, so that it stays inside the bars' width.
    CSize extent;
    if (dc.GetTextExtentPoint32(text, &extent) && extent.cx > box.Width() && box.Width() > 0) {
        // Shrinks the font in proportion: a box 200 wide and 40 high with text 400 wide gives -20.
        // The limit of -1 matters because GDI takes a height of 0 as a request for its default
        // size.
        font.lfHeight = static_cast<LONG>(std::min<long long>(
            -1, -static_cast<long long>(box.Height()) * box.Width() / extent.cx));
        // The font has to leave the DC before it is deleted and made anew.
        dc.SelectObject(old);
        made.DeleteObject();
        made.CreateFontIndirect(&font);
        dc.SelectObject(&made);
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(Black);
    const UINT align = (flags & 3) == BarcodeTextLeft    ? DT_LEFT
                       : (flags & 3) == BarcodeTextRight ? DT_RIGHT
                                                         : DT_CENTER;
    dc.DrawText(text, &box, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc.SelectObject(old);
}

}  // namespace

std::optional<CPixelBuffer> EncodeLinearBarcode(int symbology, const CString& text, int narrow,
                                                int wide, int height, int angle, int textFlags) {
    const Symbology* s = FindSymbology(symbology);
    if (!s || narrow < 1 || wide < 1 || height < 1)
        return std::nullopt;
    const std::optional<std::string> data = Normalised(*s, GbkEncode(text));
    if (!data)
        return std::nullopt;
    const SymbolPtr symbol = Encode(s->zint, *data, 0, 0, 0);
    if (!symbol)
        return std::nullopt;
    // A first bound, with each module counted at the larger width. It keeps the sums in RunWidths
    // and the quiet zone within int; the exact width is checked again below.
    if (!FitsAPicture(static_cast<long long>(symbol->width) * std::max(narrow, wide), height))
        return std::nullopt;
    const std::vector<int> widths = RunWidths(*symbol, s->twoWidths, narrow, wide);
    const int quiet = LinearQuietModules * narrow;
    long long sum = 2LL * quiet;
    for (int w : widths)
        sum += w;
    if (!FitsAPicture(sum, height))
        return std::nullopt;
    const int total = static_cast<int>(sum);
    // The two lowest bits hold the alignment of the text, and 0 there means no text.
    const bool withText = (textFlags & 3) != 0;
    // Text takes a quarter of the height, but at least 8 pixels: a height of 100 leaves 75 for the
    // bars. With text, a height of 8 or less leaves no room for bars and nothing is returned.
    const int textHeight = withText ? std::max(8, height / 4) : 0;
    const int barHeight = height - textHeight;
    if (barHeight < 1)
        return std::nullopt;
    CPixelBuffer picture(total, height);
    picture.Fill(White);
    const bool above = (textFlags & BarcodeTextAbove) != 0;
    const int barTop = withText && above ? textHeight : 0;
    int x = quiet;
    // RunWidths starts with a bar, so even entries are bars and odd ones spaces. A space only
    // moves x on, since the picture is already white.
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (i % 2 == 0)
            FillRect(picture, x, barTop, widths[i], barHeight, Black);
        x += widths[i];
    }
    if (withText) {
        const CString shown = CString::FromUTF8(reinterpret_cast<const char*>(symbol->text));
        const int textTop = above ? 0 : barHeight;
        // The library's text comes first, as it can hold a check digit the caller did not give.
        // The box leaves out the quiet zones, so the text stays within the width of the bars.
        DrawHumanText(picture, shown.empty() ? text : shown,
                      CRect(quiet, textTop, total - quiet, textTop + textHeight), textFlags);
    }
    return Turned(picture, NormalAngle(angle));
}

// xFactor is the width of a module in pixels, and yFactor scales the height of a row, which is
// three modules.
std::optional<CPixelBuffer> EncodePdf417(const std::string& bytes, int rows, int columns,
                                         int eccLevel, int angle, int xFactor, int yFactor) {
    if (xFactor < 1 || yFactor < 1)
        return std::nullopt;
    const SymbolPtr symbol = Encode(BARCODE_PDF417, bytes, eccLevel, columns, rows);
    if (!symbol)
        return std::nullopt;
    // The quiet zone is counted in columns across and in whole rows down. Ten rows with a yFactor
    // of 2 make (10 + 4) * 3 * 2 = 84 pixels.
    const long long wide = (symbol->width + 2LL * PdfQuietModules) * xFactor;
    const long long high = (symbol->rows + 2LL * PdfQuietModules) * PdfRowModules * yFactor;
    if (!FitsAPicture(wide, high))
        return std::nullopt;
    const int moduleHeight = PdfRowModules * yFactor;
    const int width = static_cast<int>(wide);
    const int height = static_cast<int>(high);
    CPixelBuffer picture(width, height);
    picture.Fill(White);
    // Both indexes are moved on by the quiet zone before scaling, so module (0, 0) starts two
    // columns and two rows in.
    for (int row = 0; row < symbol->rows; ++row)
        for (int column = 0; column < symbol->width; ++column)
            if (ModuleSet(*symbol, row, column))
                FillRect(picture, (column + PdfQuietModules) * xFactor,
                         (row + PdfQuietModules) * moduleHeight, xFactor, moduleHeight, Black);
    return Turned(picture, NormalAngle(angle));
}
