/*
 * Sends layout, clipboard, side, size and protection commands to a card document by id and checks
 * enabled and checked states, undo steps, the modified mark and the objects' geometry. Each double
 * installs itself in its constructor and puts the earlier one back in its destructor, so it
 * answers just as long as it is in scope, and nested doubles must end in reverse order. Many
 * expectations rest on the three fixed items, the background and two rulers, that come before the
 * design objects on the front.
 */
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/res/Resource.h"
#include "app/workspace/dialogs/DlgSize.h"
#include "app/workspace/document/LayoutServices.h"
#include "app/workspace/document/PasswordPrompt.h"
#include "objects/Magnet.h"
#include "platform/devices/PasswordDigest.h"
#include "tests/app/DocumentFixture.h"

namespace {

// Answers the custom size dialog with the given dimensions, or cancels it.
class CCardSizeAnswer : public ICardSizeDialog {
public:
    CCardSizeAnswer() : m_previous(InstallCardSizeDialog(this)) {}
    ~CCardSizeAnswer() override { InstallCardSizeDialog(m_previous); }
    // A copy would put the earlier dialog back a second time, so copying is off.
    CCardSizeAnswer(const CCardSizeAnswer&) = delete;
    CCardSizeAnswer& operator=(const CCardSizeAnswer&) = delete;

    bool AskCardSize(int& first, int& second) override {
        // Noted before the cancel check, so the opening values are known for a cancelled run too.
        // On cancel both arguments stay as they came.
        m_shownWith = {first, second};
        if (!m_ok)
            return false;
        first = m_first;
        second = m_second;
        return true;
    }

    bool m_ok = true;
    int m_first = 0;
    int m_second = 0;
    std::vector<int> m_shownWith;

private:
    ICardSizeDialog* m_previous;
};

// The ribbon's password edit: its text, whether it still has the focus, and whether it
// was cleared.
class CPasswordEditDouble : public ITemplatePasswordEdit {
public:
    CPasswordEditDouble() : m_previous(InstallTemplatePasswordEdit(this)) {}
    ~CPasswordEditDouble() override { InstallTemplatePasswordEdit(m_previous); }
    CPasswordEditDouble(const CPasswordEditDouble&) = delete;
    CPasswordEditDouble& operator=(const CPasswordEditDouble&) = delete;

    bool TakeText(CString& text) override {
        // While the edit has the focus the text counts as unfinished: the caller gets false and
        // its string is left alone.
        if (m_focused)
            return false;
        text = m_text;
        return true;
    }
    void Clear() override { m_text.clear(); }

    CString m_text;
    bool m_focused = false;

private:
    ITemplatePasswordEdit* m_previous;
};

class CMagnetDialogDouble : public IMagnetDialog {
public:
    CMagnetDialogDouble() : m_previous(InstallMagnetDialog(this)) {}
    ~CMagnetDialogDouble() override { InstallMagnetDialog(m_previous); }
    CMagnetDialogDouble(const CMagnetDialogDouble&) = delete;
    CMagnetDialogDouble& operator=(const CMagnetDialogDouble&) = delete;

    bool EditMagnet(CMagnet&, CDBInfo*, CTableInfo*, BYTE& side) override {
        // The side is set even when the answer is cancel, so the caller has to ignore it unless
        // true comes back.
        side = m_side;
        return m_ok;
    }

    bool m_ok = true;
    BYTE m_side = MagnetSideBack;

private:
    IMagnetDialog* m_previous;
};

class CPasswordAnswer : public IDocumentPasswordPrompt {
public:
    explicit CPasswordAnswer(const CString& answer)
        : m_answer(answer), m_previous(InstallPasswordPrompt(this)) {}
    ~CPasswordAnswer() override { InstallPasswordPrompt(m_previous); }
    CPasswordAnswer(const CPasswordAnswer&) = delete;
    CPasswordAnswer& operator=(const CPasswordAnswer&) = delete;

