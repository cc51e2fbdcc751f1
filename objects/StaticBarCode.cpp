/*
 * Turns a text into a barcode picture and paints that picture. Update calls CalBarCode, which adds
 * the check digit, the placeholder text and the stars, then hands over to the linear or the PDF417
 * encoder; Keep puts the result in the image or empties it. m_strDisplay receives the text really
 * encoded, which can differ from m_strText. Painting uses the stored picture, so a changed setting
 * shows after the next Update.
 */
#include "objects/StaticBarCode.h"

#include "common/GbkText.h"
#include "objects/BarcodeEncoder.h"
#include "objects/StreamRecord.h"
#include "platform/core/GbkCodec.h"

namespace {

const CString EmptyBarcodeText = "0000";

// Other values, negative ones and 360 included, count as unturned.
int EncoderAngle(int rotation) {
    return rotation == 90 || rotation == 180 || rotation == 270 ? rotation : 0;
}

BOOL Keep(CImageOper* image, const std::optional<CPixelBuffer>& picture) {
    if (!picture) {
        // A failed encoding shows nothing rather than the last good barcode.
        image->UnLoad();
        return FALSE;
    }
    // The picture is const here, so the image is given a buffer of its own to copy from.
    CPixelBuffer copy = *picture;
    return image->Copy(&copy);
}

}  // namespace

const CRuntimeClass* CStaticBarCode::GetThisClass() {
    static const CRuntimeClass type{"CStaticBarCode", ObjectSchema, CStaticText::GetThisClass()};
    return &type;
}

CStaticBarCode::CStaticBarCode(IObjectView* parent) : CStaticText(parent) {
    m_byType = CardObjectStaticBarCode;
}

CStaticBarCode::~CStaticBarCode() {
    m_image.UnLoad();
}

CString CStaticBarCode::GetEmptyLabel() {
    return EmptyBarcodeText;
}

void CStaticBarCode::Update() {
    CalBarCode(m_strText, m_strDisplay, &m_image, 1, 1);
}

bool CStaticBarCode::IsPdf417() const {
    return m_bySymbology == BarcodeSymbologyPdf417;
}

bool CStaticBarCode::HasStandardCheckDigit() const {
    return m_bySymbology == 2 || m_bySymbology == 6 || m_bySymbology == 7 || m_bySymbology == 8;
}

// Digits at even positions are doubled and the two digits of a result from 10 up are added. For
// "79", 7 gives 14 and then 5, plus 9 makes 14, so the check digit is 6.
CString CStaticBarCode::GetLibVerify(CString text) {
    int sum = 0;
    const std::string bytes = GbkEncode(text);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        int v = static_cast<signed char>(bytes[i]) - '0';
        if (i % 2 == 0) {
            v *= 2;
            if (v >= 10)
                v = v % 10 + v / 10;
        }
        sum += v;
    }
    // Bytes below '0', among them GBK bytes read as signed, can make the sum negative. Adding 10
    // brings the remainder back to 0 to 9.
    const int r = ((sum % 10) + 10) % 10;
    return CString::Format("%d", r == 0 ? 0 : 10 - r);
}

int CStaticBarCode::TextFlags(int withText) const {
    if (!withText || !m_byShowText)
        return BarcodeTextNone;
    int flags = BarcodeTextCentre;
    // Objects of a derived type follow their text alignment, while the fixed barcode stays
    // centred. The range test guards the table index.
    if (m_byType != CardObjectStaticBarCode) {
        const int byAlign[] = {BarcodeTextLeft, BarcodeTextCentre, BarcodeTextRight};
        flags = m_nAlign >= 0 && m_nAlign <= 2 ? byAlign[m_nAlign] : BarcodeTextNone;
    }
    return m_byTextAbove ? flags + BarcodeTextAbove : flags;
}

BOOL CStaticBarCode::CalBarCode(CString text, CString& encoded, CImageOper* image, int withText,
                                int) {
    if (!image)
        return FALSE;
    if (IsPdf417()) {
        // The placeholder goes in before the check digit, so an empty text with a check digit is
        // encoded as "00000".
        encoded = text.empty() ? GetEmptyLabel() : text;
        if (m_byCheckDigit == 1)
            encoded += GetLibVerify(encoded);
        return EncodePdf417(encoded, image);
    }
    // The stars go on last, outside the check digit: "12" gets the digit 6 and becomes "*126*".
    encoded = text;
    if (m_byCheckDigit == 1 && !HasStandardCheckDigit())
        encoded += GetLibVerify(text);
    if (encoded.empty())
        encoded = GetEmptyLabel();
    if (m_byStarWrap)
        encoded = "*" + encoded + "*";
    return EncodeLinear(encoded, encoded, image, withText);
}

BOOL CStaticBarCode::EncodeLinear(CString encoded, CString& carried, CImageOper* image,
                                  int withText) {
    // Chinese characters cannot be carried by a linear code, so the whole text, stars included,
    // gives way to the placeholder. The caller receives that through carried.
    if (containChinese(encoded))
        encoded = EmptyBarcodeText;
    carried = encoded;
    return Keep(image, EncodeLinearBarcode(m_bySymbology, encoded, m_nNarrowWidth, m_nWideWidth,
                                           m_rect.Height(), EncoderAngle(m_nRotation),
                                           TextFlags(withText)));
}

