#pragma once
// Reads the little-endian records of documents and snapshots. Every read is checked
// against the bytes that remain: a short or oversized field fails the read, leaves the
// output untouched and makes the reader fail from then on, so a damaged record can
// never make the caller read past its end or allocate what the record cannot hold.

#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/CString.h"
#include "platform/core/LogFont.h"
#include "platform/core/WinTypes.h"

static_assert(std::endian::native == std::endian::little,
              "records are read by copying little-endian bytes");

class CRecordReader {
public:
    CRecordReader(const void* data, std::size_t size)
        : m_data(static_cast<const BYTE*>(data)), m_size(size) {}
    // The reader keeps no copy: the bytes must outlive it.
    explicit CRecordReader(std::string_view bytes) : CRecordReader(bytes.data(), bytes.size()) {}
    explicit CRecordReader(std::string&&) = delete;

    // Any trivially copyable field: integers, floats, LOGFONTA.
    template <typename T>
    bool Read(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        return ReadBytes(&value, sizeof(T));
    }

    bool ReadBytes(void* out, std::size_t count);
    bool Skip(std::size_t count);

    // The record string: an int32 byte count that includes the terminating NUL, then the
    // GBK bytes. The text ends at the first NUL within the count.
    bool ReadString(CString& text);

    // Same framing, the bytes kept as they are (names that must survive byte for byte).
    bool ReadStringBytes(std::string& bytes);

    bool Failed() const { return m_failed; }
    std::size_t Position() const { return m_pos; }
    std::size_t Remaining() const { return m_size - m_pos; }

private:
    bool Fail() {
        m_failed = true;
        return false;
    }

    const BYTE* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_failed = false;
};