    bool AskDocumentPassword(CString& entered) override {
        entered = m_answer;
        return true;
    }

private:
    CString m_answer;
    IDocumentPasswordPrompt* m_previous;
};

class DocumentLayoutCommandsTest : public CDocumentTest {
protected:
    // Sends a command as the ribbon does; false when the document has no handler for it.
    bool Send(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        return m_doc->ProcessEvent(event);
    }
    bool Enabled(int id) {
        wxUpdateUIEvent event(id);
        // Two failures are kept apart from a plain disabled: no handler at all, and a handler that
        // never calls Enable.
        EXPECT_TRUE(m_doc->ProcessEvent(event)) << id;
        EXPECT_TRUE(event.GetSetEnabled()) << id;
        return event.GetEnabled();
    }
    bool Checked(int id) {
        wxUpdateUIEvent event(id);
        EXPECT_TRUE(m_doc->ProcessEvent(event)) << id;
        EXPECT_TRUE(event.GetSetChecked()) << id;
        return event.GetChecked();
    }
    // Position in the undo history. Tests compare it before and after a command, since adding
    // objects may move it as well.
    int Snapshots() const { return m_doc->m_undo.m_nCurrent; }
    CRect Fixed(int index) { return Side()[index]->GetRect(); }
    // ASSERT_TRUE needs a function returning void, and on failure leaves just this helper, so the
    // calling test runs on.
    void SelectAll() { ASSERT_TRUE(Send(ID_SELECT_ALL)); }
};

TEST_F(DocumentLayoutCommandsTest, CommandsAreEnabledByTheirSelectionRules) {
    struct Case {
        const char* name;
        int objects;   // design objects on the front
        int selected;  // the first of them selected
        bool selectAll;
        int command;
        bool enabled;
    };
    const Case cases[] = {
        {"align left, one selected", 2, 1, false, ID_ALIGN_LEFT, false},
        {"align left, two selected", 2, 2, false, ID_ALIGN_LEFT, true},
        {"equal spacing, two selected", 2, 2, false, ID_ALIGN_HSPACE, true},
        {"colour, one selected", 2, 1, false, ID_ALIGN_COLOUR, false},
        {"font, two selected", 2, 2, false, ID_ALIGN_FONT, true},
        {"centre on card, one selected", 1, 1, false, ID_CENTRE_BOTH, true},
        {"centre on card, none selected", 1, 0, false, ID_CENTRE_HORIZONTAL, false},
        {"to the top, one object (4 items)", 1, 1, false, ID_ZORDER_TOP, false},
        {"to the top, two objects", 2, 1, false, ID_ZORDER_TOP, true},
        {"to the bottom, two objects", 2, 1, false, ID_ZORDER_BOTTOM, true},
        {"guides, one selected", 1, 1, false, ID_ALIGN_TO_GUIDES, true},
        {"guides, none selected", 1, 0, false, ID_ALIGN_TO_GUIDES, false},
        {"copy, one selected", 1, 1, false, ID_EDIT_COPY, true},
        {"copy after select all", 1, 1, true, ID_EDIT_COPY, false},
        {"cut after select all", 1, 1, true, ID_EDIT_CUT, false},
        {"delete after select all", 1, 1, true, ID_DELETE_SELECTION, false},
        {"align after select all of one object", 1, 1, true, ID_ALIGN_LEFT, false},
        {"paste with nothing copied", 1, 1, false, ID_EDIT_PASTE, false},
        {"undo of a new document", 1, 1, false, ID_EDIT_UNDO, false},
        {"redo of a new document", 1, 1, false, ID_EDIT_REDO, false},
        {"stripe dialog not there yet", 0, 0, false, ID_MAGNET_ENCODING, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_doc->OnNewDocument());
        std::vector<CBaseObject*> objects;
        // The boxes start 50 units apart and are 40 wide: x runs from 100 to 140, then from 150 to
        // 190.
        for (int i = 0; i < c.objects; ++i)
            objects.push_back(
                Add(CardObjectRectangle, CRect(100 + 50 * i, 100, 140 + 50 * i, 140)));
        Store().SelectOnly(nullptr);
        for (int i = 0; i < c.selected; ++i) {
            Store().m_selection.Add(objects[i]);
            objects[i]->SetSelect(1);
        }
        // Index kFixedItemCount is the first design object, and -1 means that none has the focus.
        m_doc->SetFocusedIndex(c.selected ? kFixedItemCount : -1);
        // With one object, select all puts 3 + 1 = 4 items into the selection, yet align left must
        // stay disabled. The rule has to count design objects, not the length of the list.
        if (c.selectAll)
            SelectAll();
        EXPECT_EQ(Enabled(c.command), c.enabled) << c.name;
    }
}

TEST_F(DocumentLayoutCommandsTest, EveryEditMarksModifiedAndSnapshotsAsItsCommandSays) {
    CCardSizeAnswer size;
    size.m_first = 600;
    size.m_second = 900;
    struct Case {
        const char* name;
        int command;
        bool snapshot;
        bool modifies;
        bool withObjects = true;
        std::function<void(CScriptedPromptService&)> script = nullptr;
    };
    const Case cases[] = {
        {"nudge", ID_NUDGE_RIGHT, true, true},
        {"align left", ID_ALIGN_LEFT, true, true},
        {"colour chosen", ID_ALIGN_COLOUR, true, true, true,
         [](CScriptedPromptService& p) { p.AnswerColour(RGB(200, 0, 0)); }},
        {"colour cancelled", ID_ALIGN_COLOUR, true, true, true,
         [](CScriptedPromptService& p) { p.AnswerCancel(); }},
        {"to the top", ID_ZORDER_TOP, true, true},
        {"delete", ID_DELETE_SELECTION, true, true},
        // It took a step and marked the document with nothing to delete.
        {"delete with nothing selected", ID_DELETE_SELECTION, false, false, false},
        {"copy", ID_EDIT_COPY, false, false},
        {"select all", ID_SELECT_ALL, false, false},
        {"custom size", ID_CUSTOM_SIZE, false, true},
        {"card standard", ID_STANDARD_CR90, false, true, false},
        {"portrait", ID_LAYOUT_PORTRAIT, false, true, false},
        {"back side", ID_SIDE_BACK, false, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_doc->OnNewDocument());
        // The standard and portrait rows leave the card empty, because those commands change
        // nothing once the card holds objects.
        if (c.withObjects) {
            CBaseObject* a = Add(CardObjectRectangle, CRect(100, 100, 140, 140));
            CBaseObject* b = Add(CardObjectEllipse, CRect(200, 150, 260, 190));
            Select({a, b});
            m_doc->SetFocusedIndex(kFixedItemCount);
        }
        // Adding and selecting are set aside here, so the step and the mark that follow come from
        // the command alone.
        m_doc->Modify(false);
        const int before = Snapshots();
        // Answers are queued right before their command. The check after the loop shows that none
        // was left over, which could otherwise have answered a later row's dialog.
        if (c.script)
            c.script(m_prompts);
        ASSERT_TRUE(Send(c.command)) << c.name;
        EXPECT_EQ(Snapshots(), before + (c.snapshot ? 1 : 0)) << c.name;
        EXPECT_EQ(m_doc->IsModified(), c.modifies) << c.name;
    }
    EXPECT_EQ(m_prompts.Unused(), 0u);
}

TEST_F(DocumentLayoutCommandsTest, PasteAndUndoRedoWalkTheHistory) {
    CBaseObject* object = Add(CardObjectRectangle);
    Select({object});
    ASSERT_TRUE(Send(ID_EDIT_COPY));
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    const int before = Snapshots();
    ASSERT_TRUE(Send(ID_EDIT_PASTE));
    EXPECT_EQ(Snapshots(), before + 1);
    // Three fixed items, the original and its copy; the two design objects are at 3 and 4.
    EXPECT_EQ(Side().size(), 5u);
    Select({Side()[3], Side()[4]});
    ASSERT_TRUE(Send(ID_DELETE_SELECTION));
    EXPECT_EQ(Side().size(), 3u);
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
    m_doc->Modify(false);  // as after a save
    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    EXPECT_EQ(Side().size(), 5u) << "undo after delete brings the objects back";
    EXPECT_TRUE(m_doc->IsModified()) << "an undo is a change to save";
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));
    m_doc->Modify(false);
    ASSERT_TRUE(Send(ID_EDIT_REDO));
    EXPECT_EQ(Side().size(), 3u) << "redo deletes them again";
    EXPECT_TRUE(m_doc->IsModified()) << "a redo is a change to save";
}

