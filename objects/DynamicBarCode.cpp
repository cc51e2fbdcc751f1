/*
 * Draws a barcode whose text comes from the bound record. Update encodes into m_image for the
 * screen, while OnPrint encodes the print record's value afresh.
 */
#include "objects/DynamicBarCode.h"

#include "objects/StreamRecord.h"

const CRuntimeClass* CDynamicBarCode::GetThisClass() {
    static const CRuntimeClass type{"CDynamicBarCode", ObjectSchema,
                                    CStaticBarCode::GetThisClass()};
    return &type;
}

CDynamicBarCode::CDynamicBarCode(IObjectView* parent) : TBoundObject(parent) {
    m_byType = CardObjectDynamicBarCode;
    m_nFieldLength = 255;
    m_nDrawRecord = -1;
}

void CDynamicBarCode::Update() {
    // Design mode shows the placeholder and drops the encoded text, leaving m_strDisplay as it
    // was.
    if (m_nDrawMode != DrawModeProduction) {
        CString encoded;
        CalBarCode(GetEmptyLabel(), encoded, &m_image, 0, 1);
        return;
    }
    // A value the symbology cannot hold shows as the placeholder with its text.
    if (!CalBarCode(m_strText, m_strDisplay, &m_image, 1, 1))
        CalBarCode(GetEmptyLabel(), m_strDisplay, &m_image, 1, 1);
}

void CDynamicBarCode::OnPrint(CDC* dc, CPrintInfo*) {
    if (!dc || !m_arrValues.Has(m_nPrintRecord))
        return;
    CString value = m_arrValues.Get(m_nPrintRecord);
    value.Trim(false).Trim(true);
    // A local picture keeps the one on screen intact. A value that cannot be encoded prints
    // nothing, with no placeholder.
    CImageOper printed;
    CString encoded;
    if (!CalBarCode(value, encoded, &printed, 1, 1))
        return;
    printed.Draw(dc, PictureRect(printed), 1, 0);
    CBaseObject::OnDraw(dc);
}

// The binding precedes the static barcode's bytes, and ReadRecord relies on that order.
void CDynamicBarCode::WriteRecord(CRecordWriter& out) const {
    out.WriteString(m_strFieldName);
    out.Write(static_cast<std::int32_t>(m_nFieldLength));
    out.Write(static_cast<std::int32_t>(m_nIdCardItem));
    CStaticBarCode::WriteRecord(out);
}

BOOL CDynamicBarCode::ReadRecord(CRecordReader& in) {
    CString field;
    std::int32_t fieldLength = 0;
    std::int32_t idCardItem = 0;
    if (!ReadRecordText(in, field) || !in.Read(fieldLength) || !in.Read(idCardItem) ||
        !CStaticBarCode::ReadRecord(in))
        return FALSE;
    // Assigned after the whole record has been read, so a damaged one leaves the binding
    // unchanged.
    m_strFieldName = field;
    m_nFieldLength = fieldLength;
    m_nIdCardItem = idCardItem;
    return TRUE;
}
