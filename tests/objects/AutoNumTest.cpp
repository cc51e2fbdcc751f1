/*
 * Exercises automatic numbering from the settings to the displayed text, the database and the
 * stored record. LoadFiled computes and caches the text for a zero-based record, GetFiledValue
 * reads that cache, and m_strDisplay holds what is shown. With write-back on, LoadFiled also
 * stores the number in the recordset's current row, so the cursor has to stand on the matching
 * record first. The storage tests compare whole byte strings and then load edited copies of them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "objects/AutoNum.h"
#include "platform/core/GbkCodec.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "tests/objects/CardTable.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// Builds a string as the record stores it: a 32-bit length that counts the terminator, the GBK
// bytes, then the zero. An empty string therefore takes 5 bytes and "0" takes 6.
std::string Str(const CString& text) {
    const std::string bytes = GbkEncode(text);
    return Le32(static_cast<std::uint32_t>(bytes.size() + 1)) + bytes + std::string("\0", 1);
}

struct Numbering {
    int start, step, max, digits;
    const char* prefix;
    const char* suffix;
};

// A null prefix or suffix switches its flag off and empties its text, so the table can tell an
// absent part from a present one.
void Apply(CAutoNum& n, const Numbering& s) {
    n.m_nStart = s.start;
    n.m_nStep = s.step;
    n.m_nMax = s.max;
    n.m_nDigits = s.digits;
    n.m_bPrefix = s.prefix != nullptr;
    n.m_strPrefix = s.prefix ? s.prefix : "";
    n.m_bSuffix = s.suffix != nullptr;
    n.m_strSuffix = s.suffix ? s.suffix : "";
}

}  // namespace

TEST(AutoNum, NumberingExamples) {
    // The number is start + record * step, limited by the maximum and padded with zeros to the
    // digit count. For start 100, step 5 and record 2 it is 110, shown as 0110. Digits are a
    // minimum width, so 12345 is not cut to two, and the padding goes before a minus sign, giving
    // 0-5.
    const Numbering defaults{1, 1, 99, 2, nullptr, nullptr};
    struct Case {
        Numbering settings;
        int record;
        const char* text;
    } const cases[] = {
        {defaults, 0, "01"},
        {defaults, 8, "09"},
        {defaults, 9, "10"},
        {defaults, 98, "99"},
        {defaults, 500, "99"},
        {{100, 5, 9999, 4, "NO", nullptr}, 2, "NO0110"},
        {{100, 5, 9999, 4, "NO", "A"}, 2, "NO0110A"},
        {{12345, 1, 99999, 2, nullptr, nullptr}, 0, "12345"},
        {{50, 1, 20, 2, nullptr, nullptr}, 0, "20"},
        {{-5, 1, 99, 3, nullptr, nullptr}, 0, "0-5"},
        // A run past the 32-bit range stops at the maximum rather than wrapping round.
        {{INT_MAX, 1000, INT_MAX, 2, nullptr, nullptr}, 1000000, "2147483647"},
        {{INT_MIN, -1000, INT_MAX, 2, nullptr, nullptr}, 1000000, "-2147483648"},
    };
    for (const Case& c : cases) {
        CAutoNum n;
        Apply(n, c.settings);
        // No recordset is needed while write-back is off.
        EXPECT_EQ(n.LoadFiled(nullptr, c.record, 0), 1);
        EXPECT_EQ(n.GetFiledValue(c.record), c.text) << c.record;
        EXPECT_EQ(n.m_strDisplay, c.text);
    }
}

TEST(AutoNum, ShowsItsLabelWhileDesigning) {
    CAutoNum n;
    n.m_bPrefix = 1;
    n.m_strPrefix = "NO";
    n.Update();
    EXPECT_EQ(n.m_strDisplay, U8("自动号码"));
    n.LoadFiled(nullptr, 3, 0);
    n.SetDrawMode(DrawModeProduction);
    // Record 3 was loaded above, and counting from 1 in steps of 1 makes it the fourth number, 04.
    n.SetCurDrawField(3);
    EXPECT_EQ(n.m_strDisplay, "NO04");
    n.SetDrawMode(DrawModeDesign);
    n.Update();
    EXPECT_EQ(n.m_strDisplay, U8("自动号码"));
}

TEST(AutoNum, WritesTheNumberBackOncePerLoad) {
    CCardTable table({{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}});
    _RecordsetPtr records = table.Open();
    CAutoNum n;
    n.m_bWriteBack = 1;
    n.m_strWriteField = U8("卡号");
    n.m_nStart = 7;
    // LoadFiled gets the record index separately from the cursor, so both must point at the fourth
    // row. Its number is 7 + 3 = 10.
    records->Move(3);
    ASSERT_EQ(n.LoadFiled(records, 3, 0), 1);
    records->MoveFirst();
    EXPECT_EQ(table.Value(U8("卡号"), 4), "10");
    // Cached: shown again without writing.
    table.Connection()->Execute(CString::FromUTF8("UPDATE holders SET 卡号 = 'x' WHERE id = 4"));
    records = table.Open();
    records->Move(3);
    EXPECT_EQ(n.LoadFiled(records, 3, 0), 1);
    records->MoveFirst();
    EXPECT_EQ(table.Value(U8("卡号"), 4), "x");
    records->Move(3);
    // The last argument, 1, forces a fresh load despite the cache, so the number is written over
    // the x.
    EXPECT_EQ(n.LoadFiled(records, 3, 1), 1);
    records->MoveFirst();
    EXPECT_EQ(table.Value(U8("卡号"), 4), "10");
}

TEST(AutoNum, FailedWriteBackKeepsTheNumberCached) {
    CCardTable table({{"A", 0}});
    _RecordsetPtr records = table.Open();
    CAutoNum n;
    n.m_bWriteBack = 1;
    // The table has no such column, so the write fails. LoadFiled then returns 0, yet the computed
    // number can still be read from the cache while the display shows a general label.
    n.m_strWriteField = "nosuch";
    EXPECT_EQ(n.LoadFiled(records, 0, 0), 0);
    EXPECT_EQ(n.GetFiledValue(0), "01");
    EXPECT_EQ(n.m_strDisplay, U8("动态文本"));
    // With write-back on, a missing recordset is a failure too.
    EXPECT_EQ(n.LoadFiled(nullptr, 1, 0), 0);
}

TEST(AutoNum, CopyTakesTheNumberingSettings) {
    CAutoNum source;
    Apply(source, {100, 5, 9999, 4, "NO", "A"});
    source.m_bWriteBack = 1;
    source.m_strWriteField = "c";
    source.m_crColor = RGB(4, 5, 6);
    source.m_nRotation = 180;
    CAutoNum copy;
    ASSERT_EQ(copy.Copy(&source), 1);
    copy.LoadFiled(nullptr, 2, 0);
    EXPECT_EQ(copy.GetFiledValue(2), "NO0110A");
    EXPECT_EQ(copy.m_bWriteBack, 1);
    EXPECT_EQ(copy.m_strWriteField, "c");
    EXPECT_EQ(copy.m_crColor, RGB(4, 5, 6));
    EXPECT_EQ(copy.m_nRotation, 180);
}

TEST(AutoNum, RecordIsByteExactAndKeepsTheStep) {
    CSideFile file;
    CAutoNum n;
    Apply(n, {100, 5, 9999, 4, "NO", U8("号")});
    n.m_bWriteBack = 1;
    n.m_strWriteField = U8("卡号");
    n.m_nIdCardItem = 2;
    n.SetRect(CRect(5, 6, 7, 8), 1);
    int counter = 0;
    ASSERT_EQ(n.SaveToDoc(file.Side(), counter, 0), 1);
    IStorage* side = file.Reopen();
    const std::string font(reinterpret_cast<const char*>(&n.m_logFont), sizeof n.m_logFont);
    // The step is stored as text, here "5", between the font and the maximum. The other numbers
    // are 32-bit little-endian, and the rectangle closes the record.
    const std::string golden = Le32(6) + Le32(0) + Str("") + Str("") + Le32(8) + font + Str("5") +
                               Le32(9999) + Le32(4) + Le32(100) + Le32(1) + Le32(1) + Str("NO") +
                               Str(U8("号")) + Le32(1) + Str(U8("卡号")) + Le32(0) + Le32(1) +
                               Le32(0) + Le32(0) + Le32(n.m_nCharExtra) + Le32(2) + Le32(5) +
                               Le32(6) + Le32(7) + Le32(8);
    EXPECT_EQ(file.StreamBytes("0"), golden);

    struct Case {
        float version;
        int idCardItem;
    } const versions[] = {{3.1f, 2}, {3.0f, 2}};
    for (const Case& c : versions) {
        CAutoNum back;
        ASSERT_EQ(back.LoadFromDoc(side, "0", c.version), 1);
        EXPECT_EQ(back.m_nStep, 5);
        EXPECT_EQ(back.m_nIdCardItem, c.idCardItem);
        EXPECT_EQ(back.m_strSuffix, U8("号"));
        EXPECT_EQ(back.m_rect, CRect(5, 6, 7, 8));
        back.LoadFiled(nullptr, 2, 0);
        EXPECT_EQ(back.GetFiledValue(2), U8("NO0110号"));
    }
}

TEST(AutoNum, DefaultRecordStoresReservedZeroAsStepOne) {
    CSideFile file;
    CAutoNum n;
    int counter = 0;
    ASSERT_EQ(n.SaveToDoc(file.Side(), counter, 0), 1);
    const std::string bytes = file.StreamBytes("0");
    // The offset skips two integers, two empty strings of 5 bytes each, another integer and the
    // 60-byte font, 82 bytes in all. A step of 1 is stored there as "0".
    const std::size_t reservedAt = 4 + 4 + 5 + 5 + 4 + 60;
    EXPECT_EQ(bytes.substr(reservedAt, 6), Str("0"));
    struct Case {
        const char* reserved;
        int step;
    } const cases[] = {{"0", 1}, {"10", 10}, {"-3", -3}, {"junk", 1}, {"", 1}};
    for (const Case& c : cases) {
        std::string changed =
            bytes.substr(0, reservedAt) + Str(c.reserved) + bytes.substr(reservedAt + 6);
        PutStream(file.Side(), "1", changed);
        CAutoNum back;
        // The step starts at 7 so that a result of 1 can only come from loading, not from the
        // value of a new object.
        back.m_nStep = 7;
        ASSERT_EQ(back.LoadFromDoc(file.Side(), "1", 3.1f), 1) << c.reserved;
        EXPECT_EQ(back.m_nStep, c.step) << c.reserved;
    }
    // Cutting 3 bytes damages only the last rectangle value. The maximum comes earlier in the
    // record, yet it must keep its old 5: a failed load leaves it untouched.
    PutStream(file.Side(), "2", bytes.substr(0, bytes.size() - 3));
    CAutoNum damaged;
    damaged.m_nMax = 5;
    EXPECT_EQ(damaged.LoadFromDoc(file.Side(), "2", 3.1f), 0);
    EXPECT_EQ(damaged.m_nMax, 5);
}