TEST_F(DocumentLayoutCommandsTest, IdsBetweenTheAlignmentGroupsAreNotAlignment) {
    CBaseObject* a = Add(CardObjectRectangle, CRect(100, 100, 140, 140));
    CBaseObject* b = Add(CardObjectEllipse, CRect(200, 150, 260, 190));
    Select({a, b});
    m_doc->Modify(false);
    const int before = Snapshots();
    // 4091 is the production view's lamination switch.
    for (int id : {4088, 4091}) {
        // False means that the document has no handler for the id, so the event stays free for
        // another one. A handler over one wide range of ids would catch these two and fail here.
        EXPECT_FALSE(Send(id)) << id;
        wxUpdateUIEvent update(id);
        EXPECT_FALSE(m_doc->ProcessEvent(update)) << id;
    }
    EXPECT_EQ(Snapshots(), before);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(a->GetRect(), CRect(100, 100, 140, 140));
}

TEST_F(DocumentLayoutCommandsTest, StandardsChangeOnlyAnEmptyCard) {
    // The orientation is chosen first and then decides how the standard is laid out: portrait
    // gives CR-90 as 620 wide and 920 high.
    ASSERT_TRUE(Send(ID_LAYOUT_PORTRAIT));
    EXPECT_TRUE(Checked(ID_LAYOUT_PORTRAIT));
    EXPECT_FALSE(Checked(ID_LAYOUT_LANDSCAPE));
    ASSERT_TRUE(Send(ID_STANDARD_CR90));
    EXPECT_EQ(m_doc->m_rcCard, CRect(0, 0, 620, 920));
    EXPECT_EQ(m_doc->m_strStandard, "CR-90");
    EXPECT_EQ(Side()[0]->GetRect(), m_doc->m_rcCard) << "the background follows the card";
    EXPECT_TRUE(Checked(ID_STANDARD_CR90));
    EXPECT_FALSE(Checked(ID_STANDARD_CR80));

    Add(CardObjectRectangle);
    // Both commands are still handled, hence true, but change neither the size, the name nor the
    // orientation.
    ASSERT_TRUE(Send(ID_STANDARD_LAYER_122X87));
    ASSERT_TRUE(Send(ID_LAYOUT_LANDSCAPE));
    EXPECT_EQ(m_doc->m_rcCard, CRect(0, 0, 620, 920)) << "a card with objects keeps its size";
    EXPECT_EQ(m_doc->m_strStandard, "CR-90");
    EXPECT_EQ(m_doc->m_byOrientation, 0);
}

