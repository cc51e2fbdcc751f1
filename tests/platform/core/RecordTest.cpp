/*
 * Checks the binary record format from both sides, the bytes CRecordWriter lays down and what
 * CRecordReader makes of them. A string is a four-byte count, its GBK bytes and a NUL that the
 * count includes. A read that does not fit returns false and leaves its target as it was, and the
 * reader then refuses further reads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/core/RecordReader.h"
#include "platform/core/RecordWriter.h"
#include "tests/support/TestSupport.h"

namespace {

// The size is passed explicitly because records contain NUL bytes, at which a plain C string would
// end.
std::string Bytes(const CRecordWriter& w) {
    return std::string(reinterpret_cast<const char*>(w.Bytes().data()), w.Size());
}

std::string Int32(std::int32_t v) {
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

TEST(Record, StringFormIsCountedGbkWithNul) {
    CRecordWriter w;
    w.WriteString(U8("黑体"));
    w.WriteString(CString());
    w.Write(std::int32_t{-2});
    w.Write(BYTE{7});
    // Four GBK bytes and the NUL make the count 5, while an empty string still writes count 1 and
    // its NUL. The NULs are built with std::string(1, '\0') because appending the literal "\0"
    // would add nothing.
    EXPECT_EQ(Bytes(w), Int32(5) + "\xBA\xDA\xCC\xE5" + std::string(1, '\0') + Int32(1) +
                            std::string(1, '\0') + Int32(-2) + "\x07");

    const std::string bytes = Bytes(w);
    CRecordReader r(bytes);
    CString face, empty;
    std::int32_t n = 0;
    BYTE b = 0;
    ASSERT_TRUE(r.ReadString(face));
    ASSERT_TRUE(r.ReadString(empty));
    ASSERT_TRUE(r.Read(n));
    ASSERT_TRUE(r.Read(b));
    EXPECT_EQ(face, U8("黑体"));
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(n, -2);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_FALSE(r.Failed());
}

TEST(Record, TextEndsAtFirstNulWithinItsCount) {
    // The reader has to step over all 4 + 6 bytes to find the 9, although the text ends after two.
    const std::string record = Int32(6) + std::string("ab\0cd\0", 6) + Int32(9);
    CRecordReader r(record);
    CString text;
    std::int32_t after = 0;
    ASSERT_TRUE(r.ReadString(text));
    EXPECT_EQ(text, "ab");
    ASSERT_TRUE(r.Read(after));
    EXPECT_EQ(after, 9) << "the whole count is consumed";
}

TEST(Record, DamagedLengthsFailWithoutReadingPastTheEnd) {
    struct Case {
        const char* name;
        std::string record;
    };
    const Case cases[] = {
        {"truncated length", std::string("\x05\x00", 2)},
        {"count beyond the record", Int32(10) + "abc"},
        {"huge count", Int32(std::numeric_limits<std::int32_t>::max()) + "abc"},
        {"negative count", Int32(-1) + "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A heap copy of exactly the record's size lets the sanitizer catch any overread.
        std::unique_ptr<char[]> exact(new char[c.record.size()]);
        std::memcpy(exact.get(), c.record.data(), c.record.size());
        CRecordReader r(exact.get(), c.record.size());
        CString text = "untouched";
        EXPECT_FALSE(r.ReadString(text));
        EXPECT_EQ(text, "untouched");
        EXPECT_TRUE(r.Failed());
        std::int32_t v = 0;
        EXPECT_FALSE(r.Read(v)) << "a failed reader stays failed";
    }
}

TEST(Record, ShortFieldsFail) {
    const std::string record("\x01\x02\x03", 3);
    CRecordReader r(record);
    std::int32_t v = 42;
    EXPECT_FALSE(r.Read(v));
    EXPECT_EQ(v, 42);
    LOGFONTA lf{};
    // A LOGFONTA takes 60 bytes, so 59 fail, and after 60 nothing is left for Skip(1).
    const std::string short59(59, 'x'), exact60(60, '\0');
    CRecordReader r2(short59);
    EXPECT_FALSE(r2.Read(lf));
    CRecordReader r3(exact60);
    EXPECT_TRUE(r3.Read(lf));
    EXPECT_FALSE(r3.Skip(1));
}

}  // namespace
