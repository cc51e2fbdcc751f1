// The task pane's property pages in the real program on the sample: each kind of object
// picked with the mouse shows its set; a static text edited through the pages is undone,
// redone, saved and read back, and closing after the edit asks to save. A screenshot.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <vector>

#include "app/properties/ColorPalette.h"
#include "app/properties/ColorPicker.h"
#include "app/properties/DynamicTextProDlg.h"
#include "app/properties/StaticTextInputProDlg.h"
#include "app/res/Resource.h"
#include "app/workspace/designview/CardCoordinates.h"
#include "app/workspace/designview/DesignCanvas.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/MainFrame.h"
#include "objects/StaticText.h"
#include "platform/core/LogFontFaceName.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/app/ProgramFixture.h"
#include "tests/app/database/DialogScript.h"
#include "tests/support/TestSupport.h"

namespace {

// Settle here counts rounds of the event loop (the fixture's), not milliseconds.
class PropertyPaneGui : public CProgramFixture {
protected:
    void SetUp() override {
        CProgramFixture::SetUp();
        ASSERT_TRUE(StartOnSample());
        m_view = m_doc->m_pDesignView;
        ASSERT_NE(m_view, nullptr);
        m_doc->SetScaleRate(100);
        UpdateCardScrollSizes(m_view, m_doc);
        Settle(30);
    }

    CTaskPane& Pane() { return m_app->GetMainFrame()->m_bars.m_wndTaskPane; }
    // The first object of that type on the side shown, in drawing order.
    CBaseObject* FirstOfType(BYTE type) {
        for (void* item : *m_doc->GetFrontObjects())
            if (static_cast<CBaseObject*>(item)->m_byType == type)
                return static_cast<CBaseObject*>(item);
        return nullptr;
    }
    void Pick(CBaseObject* object) { ClickAtCard(object->GetRect().CenterPoint()); }
    // Clicks the sample's objects of those types until one is picked (others may lie over
    // a shape's middle).
    CBaseObject* PickOneOf(const std::vector<BYTE>& types) {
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
    bool PageOnScreen(EPropertyPage page) {
        CDialogProEx* window = Pane().GetPage(page);
        return window && window->IsShownOnScreen();
    }

    CVellinoView* m_view = nullptr;
};

TEST_F(PropertyPaneGui, EachKindPickedWithTheMouseShowsItsPageSet) {
    using P = EPropertyPage;
    struct SCase {
        std::vector<BYTE> types;
        int mode;
        std::vector<P> shown;
    };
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
    EXPECT_EQ(Pane().m_nPageSet, 0);
    for (size_t i = 0; i < kPropertyPageCount; ++i)
        EXPECT_FALSE(PageOnScreen(static_cast<P>(i))) << "page " << i;
}

TEST_F(PropertyPaneGui, StaticTextEditedThroughThePagesIsUndoneRedoneSavedAndAsksAtClose) {
    CScriptedPromptService prompts;
    auto* text = static_cast<CStaticText*>(FirstOfType(CardObjectStaticText));
    ASSERT_NE(text, nullptr);
    const CString streamName = text->m_strStreamName;
    const CString oldText = text->m_strText;
    const COLORREF oldColor = text->m_crColor;
    m_doc->Modify(false);
    Pick(text);
    ASSERT_EQ(SelectedFirst(), text);
    ASSERT_EQ(Pane().m_nPageSet, 5);
    auto* input = static_cast<CStaticTextInputProDlg*>(Pane().GetPage(EPropertyPage::TextInput));
    auto* looks = static_cast<CDynamicTextProDlg*>(Pane().GetPage(EPropertyPage::TextAppearance));
    EXPECT_EQ(input->m_pText->GetValue(), oldText);
    SaveScreenshot(*Pane().GetWindow(), "property-pane");

    TypeInto(input->m_pText, "Pane Edit 9");
    EXPECT_EQ(text->m_strText, "Pane Edit 9");
    EXPECT_TRUE(m_doc->IsModified()) << "a page edit marks the document";

    LOGFONTA font = text->m_logFont;
    FillLogFontFaceName(font, U8("楷体"));
    font.lfHeight = -30;
    prompts.AnswerFont(font, text->m_crColor);
    Click(looks->m_pFontButton);
    EXPECT_EQ(GetLogFontFaceName(text->m_logFont), U8("楷体"));

    // The palette opens on a real click and a cell is picked with the pointer. Without a
    // window manager the X focus follows the pointer onto the popup and the frame would
    // lose it: the frame takes the focus as a manager gives it to the window clicked.
    m_app->GetMainFrame()->Raise();
    Settle(10);
    Click(looks->m_pColor);
    ASSERT_TRUE(looks->m_pColor->IsPaletteOpen());
    const int cell = 4 * kPaletteColumns + 9;
    const wxPoint popup = looks->m_pColor->PaletteScreenRect().GetPosition();
    wxUIActionSimulator mouse;
    mouse.MouseMove(popup + wxPoint(5, 5));
    Settle(8);
    mouse.MouseMove(popup + wxPoint(95, 45));
    Settle(8);
    mouse.MouseClick();
    Settle();
    EXPECT_FALSE(looks->m_pColor->IsPaletteOpen());
    const COLORREF picked = PaletteCellColor(cell);
    ASSERT_NE(picked, oldColor);
    EXPECT_EQ(text->m_crColor, picked);

    // The restored document holds new objects: find the text by its stream each time.
    const auto current = [&]() -> CStaticText* {
        for (void* item : *m_doc->GetFrontObjects())
            if (static_cast<CBaseObject*>(item)->m_strStreamName == streamName)
                return static_cast<CStaticText*>(item);
        return nullptr;
    };
    Send(ID_EDIT_UNDO);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->m_crColor, oldColor) << "undo takes the colour back";
    Send(ID_EDIT_REDO);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->m_crColor, picked);
    EXPECT_EQ(current()->m_strText, "Pane Edit 9");
    EXPECT_EQ(GetLogFontFaceName(current()->m_logFont), U8("楷体"));