TEST_F(DocumentLayoutCommandsTest, CustomSizeKeepsTheObjectsAndRefusesSizesNoFileCouldHold) {
    CCardSizeAnswer size;
    CBaseObject* object = Add(CardObjectRectangle, CRect(100, 100, 200, 150));
    struct Case {
        const char* name;
        bool ok;
        int first;
        int second;
        CRect card;
        const char* standard;
        bool message;
    };
    // The rows share one document and their order matters: the first sets 900 by 600 and the next
    // four must leave it so. The first number becomes the height here, so 600 and 900 give a card
    // 900 wide and 600 high. Zero and negative sizes are dropped without a message; one beyond the
    // limit gets a message, and the limit itself is accepted.
    const Case cases[] = {
        {"600 by 900", true, 600, 900, CRect(0, 0, 900, 600), "SelDefineSize", false},
        {"cancelled", false, 700, 700, CRect(0, 0, 900, 600), "SelDefineSize", false},
        {"zero", true, 0, 500, CRect(0, 0, 900, 600), "SelDefineSize", false},
        {"negative", true, 500, -3, CRect(0, 0, 900, 600), "SelDefineSize", false},
        {"beyond the reader's limit", true, 600, MaxBoxCoordinate + 1, CRect(0, 0, 900, 600),
         "SelDefineSize", true},
        {"the limit itself", true, MaxBoxCoordinate, 500, CRect(0, 0, 500, MaxBoxCoordinate),
         "SelDefineSize", false},
    };
    for (const Case& c : cases) {
        size.m_ok = c.ok;
        size.m_first = c.first;
        size.m_second = c.second;
        const std::size_t messages = m_prompts.Messages().size();
        ASSERT_TRUE(Send(ID_CUSTOM_SIZE)) << c.name;
        EXPECT_EQ(m_doc->m_rcCard, c.card) << c.name;
        EXPECT_EQ(m_doc->m_strStandard, c.standard) << c.name;
        EXPECT_EQ(m_prompts.Messages().size(), messages + (c.message ? 1 : 0)) << c.name;
        EXPECT_EQ(object->GetRect(), CRect(100, 100, 200, 150)) << c.name;
    }
    // Left by the last row, whose dialog opened before its own size was applied: the card was
    // still 900 by 600, shown height first.
    EXPECT_EQ(size.m_shownWith, (std::vector<int>{600, 900}))
        << "the dialog opens with the card's dimensions";
    EXPECT_TRUE(Checked(ID_CUSTOM_SIZE));
}

