// The task pane's property pages in the real program on the sample: each kind of object
// picked with the mouse shows its set; a static text edited through the pages is undone,
// redone, saved and read back, and closing after the edit asks to save. A screenshot.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/init.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/properties/ColorPalette.h"
#include "app/properties/ColorPicker.h"
#include "app/properties/DynamicTextProDlg.h"
#include "app/properties/StaticTextInputProDlg.h"
#include "app/res/Resource.h"
#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/designview/CardCoordinates.h"
#include "app/workspace/designview/DesignCanvas.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/MainFrame.h"
#include "objects/StaticText.h"
#include "platform/core/LogFontFaceName.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/app/database/DialogScript.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Runs the whole program inside the test process: SetUp starts it on a copied sample, the helpers
// drive it with the mouse and commands, and TearDown closes it again.
class PropertyPaneGui : public testing::Test {
protected:
    void SetUp() override {
        // Both variables must be set before the program starts, so that its settings and data go
        // to temporary folders instead of the user's own.
        setenv("XDG_CONFIG_HOME", m_config.Path().c_str(), 1);
        setenv("XDG_DATA_HOME", m_data.Path().c_str(), 1);
        // The test edits and saves, so it works on copies. The database is placed beside the card
        // file as in the samples folder.
        for (const char* name : {"StaffCard.qelmap", "StaffCard.db"})
            fs::copy_file(fs::path(VELLINO_SOURCE_DIR) / "samples" / name,
                          fs::path(m_files.Path()) / name);
        // The sample is named as a command line argument, so the program opens it itself during
        // start-up.
        m_args = {"Vellino", m_files.File("StaffCard.qelmap")};
        // The pointers lead into the strings of m_args, so that vector must not change afterwards.
        // Both are members to last as long as the program.
        for (std::string& a : m_args)
            m_argv.push_back(a.data());
        // An argument array ends with a null that the count leaves out: two arguments here, three
        // entries.
        m_argv.push_back(nullptr);
        m_argc = static_cast<int>(m_args.size());
        // The app object is set before wxEntryStart so that wx takes this one. wxEntryCleanup
        // destroys it later, which is why nothing here deletes it.
        m_app = new CVellinoApp;
        wxApp::SetInstance(m_app);
        ASSERT_TRUE(wxEntryStart(m_argc, m_argv.data()));
        // The assignment inside the assertion is meant: TearDown calls OnExit only after a
        // successful start.
        ASSERT_TRUE(m_started = m_app->CallOnInit());
        m_doc = wxDynamicCast(m_app->GetDocManager()->GetDocuments().front(), CVellinoDoc);
        ASSERT_NE(m_doc, nullptr);
        m_view = m_doc->m_pDesignView;
        ASSERT_NE(m_view, nullptr);
        // Clicks are computed from card coordinates, so the scale is fixed and the scroll sizes
        // brought in line with it before any mouse action.
        m_doc->SetScaleRate(100);
        UpdateCardScrollSizes(m_view, m_doc);
        Settle(300);
    }
    // Also runs when an assertion in SetUp failed, so each step checks how far the start got.
    void TearDown() override {
        // Clearing the mark keeps the shutdown from meeting a changed document.
        if (m_doc)
            m_doc->Modify(false);
        if (m_started)
            m_app->OnExit();
        if (m_app)
            wxEntryCleanup();
    }

    CTaskPane& Pane() { return m_app->GetMainFrame()->m_bars.m_wndTaskPane; }
    void Send(int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        m_app->GetMainFrame()->GetEventHandler()->ProcessEvent(command);
        Settle();
    }
    // The first object of that type on the side shown, in drawing order.
    CBaseObject* FirstOfType(BYTE type) {
        // Returns the lowest object of the type, or null when the side has none.
        for (void* item : *m_doc->GetFrontObjects())
            if (static_cast<CBaseObject*>(item)->m_byType == type)
                return static_cast<CBaseObject*>(item);
        return nullptr;
    }
    void ClickAtCard(CPoint card) {
        // The point is converted in place, from card units to canvas pixels, which is why it is
        // taken by value. ClientToScreen then adds the canvas position for the real pointer.
        CardToClient(&card, m_view, m_doc);
        wxUIActionSimulator mouse;
        mouse.MouseMove(m_view->GetCanvas()->ClientToScreen(wxPoint(card.x, card.y)));
        // The move has to be handled before the button goes down.
        Settle(50);
        mouse.MouseClick();
        Settle();
    }
    // Whatever lies on top at the middle takes the click, so callers confirm the result with
    // SelectedFirst.
    void Pick(CBaseObject* object) { ClickAtCard(object->GetRect().CenterPoint()); }
    // Clicks the sample's objects of those types until one is picked (others may lie over
    // a shape's middle).
    CBaseObject* PickOneOf(const std::vector<BYTE>& types) {
        // Every try is a real click and may select another object on the way. A try counts when
        // the selection starts with the very object aimed at.
        for (void* item : *m_doc->GetFrontObjects()) {
            auto* object = static_cast<CBaseObject*>(item);
            if (std::find(types.begin(), types.end(), object->m_byType) == types.end())
                continue;
            Pick(object);
            if (SelectedFirst() == object)
                return object;
        }
        return nullptr;
    }
    CBaseObject* SelectedFirst() {
        CPtrArray* selection = m_doc->GetSelection();
        return selection->IsEmpty() ? nullptr : static_cast<CBaseObject*>(selection->GetAt(0));
    }
    // A page that was not made counts as not on screen. IsShownOnScreen also needs the parents to
    // be visible, so a page in a hidden pane gives false.
    bool PageOnScreen(EPropertyPage page) {
        CDialogProEx* window = Pane().GetPage(page);
        return window && window->IsShownOnScreen();
    }

