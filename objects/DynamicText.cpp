/*
 * Shows text from a table column: a label or the column name while designing, the record's value
 * in production and print. Update and OnPrint choose m_strDisplay, and OnDraw passes it trimmed to
 * the static text drawing. The saved record has a head and a tail, whose order the write and read
 * methods must share. Reading goes through temporary structures, and ApplyRecord changes the
 * members after the whole record has been read.
 */
#include "objects/DynamicText.h"

#include <algorithm>

#include "objects/StreamRecord.h"
#include "platform/core/GbkCodec.h"

namespace {

CString Trimmed(CString text) {
    return text.Trim(false).Trim(true);
}

}  // namespace

const CRuntimeClass* CDynamicText::GetThisClass() {
    static const CRuntimeClass type{"CDynamicText", ObjectSchema, CStaticText::GetThisClass()};
    return &type;
}

CDynamicText::CDynamicText(IObjectView* parent) : TBoundObject(parent) {
    m_byType = CardObjectDynamicText;
    m_nAlign = 1;
    // The length counts GBK bytes, not characters: the four Chinese characters of the label take
    // two bytes each and give 8. The class is named in the call because virtual dispatch does not
    // reach derived classes during construction.
    m_nFieldLength = static_cast<int>(GbkEncode(CDynamicText::GetEmptyLabel()).size());
    m_strDisplay = CDynamicText::GetEmptyLabel();
}

CString CDynamicText::GetEmptyLabel() {
    return CString::FromUTF8("动态文本");
}

// Outside production the value is dropped and the column name stands in for it. An unbound object
// shows the label in either mode.
void CDynamicText::Update() {
    if (m_nDrawMode != DrawModeProduction) {
        m_strText.clear();
        m_strDisplay = m_strFieldName.empty() ? GetEmptyLabel() : m_strFieldName;
    } else {
        m_strDisplay = m_strFieldName.empty() ? GetEmptyLabel() : m_strText;
    }
}

// Takes the value of the print record and leaves it in m_strDisplay, so the screen text needs an
// Update afterwards. A record without a value prints nothing.
void CDynamicText::OnPrint(CDC* dc, CPrintInfo*) {
    if (!m_arrValues.Has(m_nPrintRecord))
        return;
    m_strDisplay = m_arrValues.Get(m_nPrintRecord);
    OnDraw(dc);
}

void CDynamicText::OnDraw(CDC* dc) {
    const CString shown = Trimmed(m_strDisplay);
    // An empty value leaves the object blank: no placeholder, no frame.
    if (!dc || shown.empty())
        return;
    // The base class draws m_strDisplay, so the trimmed text is lent to it for the call and the
    // untrimmed text put back.
    const CString kept = m_strDisplay;
    m_strDisplay = shown;
    CStaticText::OnDraw(dc);
    m_strDisplay = kept;
}

CSize CDynamicText::GetDefaultSize() {
    if (m_rect.left < 0)
        ResetRectByFont();
    return m_rect.Size();
}

// Estimates the box from the field length, since no value is known yet: a length of 8 measures
// eight letters T in the object's font. The top left corner stays unless the box would leave the
// canvas.
void CDynamicText::ResetRectByFont() {
    // A negative length would turn into a huge count in the cast, so it is raised to 0 first.
    const CString sample('T', static_cast<size_t>(std::max(m_nFieldLength, 0)));
    const CSize size = CalTextArea(&m_logFont, sample, m_nCharExtra);
    // For rotations other than 0 and 180 the text stands on its side, so width and height change
    // places.
    const bool upright = m_nRotation == 0 || m_nRotation == 180;
    m_rect.right = m_rect.left + (upright ? size.cx : size.cy);
    m_rect.bottom = m_rect.top + (upright ? size.cy : size.cx);
    const CRect& canvas = m_rcCanvas;
    // These four tests keep at least 4 units of the box reachable on the canvas. With the canvas
    // starting at 0 and a right edge at -10, the box moves by 14 and its right edge ends at 4.
    if (m_rect.right < canvas.left + 4)
        m_rect.OffsetRect(canvas.left + 4 - m_rect.right, 0);
    if (m_rect.left > canvas.right - 4)
        m_rect.OffsetRect(canvas.right - 4 - m_rect.left, 0);
    if (m_rect.top > canvas.bottom - 4)
        m_rect.OffsetRect(0, canvas.bottom - 4 - m_rect.top);
    if (m_rect.bottom < canvas.top + 4)
        m_rect.OffsetRect(0, canvas.top + 4 - m_rect.bottom);
}

