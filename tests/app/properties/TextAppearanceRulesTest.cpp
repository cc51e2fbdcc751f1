/*
 * The rules behind the text appearance page are checked without windows: which rotation commands
 * bring a selection to one angle, which style entry fits a font, and how loading and writing treat
 * the selected texts. The first two tests call plain functions with tables of values. The others
 * connect a CDynamicTextPro to objects of the fixture's document, call Load before they change
 * something, and compare the objects and the sink's counts of undo steps and redraws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/properties/DynamicTextPro.h"
#include "app/res/Resource.h"
#include "common/FontSizes.h"
#include "tests/app/properties/PageTestSupport.h"

namespace {

// Applies the toggle rule to plain numbers: a command sets every angle to its own, except those
// already there, which go to 0. The formula needs the rotation ids to follow each other, so
// ID_ROTATE_90 gives 90 and the next id gives 180.
std::vector<int> AfterCommands(std::vector<int> angles, const std::vector<int>& commands) {
    for (int id : commands) {
        const int angle = (id - static_cast<int>(ID_ROTATE_90) + 1) * 90;
        for (int& a : angles)
            a = a == angle ? 0 : angle;
    }
    return angles;
}

}  // namespace

// The design view's command turns an object already at its angle back to 0, so one
// command per object left a mixed selection at mixed angles.
TEST(TextAppearanceRules, EveryTextEndsAtTheChosenAngle) {
    // Angles 0 and 90 can't reach 90 in one command, because the 90 would fall back to 0. Sending
    // 180 first makes both 180, and 90 then turns both. All four angles to 0 take three: 90 gives
    // 90, 0, 90, 90, then 180 makes all equal and a second 180 clears them.
    const struct {
        const char* name;
        std::vector<int> angles;
        int target;
        std::size_t commands;
    } rows[] = {
        {"all upright to 90", {0, 0, 0}, 90, 1},
        {"all at 90 stays", {90, 90}, 90, 0},
        {"all at 180 back upright", {180, 180}, 0, 1},
        {"upright stays upright", {0}, 0, 0},
        {"mixed 0 and 90 to 90", {0, 90}, 90, 2},
        {"mixed 0 and 90 upright", {0, 90}, 0, 2},
        {"all four angles to 270", {0, 90, 180, 270}, 270, 2},
        {"all four angles upright", {0, 90, 180, 270}, 0, 3},
        {"mixed 90 and 270 to 180", {90, 270}, 180, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The count is compared as well as the result, so a sequence that arrives at the angle by
        // a detour fails too.
        const std::vector<int> commands = RotationCommandsFor(row.angles, row.target);
        EXPECT_EQ(commands.size(), row.commands);
        for (int angle : AfterCommands(row.angles, commands))
            EXPECT_EQ(angle, row.target);
    }
}

// Weight 700 adds 1 and italic adds 2 to the entry, so bold italic is 3. Other weights such as 600
// give -1 instead of the nearest entry.
TEST(TextAppearanceRules, StyleEntriesFollowItalicAndWeight) {
    const struct {
        BYTE italic;
        LONG weight;
        int item;
    } rows[] = {{0, 400, 0}, {0, 700, 1}, {1, 400, 2}, {1, 700, 3}, {0, 600, -1}, {1, 900, -1}};
    for (const auto& row : rows)
        EXPECT_EQ(TextStyleItem(row.italic, row.weight), row.item)
            << "italic " << int(row.italic) << " weight " << row.weight;
}

using TextAppearancePage = CPageDocumentTest;

TEST_F(TextAppearancePage, LoadingShowsTheObjectAndWritesNothing) {
    CStaticText* text = AddText();
    text->m_crColor = RGB(10, 20, 30);
    text->m_nAlign = 2;
    text->m_bWrap = 1;
    text->m_nCharsPerLine = 6;
    text->m_nRotation = 180;
    LOGFONTA font = text->m_logFont;
    font.lfHeight = -35;  // "一号"
    font.lfWeight = FW_BOLD;
    font.lfItalic = 0;
    text->SetFont(font);
    CDynamicTextPro page;
    Connect(page.Protocol(), {text});

    TextPageState state;
    ASSERT_TRUE(page.Load(text, state));
    EXPECT_EQ(state.color, RGB(10, 20, 30));
    EXPECT_EQ(state.alignItem, 2);
    // The entry is checked through the height it stands for, so the test doesn't depend on its
    // position in the table.
    EXPECT_EQ(g_fontSizeNames[static_cast<std::size_t>(state.sizeItem)].height, -35);
    EXPECT_EQ(state.styleItem, 1);
    EXPECT_TRUE(state.wrap);
    EXPECT_EQ(state.charsPerLine, 6);
    // Entries count quarter turns, so 180 degrees is entry 2.
    EXPECT_EQ(state.rotationItem, 2);
    EXPECT_EQ(state.fontHeight, -35);

    // A height that matches no size entry is shown as its point size.
    font.lfHeight = -17;
    text->SetFont(font);
    ASSERT_TRUE(page.Load(text, state));
    EXPECT_EQ(state.sizeItem, -1);
    EXPECT_EQ(state.sizeText, CString::Format("%d", text->m_nFontPoints));
    // Holds for both loads: filling the page's state neither takes an undo step nor redraws the
    // card.
    EXPECT_EQ(m_sink.m_nSteps, 0);
    EXPECT_EQ(m_sink.m_nRedraws, 0);
}

TEST_F(TextAppearancePage, RotationOfMixedAnglesGoesThroughTheFrame) {
    CStaticText* texts[] = {AddText(), AddText(), AddText()};
    // The selection now stands at 0, 90 and 270, so a single 90 command would turn the second text
    // back to 0.
    texts[1]->m_nRotation = 90;
    texts[2]->m_nRotation = 270;
    CDynamicTextPro page;
    Connect(page.Protocol(), {texts[0], texts[1], texts[2]});
    CRotatingFrame frame(&m_sameType);
    page.Protocol().m_pCommands = &frame;
    TextPageState state;
    ASSERT_TRUE(page.Load(texts[0], state));

    page.SetRotation(1);  // "旋转90度"
    for (CStaticText* text : texts)
        EXPECT_EQ(text->m_nRotation, 90);
    // The design view takes the rotation's undo steps.
    EXPECT_EQ(m_sink.m_nSteps, 0);
    // Cleared so that the next check sees only what the repeated choice sends. All texts are at 90
    // already, and one more command would turn them upright.
    frame.m_commands.clear();
    page.SetRotation(1);
    EXPECT_TRUE(frame.m_commands.empty());
    page.SetRotation(0);  // "无旋转"
    for (CStaticText* text : texts)
        EXPECT_EQ(text->m_nRotation, 0);
}

TEST_F(TextAppearancePage, WrapAndSpacesReachEveryText) {
    CStaticText* texts[] = {AddText(CardObjectDynamicText), AddText(CardObjectDynamicText),
                            AddText(CardObjectDynamicText)};
    CDynamicTextPro page;
    Connect(page.Protocol(), {texts[0], texts[1], texts[2]});
    TextPageState state;
    // The page is loaded from the second text, yet the writes below must reach all three.
    ASSERT_TRUE(page.Load(texts[1], state));

    page.SetSpace(true, 2);
    for (CStaticText* text : texts) {
        EXPECT_EQ(text->m_bSpan, 1);
        EXPECT_EQ(text->m_nSpanCount, 2);
    }
    EXPECT_EQ(m_sink.m_nSteps, 1);
    EXPECT_EQ(m_sink.m_nRedraws, 1);
    // The result is the opposite of the flag passed in, and each call takes a step of its own: one
    // for the spaces and two for wrap make three.
    EXPECT_FALSE(page.SetWrap(true));
    EXPECT_TRUE(page.SetWrap(false));
    EXPECT_EQ(m_sink.m_nSteps, 3);
}

// Only SetFont kept the point size, so a text read from a document showed size "0"
// whenever its height matched no named size.
TEST_F(TextAppearancePage, SampleTextsShowTheSizeOfTheirFont) {
    CTempFolder folder;
    // The document and its database are copied side by side, so the test reads the copies and
    // leaves the samples in the source tree alone.
    for (const char* name : {"StaffCard.qelmap", "StaffCard.db"})
        std::filesystem::copy_file(std::filesystem::path(VELLINO_SOURCE_DIR) / "samples" / name,
                                   folder.File(name));
    ASSERT_TRUE(m_doc->ReadDocumentFile(CString::FromUTF8(folder.File("StaffCard.qelmap"))));
    CPtrArray all;
    m_doc->GetAllObjects(all);
    int unnamed = 0;
    for (void* item : all) {
        auto* text = static_cast<CBaseObject*>(item);
        CDynamicTextPro page;
        TextPageState state;
        // Load refuses objects that this page doesn't handle, which lets the loop run over
        // everything in the document.
        if (!page.Load(text, state))
            continue;
        SCOPED_TRACE(testing::Message()
                     << text->m_strStreamName << " height " << text->m_logFont.lfHeight);
        if (state.sizeItem >= 0) {
            EXPECT_EQ(g_fontSizeNames[static_cast<std::size_t>(state.sizeItem)].height,
                      text->m_logFont.lfHeight);
            continue;
        }
        ++unnamed;
        // A height of -17 gives 17 * 72 / 96 = 12.75, which the integer division cuts to 12.
        EXPECT_EQ(state.sizeText, CString::Format("%d", -(text->m_logFont.lfHeight * 72) / 96));
        EXPECT_NE(state.sizeText, "0");
    }
    // Without this the loop could pass while never reaching the point size checks.
    EXPECT_GT(unnamed, 0) << "the sample has a text of a height no size entry names";
}