    CTempFolder m_config, m_data, m_files;
    CVellinoApp* m_app = nullptr;
    bool m_started = false;
    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
    int m_argc = 0;
    CVellinoDoc* m_doc = nullptr;
    CVellinoView* m_view = nullptr;
};

// One pane goes through all the rows, so a page left over from the row before would be noticed.
TEST_F(PropertyPaneGui, EachKindPickedWithTheMouseShowsItsPageSet) {
    using P = EPropertyPage;
    // A row may name several types, as the shapes share one expectation and the sample need not
    // offer each of them to the mouse.
    struct SCase {
        std::vector<BYTE> types;
        int mode;
        std::vector<P> shown;
    };
    // The static text stands first and last: after the two rows with set 0 its pages must come
    // back.
    const SCase cases[] = {
        {{CardObjectStaticText}, 5, {P::TextInput, P::TextAppearance}},
        {{CardObjectDynamicText}, 3, {P::TextField, P::TextAppearance, P::Help}},
        {{CardObjectStaticImage}, 6, {P::PictureSource, P::ColorCorrection}},
        {{CardObjectDynamicBarCode}, 1, {P::BarcodeField, P::Help}},
        {{CardObjectDynamicImage}, 7, {P::ImageField, P::Help}},
        {{CardObjectAutoNum}, 2, {P::TextAppearance, P::Help}},
        {{CardObjectStamp}, 0, {}},
        {{CardObjectEllipse, CardObjectRectangle, CardObjectTriangle, CardObjectVerticalLine,
          CardObjectHorizontalLine, CardObjectFallingLine, CardObjectRisingLine},
         0,
         {}},
        {{CardObjectStaticText}, 5, {P::TextInput, P::TextAppearance}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.types[0]));
        CBaseObject* object = PickOneOf(c.types);
        ASSERT_NE(object, nullptr) << "no object of the kind the mouse reaches";
        EXPECT_EQ(Pane().m_nPageSet, c.mode);
        // Every slot is checked in both directions, the pages that should show and those that
        // should not.
        for (size_t i = 0; i < kPropertyPageCount; ++i) {
            const auto page = static_cast<P>(i);
            const bool expected = std::find(c.shown.begin(), c.shown.end(), page) != c.shown.end();
            EXPECT_EQ(PageOnScreen(page), expected) << "page " << i;
        }
        if (c.shown.empty()) {
            ASSERT_EQ(Pane().Groups().size(), 1u);
            EXPECT_EQ(Pane().Groups()[0].strCaption, U8("对象属性"));
        }
    }

    // Select All puts the background first: no page stays live over it.
    Send(ID_SELECT_ALL);
    // The pane still shows the static text set from the last row, so this sees a live set being
    // cleared.
    EXPECT_EQ(Pane().m_nPageSet, 0);
    for (size_t i = 0; i < kPropertyPageCount; ++i)
        EXPECT_FALSE(PageOnScreen(static_cast<P>(i))) << "page " << i;
}