void CDynamicText::WriteRecordHead(CRecordWriter& out) const {
    out.Write(static_cast<std::int32_t>(m_nScale));
    out.Write(m_crColor);
    out.WriteString(m_strText);
    out.WriteString(m_strFieldName);
    out.Write(static_cast<std::int32_t>(m_nFieldLength));
    out.Write(m_logFont);
}

void CDynamicText::WriteRecordTail(CRecordWriter& out) const {
    // The order in this list is the stored order; ReadRecordTail reads the same values one by one,
    // with the identity card item last.
    for (int value : {m_nRotation, m_nAlign, m_bWrap, m_nCharsPerLine, m_nCharExtra, m_nIdCardItem})
        out.Write(static_cast<std::int32_t>(value));
    out.Write(m_rect);
}

void CDynamicText::WriteRecord(CRecordWriter& out) const {
    WriteRecordHead(out);
    WriteRecordTail(out);
}

BOOL CDynamicText::ReadRecordHead(CRecordReader& in, RecordHead& head) {
    return ReadScale(in, head.scale) && in.Read(head.colour) && ReadRecordText(in, head.text) &&
           ReadRecordText(in, head.field) && in.Read(head.fieldLength) && in.Read(head.font);
}

BOOL CDynamicText::ReadRecordTail(CRecordReader& in, float version, RecordTail& tail) const {
    // The present value is the default, so a document too old to hold the item leaves it
    // unchanged.
    tail.idCardItem = m_nIdCardItem;
    for (std::int32_t* value :
         {&tail.rotation, &tail.align, &tail.wrap, &tail.charsPerLine, &tail.charExtra})
        if (!in.Read(*value))
            return FALSE;
    // Older documents have no identity card item: the box follows the character extra.
    if (version >= IdCardItemVersion && !in.Read(tail.idCardItem))
        return FALSE;
    return ReadBox(in, tail.rect);
}

void CDynamicText::ApplyRecord(const RecordHead& head, const RecordTail& tail) {
    m_nScale = head.scale;
    m_crColor = head.colour;
    m_strText = head.text;
    m_strFieldName = head.field;
    m_nFieldLength = head.fieldLength;
    m_logFont = head.font;
    m_nRotation = tail.rotation;
    m_nAlign = tail.align;
    m_bWrap = tail.wrap;
    m_nCharsPerLine = tail.charsPerLine;
    m_nCharExtra = tail.charExtra;
    m_nIdCardItem = tail.idCardItem;
    m_rect = tail.rect;
    // The record does not carry this flag, so it is reset and does not survive from the object's
    // earlier state.
    m_bSpan = 0;
}

BOOL CDynamicText::ReadVersionedRecord(CRecordReader& in, float version) {
    RecordHead head;
    RecordTail tail;
    if (!ReadRecordHead(in, head) || !ReadRecordTail(in, version, tail))
        return FALSE;
    ApplyRecord(head, tail);
    return TRUE;
}

// No version is passed in here, so the layout with the identity card item is assumed, which is the
// one WriteRecord produces.
BOOL CDynamicText::ReadRecord(CRecordReader& in) {
    return ReadVersionedRecord(in, IdCardItemVersion);
}

int CDynamicText::SaveToDoc(IStorage* storage, int& counter, int keepModified) {
    return SaveRecordToDoc(storage, counter, keepModified);
}

int CDynamicText::LoadFromDoc(IStorage* storage, CString streamName, float version) {
    // Set before reading, so the stream name is kept even when the load fails, while the other
    // fields stay as they were.
    m_strStreamName = streamName;
    std::string bytes;
    if (!ReadStorageStream(storage, streamName, bytes))
        return 0;
    CRecordReader in(bytes);
    if (!ReadVersionedRecord(in, version))
        return 0;
    m_bModified = 0;
    return 1;
}