TEST_F(DocumentLayoutCommandsTest, ADefaultSizeNoFileCouldHoldGivesTheStandardCard) {
    // Each pair breaks one dimension, first the width with 0 and then the height with one over the
    // limit. A single bad value discards the stored size and the name Mine together.
    for (const auto& [width, height] : {std::pair{0, 856}, std::pair{540, MaxBoxCoordinate + 1}}) {
        TheProfile().WriteProfileInt("DEFAULT SIZE", "WIDTH", width);
        TheProfile().WriteProfileInt("DEFAULT SIZE", "HEIGHT", height);
        TheProfile().WriteProfileString("DEFAULT SIZE", "STANDARD", "Mine");
        ASSERT_TRUE(m_doc->OnNewDocument());
        EXPECT_EQ(m_doc->m_rcCard, CRect(0, 0, 856, 540)) << width << "x" << height;
        EXPECT_EQ(m_doc->m_strStandard, "CR-80");
    }
}

TEST_F(DocumentLayoutCommandsTest, CardSizeDialogReadsSignedIntegers) {
    // The whole text has to be a number, with spaces around it allowed: 12x gives 0, not 12. A
    // value too large for int gives 0 as well instead of wrapping, and zero is a size the custom
    // size command refuses.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"620", 620}, {" 920 ", 920}, {"-5", -5},        {"abc", 0},
                 {"", 0},      {"12x", 0},     {"99999999999", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseCardDimension(U8(c.text)), c.value) << c.text;
}

TEST_F(DocumentLayoutCommandsTest, ANudgeStopsFourUnitsInsideTheCard) {
    CBaseObject* object = Add(CardObjectRectangle, CRect(0, 100, 40, 150));
    Select({object});
    // At one unit a press, 36 presses bring the right edge from 40 to 4 and the other 24 change
    // nothing. The left edge is outside the card by then, so four units of the object remain on
    // it.
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(Send(ID_NUDGE_LEFT));
    EXPECT_EQ(object->GetRect().right, 4);
    EXPECT_EQ(object->GetRect().top, 100);
    ASSERT_TRUE(Send(ID_NUDGE_DOWN));
    EXPECT_EQ(object->GetRect().top, 101);
}

