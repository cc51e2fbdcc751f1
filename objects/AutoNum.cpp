/*
 * Makes the text of a running number for a given record and keeps it by record, so that asking
 * again gives the same text. LoadFiled takes the kept text or has NumberText reckon a new one,
 * writes it to a database column if the settings ask for it, and puts it in m_strDisplay. The step
 * travels in the stored record as a piece of text, which StepText and StepFromText translate.
 * WriteRecord and ReadVersionedRecord have to keep the same field order.
 */
#include "objects/AutoNum.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "objects/StreamRecord.h"
#include "platform/data/ComError.h"
#include "platform/data/Recordset.h"

namespace {
// Bounds the zero padding, so that a huge digit count in the settings cannot ask for a huge
// string.
constexpr int kMaxDigits = 64;
}  // namespace

const CRuntimeClass* CAutoNum::GetThisClass() {
    static const CRuntimeClass type{"CAutoNum", ObjectSchema, CDynamicText::GetThisClass()};
    return &type;
}

CAutoNum::CAutoNum(IObjectView* parent) : CDynamicText(parent) {
    m_byType = CardObjectAutoNum;
}

CString CAutoNum::GetEmptyLabel() {
    return CString::FromUTF8("自动号码");
}

void CAutoNum::Update() {
    m_strDisplay = m_nDrawMode != DrawModeProduction ? GetEmptyLabel() : m_strText;
}

// Records count from 0, so record 0 gets m_nStart. With start 1, step 5 and 2 digits, record 0
// gives "01" and record 3 gives "16". A number beyond m_nMax stays at m_nMax instead of starting
// over.
CString CAutoNum::NumberText(int record) const {
    // Reckoned wide so that a long run or a large step cannot wrap round.
    std::int64_t n = static_cast<std::int64_t>(record) * m_nStep + m_nStart;
    if (n > m_nMax)
        n = m_nMax;
    // A negative step can run below what an int holds. The upper side needs no such test, because
    // m_nMax is itself an int.
    if (n < std::numeric_limits<std::int32_t>::min())
        n = std::numeric_limits<std::int32_t>::min();
    CString text = CString::Format("%d", static_cast<int>(n));
    // The stored count is kept as it is; a card number has no use for more digits.
    const std::size_t digits = static_cast<std::size_t>(std::clamp(m_nDigits, 0, kMaxDigits));
    // Padding comes before the prefix and suffix are added, so the digit count covers the number
    // alone: 7 with 3 digits and prefix "A" gives "A007".
    if (text.length() < digits)
        text.Prepend(CString(wxUniChar('0'), digits - text.length()));
    if (m_bPrefix)
        text = m_strPrefix + text;
    if (m_bSuffix)
        text += m_strSuffix;
    return text;
}

// Returns 0 for a negative record, and when a column is to be written but there is no recordset or
// the write fails; m_strDisplay then keeps its earlier text.
int CAutoNum::LoadFiled(_RecordsetPtr records, int record, int force) {
    if (record < 0)
        return 0;
    m_arrValues.Grow(record);
    // An empty entry means the record has no number yet. A kept text returns here, before the
    // column is written; force reckons and writes it again.
    if (!m_arrValues.Get(record).empty() && !force) {
        m_strDisplay = m_arrValues.Get(record);
        return 1;
    }
    const CString text = NumberText(record);
    m_arrValues.Store(record, text, m_nRecordCache);
    if (m_bWriteBack) {
        if (!records)
            return 0;
        try {
            records->PutCollect(_variant_t(m_strWriteField), _variant_t(text));
            records->Update();
        } catch (const _com_error&) {
            return 0;
        }
    }
    m_strDisplay = text;
    return 1;
}

// The numbering settings come only from another CAutoNum; a source of another type gives just what
// the base class copies.
int CAutoNum::Copy(CBaseObject* source) {
    if (const auto* number = dynamic_cast<const CAutoNum*>(source)) {
        m_bPrefix = number->m_bPrefix;
        m_bSuffix = number->m_bSuffix;
        m_strPrefix = number->m_strPrefix;
        m_strSuffix = number->m_strSuffix;
        m_nMax = number->m_nMax;
        m_nDigits = number->m_nDigits;
        m_nStart = number->m_nStart;
        m_bWriteBack = number->m_bWriteBack;
        m_strWriteField = number->m_strWriteField;
        m_strReserved = number->m_strReserved;
        m_nStep = number->m_nStep;
    }
    return CDynamicText::Copy(source);
}

// The default step is written as "0", which StepFromText reads back as 1.
CString CAutoNum::StepText(int step) {
    return step == 1 ? CString("0") : CString::Format("%d", step);
}

// The whole text must be one decimal number within int range, otherwise the step is 1: "", "5x"
// and "0" all give 1, while "-2" gives -2. errno is cleared first because strtol sets it on
// overflow but does not reset it on success.
int CAutoNum::StepFromText(const CString& text) {
    const std::string digits = text.ToStdString();
    char* end = nullptr;
    errno = 0;
    const long step = std::strtol(digits.c_str(), &end, 10);
    if (errno || end == digits.c_str() || *end || step == 0 ||
        step < std::numeric_limits<int>::min() || step > std::numeric_limits<int>::max())
        return 1;
    return static_cast<int>(step);
}

void CAutoNum::WriteRecord(CRecordWriter& out) const {
    WriteRecordHead(out);
    // Written from m_nStep and not from m_strReserved, so a changed step is the one that is
    // stored.
    out.WriteString(StepText(m_nStep));
    for (int value : {m_nMax, m_nDigits, m_nStart, m_bPrefix, m_bSuffix})
        out.Write(static_cast<std::int32_t>(value));
    out.WriteString(m_strPrefix);
    out.WriteString(m_strSuffix);
    out.Write(static_cast<std::int32_t>(m_bWriteBack));
    out.WriteString(m_strWriteField);
    WriteRecordTail(out);
}

// Everything is read into locals and applied only after the last field has arrived, so a record
// that breaks off returns FALSE without a half-applied set of numbering settings.
BOOL CAutoNum::ReadVersionedRecord(CRecordReader& in, float version) {
    RecordHead head;
    RecordTail tail;
    CString reserved, prefix, suffix, writeField;
    std::int32_t numbers[5] = {};
    std::int32_t writeBack = 0;
    if (!ReadRecordHead(in, head) || !ReadRecordText(in, reserved))
        return FALSE;
    // In the order WriteRecord puts them: maximum, digits, start, prefix flag, suffix flag.
    for (std::int32_t& value : numbers)
        if (!in.Read(value))
            return FALSE;
    if (!ReadRecordText(in, prefix) || !ReadRecordText(in, suffix) || !in.Read(writeBack) ||
        !ReadRecordText(in, writeField) || !ReadRecordTail(in, version, tail))
        return FALSE;
    ApplyRecord(head, tail);
    m_strReserved = reserved;
    m_nStep = StepFromText(reserved);
    m_nMax = numbers[0];
    m_nDigits = numbers[1];
    m_nStart = numbers[2];
    m_bPrefix = numbers[3];
    m_bSuffix = numbers[4];
    m_strPrefix = prefix;
    m_strSuffix = suffix;
    m_bWriteBack = writeBack;
    m_strWriteField = writeField;
    return TRUE;
}
