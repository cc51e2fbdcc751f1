#pragma once
// Builds the little-endian records that CRecordReader reads back.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CRecordWriter {
public:
    template <typename T>
    void Write(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        WriteBytes(&value, sizeof(T));
    }

    void WriteBytes(const void* data, std::size_t count);

    // int32 byte count including the NUL, the GBK bytes, the NUL.
    void WriteString(const CString& text);
    void WriteStringBytes(std::string_view bytes);

    const std::vector<BYTE>& Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    std::vector<BYTE> m_bytes;
};
