#pragma once
// A barcode with fixed content: the text is encoded into a picture, one of thirteen
// one-dimensional symbologies or PDF417, rebuilt on every change and stretched into the
// box when painted.

#include "common/imaging/ImageOper.h"
#include "objects/StaticText.h"

class CStaticBarCode : public CStaticText {
public:
    explicit CStaticBarCode(IObjectView* parent = nullptr);
    ~CStaticBarCode() override;
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

    void Update() override;
    int Copy(CBaseObject* source) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnDraw(CDC* dc) override;
    CString GetEmptyLabel() override;
    void WriteRecord(CRecordWriter& out) const override;
    BOOL ReadRecord(CRecordReader& in) override;

    // Encodes text into image; encoded receives the text the barcode carries. 1 when the
    // image holds the new picture; on failure the image is emptied.
    BOOL CalBarCode(CString text, CString& encoded, CImageOper* image, int withText, int unused);
    // The mod-10 digit of the text, doubling from the first character on the left.
    static CString GetLibVerify(CString text);
    // The text flags a one-dimensional code is drawn with.
    int TextFlags(int withText) const;
    // Where the picture is drawn: the box, or for PDF417 the picture's own size at its corner.
    CRect PictureRect(const CImageOper& image) const;

    BYTE m_bySymbology = 1;
    BYTE m_byCheckDigit = 0;
    int m_nPdfRows = 3;
    int m_nPdfColumns = 1;
    int m_nPdfEccLevel = 1;
    int m_nPdfReserved[3] = {};
    BYTE m_byShowText = 1;
    BYTE m_byStarWrap = 0;
    BYTE m_byTextAbove = 0;
    int m_nNarrowWidth = 1;
    int m_nWideWidth = 3;
    CImageOper m_image;

protected:
    void CopyBarcodeSettings(const CStaticBarCode& source);

private:
    BOOL EncodePdf417(const CString& encoded, CImageOper* image);
    BOOL EncodeLinear(CString encoded, CString& carried, CImageOper* image, int withText);
    bool IsPdf417() const;
    // EAN and UPC codes carry the standard check digit of their symbology.
    bool HasStandardCheckDigit() const;
};
