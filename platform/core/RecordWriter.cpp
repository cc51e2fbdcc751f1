/*
 * Appends fields to one growing byte vector; text is encoded to GBK and framed with its length.
 */
#include "platform/core/RecordWriter.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/core/GbkCodec.h"

void CRecordWriter::WriteBytes(const void* data, std::size_t count) {
    const BYTE* p = static_cast<const BYTE*>(data);
    m_bytes.insert(m_bytes.end(), p, p + count);
}

void CRecordWriter::WriteStringBytes(std::string_view bytes) {
    // The count written is size + 1, which must still fit an int32. "AB" gives count 3, then 41 42
    // 00.
    if (bytes.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("record string too long");
    Write(static_cast<std::int32_t>(bytes.size() + 1));
    WriteBytes(bytes.data(), bytes.size());
    Write(BYTE{0});
}

void CRecordWriter::WriteString(const CString& text) {
    WriteStringBytes(GbkEncode(text));
}