TEST_F(DocumentLayoutCommandsTest, AfterSelectAllTheBackgroundAndRulersStayPut) {
    CBaseObject* a = Add(CardObjectStaticText, CRect(100, 100, 200, 140));
    CBaseObject* b = Add(CardObjectStaticText, CRect(300, 200, 400, 260));
    SelectAll();
    ASSERT_EQ(Store().m_selection.GetSize(), 5);
    // Copies taken before the commands. The fixed items are in the selection, so each command must
    // pass over them by itself.
    const CRect background = Fixed(0), ruler1 = Fixed(1), ruler2 = Fixed(2);
    const COLORREF backgroundColour = Side()[0]->m_crColor;
    const CString rulerFace = Side()[1]->m_logFont.lfFaceName;
    // Zeroed so that the fields not set here hold no stray values.
    LOGFONTA font{};
    std::strcpy(font.lfFaceName, "Serif");
    font.lfHeight = -20;
    m_prompts.AnswerColour(RGB(1, 2, 3));
    m_prompts.AnswerFont(font, 0);
    // The casts give the braced list a single element type.
    for (int command :
         {int(ID_ALIGN_LEFT), ID_NUDGE_DOWN, int(ID_ALIGN_COLOUR), int(ID_ALIGN_FONT)})
        ASSERT_TRUE(Send(command)) << command;
    EXPECT_EQ(Fixed(0), background);
    EXPECT_EQ(Fixed(1), ruler1);
    EXPECT_EQ(Fixed(2), ruler2);
    EXPECT_EQ(Side()[0]->m_crColor, backgroundColour);
    EXPECT_EQ(CString(Side()[1]->m_logFont.lfFaceName), rulerFace);
    // A text sizes its box to its new font: only the corners are the commands'.
    EXPECT_EQ(a->GetRect().TopLeft(), CPoint(100, 101));
    // Align left takes x from 300 to the 100 of the first text, and the nudge takes y from 200 to
    // 201.
    EXPECT_EQ(b->GetRect().TopLeft(), CPoint(100, 201));
    EXPECT_EQ(a->m_crColor, RGB(1, 2, 3));
    EXPECT_STREQ(b->m_logFont.lfFaceName, "Serif");
    EXPECT_EQ(Store().m_selection.GetSize(), 5) << "the selection itself is kept";
}

TEST_F(DocumentLayoutCommandsTest, SideSwitchKeepsTheSelection) {
    CBaseObject* object = Add(CardObjectRectangle);
    Select({object});
    EXPECT_TRUE(Checked(ID_SIDE_FRONT));
    ASSERT_TRUE(Send(ID_SIDE_BACK));
    EXPECT_EQ(m_doc->GetCurrentSideObjects(), m_doc->GetBackObjects());
    EXPECT_TRUE(Checked(ID_SIDE_BACK));
    EXPECT_FALSE(Checked(ID_SIDE_FRONT));
    // The front object stays selected while the back is shown.
    EXPECT_EQ(Store().m_selection.GetSize(), 1);
    // Sending the same side again must not toggle back to the front.
    ASSERT_TRUE(Send(ID_SIDE_BACK));
    EXPECT_EQ(m_doc->GetCurrentSideObjects(), m_doc->GetBackObjects());
    ASSERT_TRUE(Send(ID_SIDE_FRONT));
    EXPECT_EQ(m_doc->GetCurrentSideObjects(), m_doc->GetFrontObjects());
}

TEST_F(DocumentLayoutCommandsTest, AFontChangeAloneThenCloseAsksToSave) {
    CBaseObject* a = Add(CardObjectStaticText);
    CBaseObject* b = Add(CardObjectStaticText, CRect(300, 200, 400, 260));
    // Clears the marks left by the two Adds, so the question on closing can come from the font
    // change alone.
    m_doc->Modify(false);
    Select({a, b});
    LOGFONTA font{};
    std::strcpy(font.lfFaceName, "Serif");
    m_prompts.AnswerFont(font, 0);
    ASSERT_TRUE(Send(ID_ALIGN_FONT));
    EXPECT_TRUE(m_doc->IsModified());
    m_prompts.AnswerMessage(IDCANCEL);
    EXPECT_FALSE(m_doc->Close()) << "cancelled: the document stays open";
    ASSERT_FALSE(m_prompts.Messages().empty());
    EXPECT_EQ(m_prompts.Messages().back(), U8("文档已经修改，是否保存？"));
}