BOOL CStaticBarCode::EncodePdf417(const CString& encoded, CImageOper* image) {
    const std::string bytes = GbkEncode(encoded);
    const int angle = EncoderAngle(m_nRotation);
    // A first encoding at factor 1 gives the size of the bare symbol, already turned. The
    // whole-number factors follow from it: a 200 by 100 box and a 90 by 30 symbol give 2 and 3, a
    // picture of 180 by 90.
    const auto probe =
        ::EncodePdf417(bytes, m_nPdfRows, m_nPdfColumns, m_nPdfEccLevel, angle, 1, 1);
    // An empty symbol would make the divisions below divide by zero.
    if (!probe || probe->IsEmpty())
        return Keep(image, std::nullopt);
    const int w = probe->Width();
    const int h = probe->Height();
    int fx = m_rect.Width() / w;
    int fy = m_rect.Height() / h;
    // The box is never smaller than the base symbol.
    if (fx <= 0) {
        m_rect.right = m_rect.left + w;
        fx = 1;
    }
    if (fy <= 0) {
        m_rect.bottom = m_rect.top + h;
        fy = 1;
    }
    // The factors apply to the symbol's own axes, which the angle has turned.
    if (m_nRotation == 90 || m_nRotation == 270)
        std::swap(fx, fy);
    return Keep(image,
                ::EncodePdf417(bytes, m_nPdfRows, m_nPdfColumns, m_nPdfEccLevel, angle, fx, fy));
}

CRect CStaticBarCode::PictureRect(const CImageOper& image) const {
    if (!IsPdf417())
        return m_rect;
    return CRect(m_rect.left, m_rect.top, m_rect.left + image.m_nWidth,
                 m_rect.top + image.m_nHeight);
}

void CStaticBarCode::OnDraw(CDC* dc) {
    if (!dc || !m_image.m_bLoaded)
        return;
    m_image.Draw(dc, PictureRect(m_image), 1, 0);
    CBaseObject::OnDraw(dc);
}

void CStaticBarCode::OnPrint(CDC* dc, CPrintInfo*) {
    OnDraw(dc);
}

void CStaticBarCode::CopyBarcodeSettings(const CStaticBarCode& source) {
    m_bySymbology = source.m_bySymbology;
    m_byCheckDigit = source.m_byCheckDigit;
    m_nPdfRows = source.m_nPdfRows;
    m_nPdfColumns = source.m_nPdfColumns;
    m_nPdfEccLevel = source.m_nPdfEccLevel;
    m_byShowText = source.m_byShowText;
    m_byStarWrap = source.m_byStarWrap;
    m_byTextAbove = source.m_byTextAbove;
    m_nNarrowWidth = source.m_nNarrowWidth;
    m_nWideWidth = source.m_nWideWidth;
}

// The picture is not among the copied settings; Update builds it from them.
int CStaticBarCode::Copy(CBaseObject* source) {
    if (const auto* barcode = dynamic_cast<const CStaticBarCode*>(source))
        CopyBarcodeSettings(*barcode);
    return CStaticText::Copy(source);
}

void CStaticBarCode::WriteRecord(CRecordWriter& out) const {
    out.Write(m_bySymbology);
    out.Write(m_byCheckDigit);
    // The three zeros fill places that ReadRecord reads and drops, so they must stay for the later
    // fields to line up.
    for (int value : {m_nPdfRows, m_nPdfColumns, m_nPdfEccLevel, 0, 0, 0})
        out.Write(static_cast<std::int32_t>(value));
    out.Write(m_byTextAbove);
    out.Write(m_byShowText);
    out.Write(static_cast<std::int32_t>(m_nNarrowWidth));
    out.Write(static_cast<std::int32_t>(m_nWideWidth));
    out.Write(m_byStarWrap);
    out.Write(static_cast<std::int32_t>(m_nCharExtra));
    CStaticText::WriteRecord(out);
}

// The barcode members are set after the base record has been read too, so a short record leaves
// them as they were.
BOOL CStaticBarCode::ReadRecord(CRecordReader& in) {
    BYTE symbology = 0, checkDigit = 0, textAbove = 0, showText = 0, starWrap = 0;
    std::int32_t pdf[6] = {};
    std::int32_t narrow = 0, wide = 0, charExtra = 0;
    if (!in.Read(symbology) || !in.Read(checkDigit))
        return FALSE;
    for (std::int32_t& value : pdf)
        if (!in.Read(value))
            return FALSE;
    if (!in.Read(textAbove) || !in.Read(showText) || !in.Read(narrow) || !in.Read(wide) ||
        !in.Read(starWrap) || !in.Read(charExtra))
        return FALSE;
    // The text record carries the character extra again; its value wins.
    if (!CStaticText::ReadRecord(in))
        return FALSE;
    m_bySymbology = symbology;
    m_byCheckDigit = checkDigit;
    m_nPdfRows = pdf[0];
    m_nPdfColumns = pdf[1];
    m_nPdfEccLevel = pdf[2];
    m_byTextAbove = textAbove;
    m_byShowText = showText;
    m_nNarrowWidth = narrow;
    m_nWideWidth = wide;
    m_byStarWrap = starWrap;
    return TRUE;
}
