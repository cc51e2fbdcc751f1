/*
 * Checks which objects a property page edit writes to, and how often it takes an undo step,
 * redraws or ends a hosting dialog. A test adds objects to the fixture's document, connects a page
 * to the selection and a sink, loads one object and calls the page's setters. Connect has to come
 * first, because it supplies the selection and the sink that the edits go through. Most checks use
 * a sink that only counts; tests of the undo index and the modified flag use one that also passes
 * the calls on to the document.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/properties/DynamicTextPro.h"
#include "app/properties/StaticColorProperty.h"
#include "app/properties/StaticTextInputPro.h"
#include "objects/StaticImage.h"
#include "platform/core/GbkCodec.h"
#include "platform/gdi/PixelBuffer.h"
#include "tests/app/properties/PageTestSupport.h"

namespace {

// The smallest page with an apply action: it writes the alignment of static texts.
class CAlignTestPage {
public:
    // The page is declared for static texts alone, and the cast in Apply relies on the protocol
    // passing in no other kind of object.
    CAlignTestPage() : m_protocol({CardObjectStaticText}) {}
    // The callback writes without comparing old and new values and reports true. With one text
    // selected the protocol returns 1.
    int Apply(int align) {
        return m_protocol.Apply([&](CBaseObject& object) {
            static_cast<CStaticText&>(object).m_nAlign = align;
            return true;
        });
    }
    CPropertyPageProtocol m_protocol;
};

}  // namespace

using PropertyPageEdit = CPageDocumentTest;

// A page edit only took a snapshot, so the document never knew it had changed and a text
// edited only in the pane was lost at close without a question.
TEST_F(PropertyPageEdit, OneChangeOfThreeTextsIsOneStepOfTheDocument) {
    CStaticText* texts[] = {AddText(), AddText(), AddText()};
    CCountedDocumentSink sink;
    CDynamicTextPro page;
    Connect(page.Protocol(), {texts[0], texts[1], texts[2]}, &sink);
    // Adding the texts may already have marked the document, so the flag is cleared and the undo
    // index read only after the setup.
    m_doc->Modify(false);
    const int before = UndoIndex();
    TextPageState state;
    ASSERT_TRUE(page.Load(texts[0], state));
    page.SetAlign(2);

    for (CStaticText* text : texts)
        EXPECT_EQ(text->m_nAlign, 2);
    // Three objects are written, but step and redraw are counted once per edit, so a single undo
    // takes back the whole change.
    EXPECT_EQ(sink.m_nSteps, 1);
    EXPECT_EQ(sink.m_nRedraws, 1);
    EXPECT_EQ(UndoIndex(), before + 1);
    EXPECT_TRUE(m_doc->IsModified());
}

// The font dialog and the spacing slider took no step at all: their edits left the
// document unmodified.
TEST_F(PropertyPageEdit, FontDialogAndSpacingMarkTheDocumentModified) {
    CStaticText* text = AddText();
    CCountedDocumentSink sink;
    CDynamicTextPro page;
    Connect(page.Protocol(), {text}, &sink);
    TextPageState state;
    ASSERT_TRUE(page.Load(text, state));

    const struct {
        const char* name;
        std::function<void()> edit;
        std::function<bool()> written;
    } rows[] = {
        {"font dialog",
         [&] {
             // Starts from the text's current font, so the edit differs from it in height alone.
             LOGFONTA font = text->m_logFont;
             font.lfHeight = -35;
             page.SetFont(font);
         },
         [&] { return text->m_logFont.lfHeight == -35; }},
        {"spacing slider", [&] { page.SetCharExtra(7); }, [&] { return text->m_nCharExtra == 7; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row; otherwise the flag set by the font edit would hide a slider that
        // leaves the document unmarked.
        m_doc->Modify(false);
        const int before = UndoIndex();
        row.edit();
        EXPECT_TRUE(row.written());
        EXPECT_EQ(UndoIndex(), before + 1);
        EXPECT_TRUE(m_doc->IsModified());
    }
}

TEST_F(PropertyPageEdit, HostedPageEndsItsContainerInsteadOfTakingAStep) {
    CStaticText* text = AddText();
    const struct {
        const char* name;
        bool hosted;
        int ok;
        int steps;
    } rows[] = {{"in the task pane", false, 0, 1}, {"in a property dialog", true, 1, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Sink and container are new in each row, so the expected counts are those of a single
        // apply.
        CCountingSink sink;
        CContainerDouble container;
        CAlignTestPage page;
        Connect(page.m_protocol, {text}, &sink);
        page.m_protocol.m_bHosted = row.hosted;
        page.m_protocol.m_pContainer = &container;
        page.m_protocol.SetObject(text);
        EXPECT_EQ(page.Apply(0), 1);
        EXPECT_EQ(text->m_nAlign, 0);
        // The two outcomes exclude each other: a hosted page calls OnOK once and takes no step,
        // and a page in the pane takes one step and calls nothing. The redraw happens in both.
        EXPECT_EQ(container.m_nOk, row.ok);
        EXPECT_EQ(sink.m_nSteps, row.steps);
        EXPECT_EQ(sink.m_nRedraws, 1);
        // Puts the alignment back to 1, its value in a new text, so the second row again has a
        // real change to 0 to write.
        text->m_nAlign = 1;
    }

    // The text appearance page never ends a hosting dialog: it takes its own step.
    CCountingSink sink;
    CContainerDouble container;
    CDynamicTextPro appearance;
    Connect(appearance.Protocol(), {text}, &sink);
    appearance.Protocol().m_bHosted = TRUE;
    appearance.Protocol().m_pContainer = &container;
    TextPageState state;
    ASSERT_TRUE(appearance.Load(text, state));
    appearance.SetAlign(2);
    EXPECT_EQ(container.m_nOk, 0);
    EXPECT_EQ(sink.m_nSteps, 1);
}

TEST_F(PropertyPageEdit, PageWithoutObjectDoesNothing) {
    CStaticText* text = AddText();
    const COLORREF colour = text->m_crColor;
    CDynamicTextPro appearance;
    // The page has a selection and a sink but was never given an object to show. The missing
    // object alone must stop the edits below.
    Connect(appearance.Protocol(), {text});
    // The frame acts on the selection directly. A command that got through would be recorded and
    // would turn the text: ID_ROTATE_90 gives (0 + 1) * 90 = 90 degrees.
    CRotatingFrame frame(&m_sameType);
    appearance.Protocol().m_pCommands = &frame;
    CStaticTextInputPro input;
    Connect(input.Protocol(), {text});
    CStaticColorProperty correction;
    correction.Protocol().m_pEditSink = &m_sink;

    appearance.SetAlign(0);
    appearance.SetColor(RGB(1, 2, 3));
    appearance.SetRotation(1);
    appearance.SetSpace(true, 3);
    appearance.SetSizeHeight(-56);
    input.SetText(U8("变了"));
    correction.Restore();
    correction.Apply();

    // A new text has alignment 1, so the ignored SetAlign(0) would show here as 0.
    EXPECT_EQ(text->m_nAlign, 1);
    EXPECT_EQ(text->m_crColor, colour);
    EXPECT_EQ(text->m_nRotation, 0);
    EXPECT_EQ(text->m_bSpan, 0);
    EXPECT_TRUE(text->m_strText.empty());
    EXPECT_TRUE(frame.m_commands.empty());
    EXPECT_EQ(m_sink.m_nSteps, 0);
    EXPECT_EQ(m_sink.m_nRedraws, 0);
}

// After Select All the first selected object is the background: the pane's same-type
// selection then holds objects of another class while the text page is still live, and
// an edit wrote text members into them.
TEST_F(PropertyPageEdit, EditNeverWritesIntoAnObjectOfAnotherKind) {
    CStaticText* text = AddText();
    CBaseObject* image = Add(CardObjectStaticImage);
    CBaseObject* rectangle = Add(CardObjectRectangle);
    CStaticText* dynamic = AddText(CardObjectDynamicText);
    CDynamicTextPro page;
    Connect(page.Protocol(), {text});
    TextPageState state;
    ASSERT_TRUE(page.Load(text, state));

    // Select All: the whole side, background and rulers first.
    Store().SelectOnly(nullptr);
    for (CBaseObject* object : Side()) {
        Store().m_selection.Add(object);
        object->SetSelect(1);
    }
    // The page still holds the address of m_sameType from Connect. Refilling the member therefore
    // changes the page's selection without a new Load, which is the state under test.
    m_sameType = SameType();
    ASSERT_EQ(static_cast<CBaseObject*>(m_sameType[0])->m_byType, CardObjectBackground);
    page.SetAlign(0);
    // The selection now holds only objects of the background's type, so even the loaded text is
    // out of reach and keeps 1.
    EXPECT_EQ(text->m_nAlign, 1);

    // A mixed array: only the loaded kind is written, not a dynamic text either.
    CPtrArray mixed;
    for (CBaseObject* object : std::initializer_list<CBaseObject*>{image, text, rectangle, dynamic})
        mixed.Add(object);
    page.Protocol().m_pSelection = &mixed;
    const LOGFONTA imageFont = image->m_logFont;
    // Style 3 means bold and italic together, as the next two checks show.
    page.SetStyle(3);
    EXPECT_EQ(text->m_logFont.lfWeight, FW_BOLD);
    EXPECT_EQ(text->m_logFont.lfItalic, 1);
    EXPECT_NE(dynamic->m_logFont.lfItalic, 1);
    EXPECT_EQ(image->m_logFont.lfWeight, imageFont.lfWeight);
    EXPECT_EQ(rectangle->m_logFont.lfItalic, 0);
    // Of the two edits so far only SetStyle wrote something. SetAlign on the background found no
    // match and took no step.
    EXPECT_EQ(m_sink.m_nSteps, 1);

    // A page loaded with an object of another kind writes nothing at all.
    ASSERT_FALSE(page.Load(image, state));
    // The failed Load must also drop the text loaded before; otherwise this edit would still find
    // it in the mixed array and set 2.
    page.SetAlign(2);
    EXPECT_EQ(text->m_nAlign, 1);
    EXPECT_EQ(m_sink.m_nSteps, 1);
}

TEST_F(PropertyPageEdit, ColourIsWrittenOnlyWhenItChangesSomeObject) {
    CStaticText* first = AddText();
    CStaticText* second = AddText();
    first->m_crColor = RGB(200, 0, 0);
    second->m_crColor = RGB(0, 0, 200);
    CDynamicTextPro page;
    Connect(page.Protocol(), {first, second});
    TextPageState state;
    // Loading shows the first text's colour. It must not spread that colour to the second text,
    // nor take a step.
    ASSERT_TRUE(page.Load(first, state));
    EXPECT_EQ(state.color, RGB(200, 0, 0));
    EXPECT_EQ(second->m_crColor, RGB(0, 0, 200));
    EXPECT_EQ(m_sink.m_nSteps, 0);

    page.SetColor(RGB(0, 150, 0));
    EXPECT_EQ(first->m_crColor, RGB(0, 150, 0));
    EXPECT_EQ(second->m_crColor, RGB(0, 150, 0));
    EXPECT_EQ(m_sink.m_nSteps, 1);
    // Both texts already have this colour, so the repeated edit changes no object and the count
    // stays at 1.
    page.SetColor(RGB(0, 150, 0));
    EXPECT_EQ(m_sink.m_nSteps, 1);
}

TEST_F(PropertyPageEdit, TextInputChangesOnlyTheFirstSelectedText) {
    CStaticText* first = AddText();
    CStaticText* second = AddText();
    first->SetTextAndSpan(U8("甲"), 0);
    second->SetTextAndSpan(U8("乙"), 0);
    CStaticTextInputPro page;
    Connect(page.Protocol(), {first, second});
    CString shown;
    ASSERT_TRUE(page.Load(first, shown));
    EXPECT_EQ(shown, U8("甲"));

    // Filling the edit on load rewrites the target's text: no step.
    page.SetText(shown);
    EXPECT_EQ(m_sink.m_nSteps, 0);
    page.SetText(U8("丙丁"));
    EXPECT_EQ(first->m_strText, U8("丙丁"));
    EXPECT_EQ(second->m_strText, U8("乙"));
    EXPECT_EQ(m_sink.m_nSteps, 1);
    // Only a lower bound, because the test does not fix whether the unchanged text set earlier
    // also redraws.
    EXPECT_GE(m_sink.m_nRedraws, 1);
}

TEST_F(PropertyPageEdit, ColourCorrectionAppliesToTheLoadedPictureAlone) {
    auto* loaded = static_cast<CStaticImage*>(Add(CardObjectStaticImage));
    auto* other = static_cast<CStaticImage*>(Add(CardObjectStaticImage));
    CPixelBuffer pixels(4, 2);
    pixels.Fill(RGB(100, 120, 140));
    for (CStaticImage* image : {loaded, other}) {
        // Both pictures get the same pixels and the same changed settings, so any difference at
        // the end comes from the page.
        ASSERT_TRUE(image->m_image.Copy(&pixels));
        image->m_nRed = 150;
        image->m_nBrightness = 120;
    }
    CStaticColorProperty page;
    Connect(page.Protocol(), {loaded, other});
    ASSERT_TRUE(page.Load(loaded));
    EXPECT_EQ(page.Values().red, 150);
    EXPECT_EQ(page.Values().brightness, 120);

    page.Restore();
    // A default ColorCorrection is the neutral state: red 128 and brightness 100, the values found
    // in the picture after Apply.
    EXPECT_EQ(page.Values(), ColorCorrection{});
    page.Apply();
    EXPECT_EQ(loaded->m_nRed, 128);
    EXPECT_EQ(loaded->m_nBrightness, 100);
    // With neutral values the corrected picture must match the page's base picture, so the earlier
    // correction leaves no trace in the pixels.
    EXPECT_EQ(loaded->m_image.Fingerprint(), page.Base()->Fingerprint());
    EXPECT_EQ(other->m_nRed, 150);
    EXPECT_EQ(other->m_nBrightness, 120);
    EXPECT_EQ(m_sink.m_nSteps, 1);
}

// The face went into the 32-byte field with no length rule: a long name lost its NUL or
// was cut inside a two-byte character.
TEST_F(PropertyPageEdit, FaceNameIsCutWithinItsFieldOnACharacterBoundary) {
    CStaticText* texts[] = {AddText(), AddText()};
    CDynamicTextPro page;
    Connect(page.Protocol(), {texts[0], texts[1]});
    TextPageState state;
    ASSERT_TRUE(page.Load(texts[0], state));
    // The field has 32 bytes, 31 of them usable before the NUL, and a Chinese character takes two
    // in GBK. A run of them stops at 15 * 2 = 30, since the next would need 32. A leading A shifts
    // this to 1 + 30 = 31, and plain ASCII fills all 31.
    const struct {
        const char* face;  // UTF-8
        std::size_t keptBytes;
    } rows[] = {
        {"楷体", 4},
        {"黑黑黑黑黑黑黑黑黑黑黑黑黑黑黑黑", 30},
        {"A黑黑黑黑黑黑黑黑黑黑黑黑黑黑黑黑", 31},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 31},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.face);
        page.SetFace(U8(row.face));
        for (CStaticText* text : texts) {
            const char* field = text->m_logFont.lfFaceName;
            // Without a NUL strnlen returns 32 and the assertion ends the test, so the std::string
            // below is built only from a terminated field.
            ASSERT_EQ(strnlen(field, LF_FACESIZE), row.keptBytes);
            EXPECT_EQ(std::string(field), GbkEncode(U8(row.face)).substr(0, row.keptBytes));
        }
    }
}