TEST_F(DocumentLayoutCommandsTest, ProtectionNeedsADigestAndTheEditNeverKeepsThePassword) {
    CPasswordEditDouble edit;
    ASSERT_TRUE(Send(ID_TEMPLATE_PASSWORD));
    EXPECT_FALSE(m_doc->m_bPassword) << "no digest: the switch stays off";
    EXPECT_FALSE(Checked(ID_TEMPLATE_PASSWORD));
    EXPECT_EQ(m_prompts.Messages().size(), 1u);

    edit.m_text = U8("密码1");
    edit.m_focused = true;
    ASSERT_TRUE(Send(ID_TEMPLATE_PASSWORD_EDIT));
    EXPECT_TRUE(m_doc->m_strPassword.empty()) << "still typing";

    edit.m_focused = false;
    m_doc->Modify(false);
    ASSERT_TRUE(Send(ID_TEMPLATE_PASSWORD_EDIT));
    // m_strPassword holds a digest, so the typed text is verified against it and not compared.
    EXPECT_TRUE(VerifyPasswordDigest(U8("密码1"), m_doc->m_strPassword));
    EXPECT_TRUE(edit.m_text.empty()) << "the plain text leaves the edit";
    EXPECT_TRUE(m_doc->IsModified());

    const CString digest = m_doc->m_strPassword;
    // The edit was cleared by the send before, so this one delivers an empty text.
    ASSERT_TRUE(Send(ID_TEMPLATE_PASSWORD_EDIT));
    EXPECT_EQ(m_doc->m_strPassword, digest) << "an empty edit never replaces the digest";

    m_doc->Modify(false);
    ASSERT_TRUE(Send(ID_TEMPLATE_PASSWORD));
    EXPECT_TRUE(Checked(ID_TEMPLATE_PASSWORD));
    EXPECT_TRUE(m_doc->IsModified());

    const CString path = CString::FromUTF8(m_config.File("protected.qelmap"));
    ASSERT_TRUE(m_doc->SaveDocumentFile(path));
    // Each pass has its own prompt and its own document. The prompt must exist before
    // ReadDocumentFile, which asks it, and goes at the end of the pass.
    for (const char* answer : {"wrong", "密码1"}) {
        CPasswordAnswer prompt(U8(answer));
        CVellinoDoc opened;
        EXPECT_EQ(opened.ReadDocumentFile(path) != FALSE, std::string(answer) != "wrong") << answer;
    }
}

TEST_F(DocumentLayoutCommandsTest, StripeDialogMarksTheStripeAndTheDocument) {
    CMagnetDialogDouble dialog;
    // Enabled because the double is installed; the rules table above expects it disabled without a
    // dialog.
    EXPECT_TRUE(Enabled(ID_MAGNET_ENCODING));
    // The cancelled run comes first because the accepted one leaves the stripe's side at back,
    // which would fail the check for MagnetSideNone.
    for (bool ok : {false, true}) {
        dialog.m_ok = ok;
        m_doc->m_magnet.m_bModified = 0;
        m_doc->Modify(false);
        ASSERT_TRUE(Send(ID_MAGNET_ENCODING));
        EXPECT_EQ(m_doc->m_magnet.m_bModified != 0, ok);
        EXPECT_EQ(m_doc->IsModified(), ok);
        EXPECT_EQ(m_doc->m_magnet.m_bySide, ok ? MagnetSideBack : MagnetSideNone);
    }
}

TEST_F(DocumentLayoutCommandsTest, UnboundObjectsStopProductionNamingTheirSide) {
    EXPECT_TRUE(m_doc->CheckDynamicImagesBound());
    Add(CardObjectAutoNum);
    EXPECT_TRUE(m_doc->CheckDynamicImagesBound()) << "automatic numbers are not checked";
    for (BYTE type : {CardObjectDynamicText, CardObjectDynamicImage, CardObjectDynamicBarCode}) {
        for (bool front : {true, false}) {
            // A fresh document for each pass, or the check could stop at an unbound object from an
            // earlier one. The side is switched before Add, because new objects go to the side
            // being shown.
            ASSERT_TRUE(m_doc->OnNewDocument());
            ASSERT_TRUE(Send(front ? ID_SIDE_FRONT : ID_SIDE_BACK));
            Add(type);
            EXPECT_FALSE(m_doc->CheckDynamicImagesBound()) << int(type);
            // The side's name opens the message, and the rest is the same for all three types.
            EXPECT_EQ(m_prompts.Messages().back(),
                      U8(front ? "正面版面" : "反面版面") +
                          U8("有一个动态图像没有定义或定义的字段不存在"))
                << int(type);
        }
    }
}

}  // namespace
