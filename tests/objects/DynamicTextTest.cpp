/*
 * Follows a record-bound text object from its values to what is drawn, printed and stored. Values
 * come from LoadFiled or SetFiledValue into one slot per record; selecting a record brings its
 * value into the text, Update derives the shown string from text, field name and draw mode, and
 * OnDraw or OnPrint sends it to the device. Few values are held at a time, and an evicted one
 * reads as empty. The last tests fix the byte layout of the record and how damaged records are
 * refused.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "objects/DynamicText.h"
#include "platform/core/GbkCodec.h"
#include "platform/data/Recordset.h"
#include "platform/gdi/RecordingDC.h"
#include "tests/objects/CardTable.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// Returns the text of the first DrawText call as UTF-8. The result is also empty when no text was
// drawn at all, which the tests use to show that nothing appears.
std::string DrawnText(CBaseObject& object, bool print = false) {
    CRecordingDC dc;
    if (print)
        object.OnPrint(&dc, nullptr);
    else
        object.OnDraw(&dc);
    for (const CDrawCall& call : dc.Calls())
        if (call.name == "DrawText")
            return call.text.ToStdString(wxConvUTF8);
    return std::string();
}

// The length counts GBK bytes plus the closing zero, not characters: "V" gives 2, and a name of
// two Chinese characters gives 5.
std::string Str(const CString& text) {
    const std::string bytes = GbkEncode(text);
    return Le32(static_cast<std::uint32_t>(bytes.size() + 1)) + bytes + std::string("\0", 1);
}

// The record holds the font structure as it lies in memory, so its size and field order are part
// of the file format.
std::string FontBytes(const LOGFONTA& font) {
    return std::string(reinterpret_cast<const char*>(&font), sizeof font);
}

// Values of the records 0 to n-1 stored directly, for the cache rule.
std::vector<int> Held(const CDynamicText& t) {
    std::vector<int> held;
    // ValueCount counts slots, including evicted ones. An empty stored value looks the same as an
    // evicted one, so this helper needs non-empty values.
    for (int i = 0; i < t.ValueCount(); ++i)
        if (!t.GetFiledValue(i).empty())
            held.push_back(i);
    return held;
}

void Bind(CDynamicText& t) {
    // LoadFiled looks this name up among the columns, so it has to be one that the card table has.
    t.m_strFieldName = U8("姓名");
}

}  // namespace

TEST(DynamicText, LabelsInDesignAndProduction) {
    struct Case {
        const char* field;
        int mode;
        const char* text;
        // Without a field name the general label is shown in both modes, even if there is a text.
        // With one, design shows the name and production the value, which may be empty.
        const char* shown;
    } const cases[] = {
        {"", DrawModeDesign, "", "动态文本"},     {"", DrawModeProduction, "x", "动态文本"},
        {"姓名", DrawModeDesign, "张三", "姓名"}, {"姓名", DrawModeProduction, "张三", "张三"},
        {"姓名", DrawModeProduction, "", ""},
    };
    for (const Case& c : cases) {
        CDynamicText t;
        t.m_strFieldName = U8(c.field);
        t.m_strText = U8(c.text);
        t.SetDrawMode(c.mode);
        // The fields were assigned directly, so the shown string is not worked out until this
        // call.
        t.Update();
        EXPECT_EQ(t.m_strDisplay, U8(c.shown)) << c.field << c.mode;
        EXPECT_EQ(DrawnText(t), c.shown);
        // In design mode Update also empties the text, so a value set earlier is gone afterwards.
        if (c.mode == DrawModeDesign) {
            EXPECT_TRUE(t.m_strText.empty());
        }
    }
}

TEST(DynamicText, EmptyValueDrawsNothingNotEvenTheFrame) {
    CDynamicText t;
    Bind(t);
    // A selected object would normally have a frame to draw, which makes the empty call list below
    // a stronger proof.
    t.SetSelect(1);
    t.SetRect(CRect(0, 0, 100, 40), 1);
    t.SetDrawMode(DrawModeProduction);
    // A value of spaces alone counts as empty.
    t.m_strText = "   ";
    t.Update();
    CRecordingDC dc;
    t.OnDraw(&dc);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(DynamicText, ValuesComeFromASqliteTable) {
    CCardTable table({{"  张三 ", 12}, {"", 7}, {"李四", 0}});
    _RecordsetPtr records = table.Open();
    CDynamicText name;
    Bind(name);
    CDynamicText number;
    number.m_strFieldName = U8("编号");
    // LoadFiled reads the row the record set stands on, and r only names the slot. Both have to
    // advance together for slot r to hold row r.
    for (int r = 0; r < 3; ++r, records->MoveNext()) {
        EXPECT_EQ(name.LoadFiled(records, r, 0), 1);
        EXPECT_EQ(number.LoadFiled(records, r, 0), 1);
    }
    // The column holds blanks around the name, which are trimmed while loading.
    EXPECT_EQ(name.GetFiledValue(0), U8("张三"));
    EXPECT_EQ(name.GetFiledValue(1), "");
    EXPECT_EQ(number.GetFiledValue(0), "12");

    name.SetDrawMode(DrawModeProduction);
    // An empty value is still a record: selecting it succeeds and draws nothing, unlike a number
    // outside the slots.
    EXPECT_EQ(name.SetCurDrawField(1), 1);
    EXPECT_EQ(DrawnText(name), "");
    EXPECT_EQ(name.SetCurDrawField(2), 1);
    EXPECT_EQ(DrawnText(name), "李四");
    EXPECT_EQ(name.m_nDrawRecord, 2);

    CDynamicText unknown;
    unknown.m_strFieldName = "nosuch";
    // A column that cannot be found gives 0, and asking for the value afterwards yields an empty
    // string.
    EXPECT_EQ(unknown.LoadFiled(records, 0, 0), 0);
    EXPECT_TRUE(unknown.GetFiledValue(0).empty());
    CDynamicText unbound;
    EXPECT_EQ(unbound.LoadFiled(records, 0, 0), 0);
}

TEST(DynamicText, ForceDecidesWhetherTheRecordSetIsRead) {
    CCardTable table({{"A", 1}, {"B", 2}});
    _RecordsetPtr records = table.Open();
    CDynamicText t;
    Bind(t);
    ASSERT_EQ(t.LoadFiled(records, 0, 0), 1);
    records->MoveNext();
    // Slot 0 already holds "A", so without force the call succeeds without reading the row "B".
    // Force reads the current row and replaces the value.
    EXPECT_EQ(t.LoadFiled(records, 0, 0), 1);
    EXPECT_EQ(t.GetFiledValue(0), "A");
    EXPECT_EQ(t.LoadFiled(records, 0, 1), 1);
    EXPECT_EQ(t.GetFiledValue(0), "B");
}

TEST(DynamicText, CacheFreesTheFarEnd) {
    struct Step {
        int record;
        int force;
        std::vector<int> held;
    } const steps[] = {
        {0, 0, {0}},       {1, 0, {0, 1}}, {2, 0, {0, 1, 2}}, {3, 0, {1, 2, 3}},
        {0, 0, {0, 1, 2}}, {2, 1, {1, 2}}, {0, 0, {0, 1, 2}}, {1, 1, {0, 1}},
    };
    // The record set stays on its single row, so each load reads "A" and only the choice of slots
    // differs.
    CCardTable table({{"A", 1}});
    _RecordsetPtr records = table.Open();
    CDynamicText t;
    Bind(t);
    for (const Step& s : steps) {
        t.LoadFiled(records, s.record, s.force);
        EXPECT_EQ(Held(t), s.held) << "after loading " << s.record;
    }
    t.FreeFiled();
    EXPECT_EQ(t.ValueCount(), 0);
}

TEST(DynamicText, StoredValuesAndRemoval) {
    CDynamicText t;
    Bind(t);
    // Large enough that none of the four values is evicted, so the removal alone explains what is
    // missing.
    t.m_nRecordCache = 10;
    // A negative record is dropped without making a slot.
    t.SetFiledValue(-1, "x");
    EXPECT_EQ(t.ValueCount(), 0);
    for (int r = 0; r < 4; ++r)
        t.SetFiledValue(r, CString::Format("v%d", r));
    t.SetDrawMode(DrawModeProduction);
    t.SetCurDrawField(1);
    // v0, v1, v2, v3 becomes v0, v2, v3. The removed record was the drawn one, so the selection
    // goes back to -1 and its text is emptied; the next record does not take its place.
    t.RemoveFiled(1);
    EXPECT_EQ(t.GetFiledValue(1), "v2");
    EXPECT_EQ(t.ValueCount(), 3);
    EXPECT_EQ(t.m_nDrawRecord, -1);
    EXPECT_TRUE(t.m_strText.empty());
    t.RemoveFiled(7);
    EXPECT_EQ(t.ValueCount(), 3);

    CDynamicText unbound;
    unbound.SetFiledValue(0, "x");
    EXPECT_EQ(unbound.ValueCount(), 0);
}

TEST(DynamicText, DrawRecordOutsideTheValuesIsRefused) {
    CDynamicText t;
    Bind(t);
    t.SetFiledValue(0, "A");
    t.SetDrawMode(DrawModeProduction);
    ASSERT_EQ(t.SetCurDrawField(0), 1);
    // Only slot 0 exists. The refused call keeps the old number but empties the shown string, so
    // the object does not go on showing "A" for a record that is not there.
    EXPECT_EQ(t.SetCurDrawField(5), 0);
    EXPECT_EQ(t.m_nDrawRecord, 0);
    EXPECT_TRUE(t.m_strDisplay.empty());
}

TEST(DynamicText, RefusedPrintRecordPrintsNothing) {
    CDynamicText t;
    Bind(t);
    t.SetFiledValue(0, "A");
    t.SetDrawMode(DrawModeProduction);
    ASSERT_EQ(t.SetCurPrintField(0), 1);
    EXPECT_EQ(DrawnText(t, true), "A");
    EXPECT_EQ(t.m_strDisplay, "A");
    // After a refusal the record printed before must not appear again, or one card would carry
    // another one's text.
    EXPECT_EQ(t.SetCurPrintField(4), 0);
    EXPECT_EQ(DrawnText(t, true), "");
    EXPECT_EQ(t.SetCurPrintField(-1), 0);
    EXPECT_EQ(DrawnText(t, true), "");
}

TEST(DynamicText, DefaultSizeIsEightLettersT) {
    for (int angle : {0, 90, 180, 270}) {
        CDynamicText t;
        t.m_nRotation = angle;
        t.m_rcCanvas = CRect(0, 0, 1000, 700);
        const CSize tt = t.CalTextArea(&t.m_logFont, "TTTTTTTT", t.m_nCharExtra);
        // 90 and 270 leave a remainder of 90 and swap width and height; 0 and 180 leave none and
        // keep them.
        const CSize expected = angle % 180 ? CSize(tt.cy, tt.cx) : tt;
        EXPECT_EQ(t.GetDefaultSize(), expected) << angle;
        // Asking for the size also gives an unplaced object its box. The top stays at -1 with this
        // canvas, while the canvas of the next test moves the box.
        EXPECT_EQ(t.m_rect.top, -1);
    }
    CDynamicText placed;
    placed.SetRect(CRect(10, 10, 30, 20), 0);
    EXPECT_EQ(placed.GetDefaultSize(), CSize(20, 10));
}

TEST(DynamicText, UnplacedBoxIsShiftedOntoTheCanvas) {
    CDynamicText t;
    t.m_rcCanvas = CRect(500, 400, 900, 700);
    const CSize size = t.GetDefaultSize();
    // The box is moved until it reaches 4 units into the canvas from its left and top edges: 500 +
    // 4 and 400 + 4. Its size is not touched.
    EXPECT_EQ(t.m_rect.right, 504);
    EXPECT_EQ(t.m_rect.bottom, 404);
    EXPECT_EQ(t.m_rect.Size(), size);
}

TEST(DynamicText, CopyTakesTheBindingAndTheText) {
    CDynamicText source;
    Bind(source);
    source.m_nIdCardItem = 4;
    source.m_nFieldLength = 18;
    source.m_nRotation = 90;
    source.m_crColor = RGB(1, 2, 3);
    source.SetRect(CRect(1, 2, 3, 4), 1);
    CDynamicText copy;
    ASSERT_EQ(copy.Copy(&source), 1);
    EXPECT_EQ(copy.m_strFieldName, U8("姓名"));
    EXPECT_EQ(copy.m_nIdCardItem, 4);
    EXPECT_EQ(copy.m_nFieldLength, 18);
    EXPECT_EQ(copy.m_nRotation, 90);
    EXPECT_EQ(copy.m_crColor, RGB(1, 2, 3));
    EXPECT_EQ(copy.m_rect, CRect(1, 2, 3, 4));
    EXPECT_EQ(copy.Copy(nullptr), 0);
}

TEST(DynamicText, RecordIsByteExactWithItsVersionGate) {
    CSideFile file;
    CDynamicText t;
    Bind(t);
    t.m_strText = "V";
    t.m_crColor = RGB(9, 8, 7);
    t.m_nFieldLength = 12;
    t.m_nRotation = 90;
    t.m_nAlign = 2;
    t.m_bWrap = 1;
    t.m_nCharsPerLine = 5;
    t.m_nCharExtra = 3;
    t.m_nIdCardItem = 6;
    t.m_bSpan = 1;
    t.SetRect(CRect(1, 2, 3, 4), 1);
    // Given again last, because an update in design mode empties the text and the expected bytes
    // contain "V".
    t.m_strText = "V";
    int counter = 4;
    ASSERT_EQ(t.SaveToDoc(file.Side(), counter, 0), 1);
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(t.m_strStreamName, "4");
    IStorage* side = file.Reopen();
    // The identity card item 6 stands between the character extra 3 and the four numbers of the
    // box. The span flag set above has no place here, so it reads 0 after loading.
    const std::string golden = Le32(6) + Le32(RGB(9, 8, 7)) + Str("V") + Str(U8("姓名")) +
                               Le32(12) + FontBytes(t.m_logFont) + Le32(90) + Le32(2) + Le32(1) +
                               Le32(5) + Le32(3) + Le32(6) + Le32(1) + Le32(2) + Le32(3) + Le32(4);
    EXPECT_EQ(file.StreamBytes("4"), golden);

    CDynamicText back;
    ASSERT_EQ(back.LoadFromDoc(side, "4", 3.1f), 1);
    EXPECT_EQ(back.m_nIdCardItem, 6);
    EXPECT_EQ(back.m_rect, CRect(1, 2, 3, 4));
    EXPECT_EQ(back.m_strFieldName, U8("姓名"));
    EXPECT_EQ(back.m_bSpan, 0);
    EXPECT_EQ(back.m_bModified, 0);
    EXPECT_EQ(back.ValueCount(), 0);
    int again = 0;
    CSideFile copy;
    // The loaded object keeps its stream name "4", so it is saved under that name although the
    // counter starts at 0.
    ASSERT_EQ(back.SaveToDoc(copy.Side(), again, 0), 1);
    EXPECT_EQ(copy.StreamBytes("4"), golden);

    // Before 3.0 the record has no identity card item: the box follows the extra.
    const std::string old = Le32(6) + Le32(0) + Str("") + Str("F") + Le32(8) +
                            FontBytes(t.m_logFont) + Le32(0) + Le32(1) + Le32(0) + Le32(0) +
                            Le32(2) + Le32(10) + Le32(20) + Le32(30) + Le32(40);
    PutStream(side, "old", old);
    CDynamicText older;
    // The version argument chooses the layout. Read as a newer record, 10 would be taken for the
    // card item and the box would start at 20.
    ASSERT_EQ(older.LoadFromDoc(side, "old", 2.0f), 1);
    EXPECT_EQ(older.m_nIdCardItem, -1);
    EXPECT_EQ(older.m_nCharExtra, 2);
    EXPECT_EQ(older.m_rect, CRect(10, 20, 30, 40));
}

TEST(DynamicText, DamagedRecordsAreRejectedAndChangeNothing) {
    CSideFile file;
    CDynamicText t;
    Bind(t);
    int counter = 0;
    ASSERT_EQ(t.SaveToDoc(file.Side(), counter, 0), 1);
    const std::string good = file.StreamBytes("0");
    // The text length stands at offset 8, after two 32-bit numbers. The cases are a missing last
    // byte, an end inside the second number, a length of 0, which cannot even hold the closing
    // zero, and a length far beyond the stream.
    const std::string damaged[] = {
        good.substr(0, good.size() - 1),
        good.substr(0, 6),
        good.substr(0, 8) + Le32(0) + good.substr(12),
        good.substr(0, 8) + Le32(0x7FFFFFF0) + good.substr(12),
    };
    for (const std::string& bytes : damaged) {
        PutStream(file.Side(), "1", bytes);
        CDynamicText back;
        // Serves as a marker: a failed load must not leave the object half filled.
        back.m_strFieldName = "kept";
        EXPECT_EQ(back.LoadFromDoc(file.Side(), "1", 3.1f), 0);
        EXPECT_EQ(back.m_strFieldName, "kept");
    }
    CDynamicText missing;
    EXPECT_EQ(missing.LoadFromDoc(file.Side(), "nosuch", 3.1f), 0);
}