TEST_F(PropertyPaneGui, StaticTextEditedThroughThePagesIsUndoneRedoneSavedAndAsksAtClose) {
    // Takes the place of the real prompts until the test ends, so no dialog waits for a user.
    CScriptedPromptService prompts;
    auto* text = static_cast<CStaticText*>(FirstOfType(CardObjectStaticText));
    ASSERT_NE(text, nullptr);
    // Kept as a copy, because undo swaps the objects and the pointer above is then no longer
    // usable. The name is how the text is found again.
    const CString streamName = text->m_strStreamName;
    const CString oldText = text->m_strText;
    const COLORREF oldColor = text->m_crColor;
    // Cleared so that the mark seen after typing can come from the page edit alone.
    m_doc->Modify(false);
    Pick(text);
    ASSERT_EQ(SelectedFirst(), text);
    ASSERT_EQ(Pane().m_nPageSet, 5);
    auto* input = static_cast<CStaticTextInputProDlg*>(Pane().GetPage(EPropertyPage::TextInput));
    auto* looks = static_cast<CDynamicTextProDlg*>(Pane().GetPage(EPropertyPage::TextAppearance));
    // The pick has already filled the page from the object.
    EXPECT_EQ(input->m_pText->GetValue(), oldText);
    SaveScreenshot(*Pane().GetWindow(), "property-pane");

    TypeInto(input->m_pText, "Pane Edit 9");
    EXPECT_EQ(text->m_strText, "Pane Edit 9");
    EXPECT_TRUE(m_doc->IsModified()) << "a page edit marks the document";

    // Starts from the object's own font, so fields other than face and height keep their values. A
    // negative height in a LOGFONT is the character height, without the internal leading.
    LOGFONTA font = text->m_logFont;
    FillLogFontFaceName(font, U8("楷体"));
    font.lfHeight = -30;
    // The answer must be in place before the click, as the font dialog is asked for during it. The
    // colour goes back unchanged and is left to the palette step.
    prompts.AnswerFont(font, text->m_crColor);
    Click(looks->m_pFontButton);
    EXPECT_EQ(GetLogFontFaceName(text->m_logFont), U8("楷体"));

    // The palette opens on a real click; the colour goes in as its choice does.
    Click(looks->m_pColor);
    ASSERT_TRUE(looks->m_pColor->IsPaletteOpen());
    // Row 4 and column 9, both counted from zero, with the cells numbered row by row.
    const int cell = 4 * kPaletteColumns + 9;
    const COLORREF choice = PaletteCellColor(cell);
    looks->m_pColor->OnPaletteChoice(&choice);
    Settle();
    EXPECT_FALSE(looks->m_pColor->IsPaletteOpen());
    const COLORREF picked = choice;
    // If the choice equalled the old colour, undo could not be seen to do anything.
    ASSERT_NE(picked, oldColor);
    EXPECT_EQ(text->m_crColor, picked);

    // The restored document holds new objects: find the text by its stream each time.
    const auto current = [&]() -> CStaticText* {
        for (void* item : *m_doc->GetFrontObjects())
            if (static_cast<CBaseObject*>(item)->m_strStreamName == streamName)
                return static_cast<CStaticText*>(item);
        return nullptr;
    };
    // From here the first pointer must not be used; current() looks the object up anew. One undo
    // takes back the last edit, the colour.
    Send(ID_EDIT_UNDO);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->m_crColor, oldColor) << "undo takes the colour back";
    Send(ID_EDIT_REDO);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->m_crColor, picked);
    // Text and font were set before the colour, so they must have survived the swap of objects in
    // both directions.
    EXPECT_EQ(current()->m_strText, "Pane Edit 9");
    EXPECT_EQ(GetLogFontFaceName(current()->m_logFont), U8("楷体"));

    const CString saved = CString::FromUTF8(m_files.File("edited.qelmap"));
    // Goes to a new name in the temporary folder, so reading it back cannot pick up the opened
    // file by mistake.
    ASSERT_TRUE(m_doc->SaveDocumentFile(saved));
    {
        // A second document reads the file from disk, sharing no objects with the open one. The
        // block ends it before the program is used further.
        CVellinoDoc reopened;
        ASSERT_TRUE(reopened.ReadDocumentFile(saved));
        CStaticText* read = nullptr;
        for (void* item : *reopened.GetFrontObjects())
            if (static_cast<CBaseObject*>(item)->m_strStreamName == streamName)
                read = static_cast<CStaticText*>(item);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_strText, "Pane Edit 9");
        EXPECT_EQ(read->m_crColor, picked);
        EXPECT_EQ(GetLogFontFaceName(read->m_logFont), U8("楷体"));
        EXPECT_EQ(read->m_logFont.lfHeight, -30);
    }

    // One more page edit, then closing asks; cancelled, the program stays.
    Pick(current());
    // The typing below has to land in the object that redo put in place, so that object is picked
    // afresh and confirmed.
    ASSERT_EQ(SelectedFirst(), current());
    TypeInto(input->m_pText, "Pane Edit 10");
    EXPECT_EQ(current()->m_strText, "Pane Edit 10");
    ASSERT_TRUE(m_doc->IsModified());
    // Set before Close, which asks while it is still running. Cancel turns the closing down, so
    // Close returns false.
    prompts.AnswerMessage(IDCANCEL);
    EXPECT_FALSE(m_app->GetMainFrame()->Close());
    // Asserted first, since back() needs at least one prompt.
    ASSERT_FALSE(prompts.Prompted().empty());
    EXPECT_EQ(prompts.Prompted().back().text, U8("文档已经修改，是否保存？"));
    EXPECT_EQ(m_app->GetDocManager()->GetDocuments().size(), 1u);
}

}  // namespace
