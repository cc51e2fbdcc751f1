/*
 * Converts text through iconv, trying GBK first and GB18030 only for what GBK refuses. Both
 * directions loop on Converter::Convert, which stops at the offending input; the loop deals with
 * that one piece, steps over it and resumes. The descriptors belong to the calling thread and are
 * reused between calls, so each conversion starts by resetting its descriptor.
 */
#include "platform/core/GbkCodec.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace {

// iconv descriptors are not safe to share between threads, so each thread keeps its own.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns false and leaves in/inLeft at the offending
    // input when a sequence is invalid or incomplete.
    bool Convert(char*& in, size_t& inLeft, std::vector<char>& out) {
        // Puts the descriptor back in its initial state; a conversion that stopped halfway must
        // not affect this one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char buffer[1024];
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            // iconv moves in, inLeft and outPtr itself. What it wrote before an error is still
            // appended below, so the caller must not convert that part again.
            const size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            out.insert(out.end(), buffer, outPtr);
            // E2BIG only means that the 1024-byte buffer is full; the loop goes on with the
            // remaining input.
            if (rc == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        // A call without input flushes whatever the descriptor still holds back.
        char buffer[16];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft);
        out.insert(out.end(), buffer, outPtr);
        return true;
    }

private:
    iconv_t m_cd;
};

struct Converters {
    Converter toGbk{"CP936", "WCHAR_T"};
    Converter toGb18030{"GB18030", "WCHAR_T"};
    Converter fromGbk{"WCHAR_T", "CP936"};
    Converter fromGb18030{"WCHAR_T", "GB18030"};
};

Converters& ThreadConverters() {
    thread_local Converters converters;
    return converters;
}

// A two-byte GBK sequence has a second byte of 0x40 or more, so a digit (0x30 to 0x39) there marks
// the four-byte form, as in 81 30 81 30. The length test comes first because the byte reads are
// unchecked.
bool IsFourByteSequence(std::string_view bytes, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    return i + 4 <= bytes.size() && IsGbkLeadByte(at(0)) && at(1) >= 0x30 && at(1) <= 0x39 &&
           IsGbkLeadByte(at(2)) && at(3) >= 0x30 && at(3) <= 0x39;
}

}  // namespace

std::string GbkEncode(const CString& text) {
    Converters& cv = ThreadConverters();
    std::wstring wide = text.ToStdWstring();
    char* in = reinterpret_cast<char*>(wide.data());
    size_t inLeft = wide.size() * sizeof(wchar_t);
    std::vector<char> out;
    out.reserve(wide.size() * 2);
    // On failure in points at a wchar_t that GBK refused. It is converted alone as GB18030, or
    // becomes '?' if that fails too, and the loop resumes after it.
    while (!cv.toGbk.Convert(in, inLeft, out)) {
        char* one = in;
        size_t oneLeft = sizeof(wchar_t);
        if (!cv.toGb18030.Convert(one, oneLeft, out))
            out.push_back('?');
        in += sizeof(wchar_t);
        inLeft -= sizeof(wchar_t);
    }
    return std::string(out.begin(), out.end());
}

CString GbkDecode(std::string_view bytes) {
    Converters& cv = ThreadConverters();
    // iconv takes a non-const pointer, hence the copy. Offsets in it match those in bytes.
    std::string copy(bytes);
    char* const begin = copy.data();
    char* in = begin;
    size_t inLeft = copy.size();
    std::vector<char> out;
    out.reserve(copy.size() * sizeof(wchar_t));
    while (!cv.fromGbk.Convert(in, inLeft, out)) {
        const std::size_t pos = static_cast<std::size_t>(in - begin);
        std::size_t skip = 1;
        bool decoded = false;
        if (IsFourByteSequence(bytes, pos)) {
            char* four = in;
            size_t fourLeft = 4;
            decoded = cv.fromGb18030.Convert(four, fourLeft, out);
            skip = 4;
        }
        // Only one byte is given up, even after a failed four-byte try, so the bytes behind it get
        // their own chance. The bytes 41 81 give "A" and U+FFFD, as the lead byte has no second
        // byte.
        if (!decoded) {
            const wchar_t replacement = 0xFFFD;
            const char* r = reinterpret_cast<const char*>(&replacement);
            out.insert(out.end(), r, r + sizeof replacement);
            skip = 1;
        }
        in += skip;
        inLeft -= skip;
    }
    return CString(reinterpret_cast<const wchar_t*>(out.data()), out.size() / sizeof(wchar_t));
}

// Looks only at the lead byte and the four-byte pattern; a two-byte sequence is not checked for a
// valid second byte. A lead byte at the very end counts as 1, and an index past the end gives 0,
// so a loop must test its own bound.
std::size_t GbkSequenceLength(std::string_view bytes, std::size_t i) {
    if (i >= bytes.size())
        return 0;
    if (!IsGbkLeadByte(static_cast<unsigned char>(bytes[i])))
        return 1;
    if (IsFourByteSequence(bytes, i))
        return 4;
    return i + 1 < bytes.size() ? 2 : 1;
}