    const CString saved = CString::FromUTF8(m_files.File("edited.qelmap"));
    ASSERT_TRUE(m_doc->SaveDocumentFile(saved));
    {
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
    ASSERT_EQ(SelectedFirst(), current());
    TypeInto(input->m_pText, "Pane Edit 10");
    EXPECT_EQ(current()->m_strText, "Pane Edit 10");
    ASSERT_TRUE(m_doc->IsModified());
    prompts.AnswerMessage(IDCANCEL);
    EXPECT_FALSE(m_app->GetMainFrame()->Close());
    ASSERT_FALSE(prompts.Prompted().empty());
    EXPECT_EQ(prompts.Prompted().back().text, U8("文档已经修改，是否保存？"));
    EXPECT_EQ(m_app->GetDocManager()->GetDocuments().size(), 1u);
}

// Closing a document left the pages holding the closed document's objects.
TEST_F(PropertyPaneGui, ClosingTheDocumentEmptiesThePane) {
    CBaseObject* text = FirstOfType(CardObjectStaticText);
    ASSERT_NE(text, nullptr);
    Pick(text);
    ASSERT_EQ(SelectedFirst(), text);
    ASSERT_EQ(Pane().m_nPageSet, 5);
    ASSERT_TRUE(PageOnScreen(EPropertyPage::TextAppearance));

    // The active tab's close button, clicked where it shows.
    m_doc->Modify(false);
    wxAuiTabCtrl* tabs = m_app->GetMainFrame()->GetDocumentTabs()->GetActiveTabCtrl();
    ASSERT_NE(tabs, nullptr);
    wxPoint close = wxDefaultPosition;
    const wxSize area = tabs->GetClientSize();
    for (int y = 0; y < area.y && close == wxDefaultPosition; ++y)
        for (int x = 0; x < area.x && close == wxDefaultPosition; ++x) {
            wxAuiTabContainerButton* button = nullptr;
            if (tabs->ButtonHitTest(x, y, &button) && button->id == wxAUI_BUTTON_CLOSE)
                close = wxPoint(x + 2, y + 2);
        }
    ASSERT_NE(close, wxDefaultPosition) << "no close button on the tab";
    wxUIActionSimulator mouse;
    mouse.MouseMove(tabs->ClientToScreen(close));
    Settle(5);
    mouse.MouseClick();
    Settle(30);
    ASSERT_TRUE(m_app->GetDocManager()->GetDocuments().empty());
    m_doc = nullptr;

    ASSERT_EQ(Pane().Groups().size(), 1u);
    EXPECT_EQ(Pane().Groups()[0].strCaption, U8("对象属性"));
    EXPECT_TRUE(Pane().m_sameType.IsEmpty());
    for (size_t i = 0; i < kPropertyPageCount; ++i) {
        CDialogProEx* page = Pane().GetPage(static_cast<EPropertyPage>(i));
        if (!page)
            continue;
        EXPECT_FALSE(page->IsShownOnScreen()) << "page " << i;
        // An edit now reaches no object (ASan would see one freed with its document).
        EXPECT_EQ(page->Protocol().Apply([](CBaseObject&) { return true; }), 0) << "page " << i;
    }
    SaveScreenshot(*Pane().GetWindow(), "property-pane-closed");
}

}  // namespace
