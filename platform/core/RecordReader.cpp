/*
 * Steps through a block of bytes with one position and one failure flag that stays set. The
 * position moves only after a check against Remaining() has passed.
 */
#include "platform/core/RecordReader.h"

#include <cstdint>
#include <string>

#include "platform/core/GbkCodec.h"

bool CRecordReader::ReadBytes(void* out, std::size_t count) {
    // Comparing with what remains avoids a sum such as m_pos + count, which could overflow.
    if (m_failed || count > Remaining())
        return Fail();
    if (count > 0)
        std::memcpy(out, m_data + m_pos, count);
    m_pos += count;
    return true;
}

bool CRecordReader::Skip(std::size_t count) {
    if (m_failed || count > Remaining())
        return Fail();
    m_pos += count;
    return true;
}

bool CRecordReader::ReadStringBytes(std::string& bytes) {
    std::int32_t length = 0;
    if (!Read(length))
        return false;
    // The sign is tested first, since a negative length would turn into a huge size_t.
    if (length < 0 || static_cast<std::size_t>(length) > Remaining())
        return Fail();
    const char* start = reinterpret_cast<const char*>(m_data + m_pos);
    const void* nul = std::memchr(start, 0, static_cast<std::size_t>(length));
    const std::size_t textLength =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - start)
            : static_cast<std::size_t>(length);
    bytes.assign(start, textLength);
    // Steps over the full count, not just the text: a count of 5 over "AB", NUL and two more bytes
    // yields "AB" but moves 5.
    m_pos += static_cast<std::size_t>(length);
    return true;
}

bool CRecordReader::ReadString(CString& text) {
    std::string bytes;
    if (!ReadStringBytes(bytes))
        return false;
    text = GbkDecode(bytes);
    return true;
}
