// The record input's value logic without a window: the kind and length each column type
// gets, what counts as changed, and the "no date" state of a picker.

#include <gtest/gtest.h>

#include "app/production/InputCtrl.h"
#include "platform/data/OleDate.h"

namespace {

// Checks how an input picks its kind and length from a column type, and how it tells a changed
// value from the loaded one. The type rules are static calls; the other tests create an input, set
// its edit kind or picker format, load it with SetValue and then alter it. SetValue takes the
// shown text and the column's value together, and IsModified answers by comparison with what was
// loaded.
TEST(InputCtrl, KindAndLengthFollowTheColumnType) {
    struct Case {
        BYTE type;
        int kind, subKind, length;  // length with a defined size of 33
    };
    // The defined size of 33 comes through only for 131 and the text types with length 33; the
    // other types have a fixed length whatever the column says.
    const Case cases[] = {
        {2, 1, 0, 5},    {3, 1, 0, 10},   {14, 1, 0, 10},  {16, 1, 0, 3},   {17, 1, 0, 3},
        {18, 1, 0, 5},   {19, 1, 0, 8},   {20, 1, 0, 10},  {131, 1, 0, 33}, {4, 1, 2, 8},
        {5, 1, 2, 8},    {7, 2, 0, 10},   {133, 2, 0, 10}, {135, 2, 0, 10}, {134, 2, 1, 10},
        {8, 1, 1, 33},   {11, 1, 1, 33},  {128, 1, 1, 33}, {129, 1, 1, 33}, {130, 1, 1, 33},
        {200, 1, 1, 33}, {202, 1, 1, 33}, {201, 1, 1, 2},  {203, 1, 1, 2},  {205, 1, 1, 2},
    };
    for (const Case& c : cases) {
        const int kind = CInputCtrl::KindFromFieldType(c.type);
        // Both parts travel in one number, kind times 256 plus sub-kind: type 134 gives 2 * 256 +
        // 1 = 513, taken apart here as 2 and 1.
        EXPECT_EQ(kind / 256, c.kind) << "type " << int(c.type);
        EXPECT_EQ(kind % 256, c.subKind) << "type " << int(c.type);
        EXPECT_EQ(CInputCtrl::LengthFromFieldType(c.type, 33), c.length) << "type " << int(c.type);
    }
}

TEST(InputCtrl, OnlyTextEditsKeepALengthAndUnwrittenColumnsAreReadOnly) {
    CInputCtrl integer(InputKindEdit, nullptr, 0);
    integer.SetEditKind(EditSubKindInteger, 5);
    // The 5 passed for the integer edit is dropped and reads back as 0, while the text edit keeps
    // its 20.
    EXPECT_EQ(integer.GetLength(), 0);
    CInputCtrl text(InputKindEdit, nullptr, 0);
    text.SetEditKind(EditSubKindText, 20);
    EXPECT_EQ(text.GetLength(), 20);
    for (BYTE type : {BYTE(201), BYTE(203), BYTE(205)})
        EXPECT_TRUE(CInputCtrl::IsUnwrittenType(type)) << int(type);
    for (BYTE type : {BYTE(202), BYTE(7), BYTE(3)})
        EXPECT_FALSE(CInputCtrl::IsUnwrittenType(type)) << int(type);
}

TEST(InputCtrl, AnEditIsChangedOnlyWhenItsTextDiffersFromTheLoadedValue) {
    CInputCtrl edit(InputKindEdit, nullptr, 0);
    edit.SetEditKind(EditSubKindText, 10);
    edit.SetValue(CString::FromUTF8("张三"), _variant_t(CString::FromUTF8("张三")));
    EXPECT_FALSE(edit.IsModified());
    edit.SetText(CString::FromUTF8("李四"));
    EXPECT_TRUE(edit.IsModified());
    // Commit makes the current text the loaded one, so the same text no longer counts as a change.
    edit.Commit();
    EXPECT_FALSE(edit.IsModified());
    // Without a loaded value to compare with, the edit counts as changed although its text is the
    // same.
    edit.ForgetValue();
    EXPECT_TRUE(edit.IsModified()) << "a reader's value is written by the next save";
}

TEST(InputCtrl, APickerShowsNoDateForANullColumn) {
    const double date = OleDateFromParts({1990, 3, 5, 0, 0, 0});
    CInputCtrl picker(InputKindPicker, nullptr, 0);
    picker.SetPickerFormat(PickerModeDate);
    picker.SetValue(_variant_t::Date(date).ToString(), _variant_t::Date(date));
    EXPECT_EQ(picker.GetDate(), date);
    EXPECT_FALSE(picker.IsModified());
    EXPECT_EQ(picker.GetText(), _variant_t::Date(date).ToString());

    // The next record's date is NULL: the picker does not keep showing the last one.
    picker.SetValue(CString(), _variant_t::Null());
    EXPECT_FALSE(picker.GetDate().has_value());
    EXPECT_TRUE(picker.GetText().empty());
    EXPECT_FALSE(picker.IsModified());

    picker.SetDate(date);
    EXPECT_TRUE(picker.IsModified()) << "the operator set a date";
    // Clearing the date brings back the loaded NULL, so the picker is unchanged again: the state
    // is compared, and having been touched does not count.
    picker.SetDate(std::nullopt);
    EXPECT_FALSE(picker.IsModified());
}

TEST(InputCtrl, ATimePickerGivesTheTimeOfDay) {
    const double moment = OleDateFromParts({2024, 1, 5, 8, 30, 0});
    CInputCtrl picker(InputKindPicker, nullptr, 0);
    picker.SetPickerFormat(PickerModeTime);
    picker.SetValue(_variant_t::Date(moment).ToString(), _variant_t::Date(moment));
    // Reading the text back as a date keeps the test free of its exact format; only hour and
    // minute are compared.
    const auto read = OleDateFromText(picker.GetText());
    ASSERT_TRUE(read.has_value()) << picker.GetText().utf8_string();
    const DateParts parts = OleDateToParts(*read);
    EXPECT_EQ(parts.hour, 8);
    EXPECT_EQ(parts.minute, 30);
}

}  // namespace
