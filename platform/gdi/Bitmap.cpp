/*
 * Moves ownership of a pixel buffer handle in and out of the object and describes its pixels.
 */
#include "platform/gdi/Bitmap.h"

BOOL CBitmap::Attach(HBITMAP bitmap) {
    if (!bitmap || m_hObject)
        return FALSE;
    m_hObject = bitmap;
    return TRUE;
}

HBITMAP CBitmap::Detach() {
    HBITMAP h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CBitmap::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    ::DeleteObject(Detach());
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* info) const {
    if (!m_hObject || !info)
        return 0;
    // Row bytes round up to 16-bit units: 3 pixels of 24 bits are 72 bits, giving 5 words or 10
    // bytes.
    const int bits = m_hObject->BitCount();
    *info = BITMAP{
        0, m_hObject->Width(), m_hObject->Height(), ((m_hObject->Width() * bits + 15) / 16) * 2,
        1, WORD(bits),         m_hObject->Bits()};
    return sizeof(BITMAP);
}
