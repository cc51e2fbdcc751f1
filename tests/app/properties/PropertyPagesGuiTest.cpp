/*
 * Property pages are put into real windows and worked with simulated clicks, drags and keys, and
 * the tests then compare the page's controls, the card objects behind them and the count of undo
 * steps. A typical test adds objects through the fixture, opens a window around one page, hands
 * the page its selection with Show and only then sends input. Settle has to follow input so that
 * pending events are handled before the checks. Answers for the font and colour dialogs are queued
 * in m_prompts before the click that opens them. Most checks come in pairs: what the gesture had
 * to change, and what it had to leave alone.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "app/properties/ColorPalette.h"
#include "app/properties/ColorPicker.h"
#include "app/properties/DynamicTextProDlg.h"
#include "app/properties/HelpProDlg.h"
#include "app/properties/StaticColorPropertyDlg.h"
#include "app/properties/StaticGetImageDlg.h"
#include "app/properties/StaticTextInputProDlg.h"
#include "app/res/Resource.h"
#include "common/imaging/ImageOper.h"
#include "objects/StaticImage.h"
#include "platform/core/LogFontFaceName.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/ui/DataValidation.h"
#include "tests/app/database/DialogScript.h"
#include "tests/app/properties/PageTestSupport.h"

namespace {

// Takes the main window's place as command target and keeps the ids in the order sent, so a test
// can compare the whole sequence and notice a missing, extra or swapped command.
class CCommandRecorder : public IPageCommandTarget {
public:
    void SendCommand(int id) override { m_commands.push_back(id); }
    std::vector<int> m_commands;
};

// The text page with an apply action on Enter, as the binding pages have.
class CApplyingTextPage : public CDynamicTextProDlg {
public:
    using CDynamicTextProDlg::CDynamicTextProDlg;
    // Both overrides only count and don't call the base class, so a key that reaches the page
    // leaves a number behind and changes nothing else.
    void OnOK() override { ++m_nApplied; }
    void OnCancel() override { ++m_nCancelled; }
    int m_nApplied = 0;
    int m_nCancelled = 0;
};

// A page in a window of its own, as the task pane will hold it.
template <typename Page>
class CPageWindow : public wxFrame {
public:
    // The window is laid out, shown and settled before the constructor returns, because the tests
    // read screen rectangles of the controls straight afterwards. The title is taken as UTF-8, the
    // same text FocusOtherWindow later searches for.
    explicit CPageWindow(const char* title)
        : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(title), wxPoint(80, 80)) {
        m_page = new Page(this);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_page, 1, wxEXPAND);
        SetSizerAndFit(sizer);
        Show();
        Raise();
        Settle(300);
    }
    // Belongs to the frame as its child window and is destroyed with it, so it must not be deleted
    // here or used after the frame is gone.
    Page* m_page;
};

// Waits after the move so that the window under the pointer has handled the motion before the next
// move or button press.
void MoveToScreen(wxPoint at) {
    wxUIActionSimulator().MouseMove(at);
    Settle(80);
}

// Gives the input focus to another window through the X server, as a click elsewhere
// on the desktop would.
void FocusOtherWindow(const char* title) {
    // The title is placed between single quotes in the command and xdotool matches it as a
    // pattern, so callers pass plain titles that fit one open window. The wait afterwards lets wx
    // handle the focus change.
    RunCommand(std::string("xdotool search --name '") + title + "' windowfocus --sync");
    Settle(300);
}

}  // namespace

using PropertyPagesGui = CPageDocumentTest;

TEST_F(PropertyPagesGui, EnterAndEscapeLeaveThePageOpen) {
    CStaticText* text = AddText();

    wxDialog dialog(nullptr, wxID_ANY, U8("属性对话框"));
    auto* plain = new CDynamicTextProDlg(&dialog);
    auto* applying = new CApplyingTextPage(&dialog);
    auto* ok = new wxButton(&dialog, wxID_OK, "OK");
    auto* cancel = new wxButton(&dialog, wxID_CANCEL, "Cancel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(plain);
    sizer->Add(applying);
    sizer->Add(ok);
    sizer->Add(cancel);
    dialog.SetSizerAndFit(sizer);
    // With a default button and a Cancel button present, an Enter or Escape that got past the page
    // would close the dialog, which is what the test has to be able to notice.
    ok->SetDefault();
    for (CDynamicTextProDlg* page : std::initializer_list<CDynamicTextProDlg*>{plain, applying})
        Show(*page, {text});

    bool openAfterKeys = false;
    CDialogScript script;
    // ShowModal blocks, so the keys have to be sent from this handler while the modal loop runs.
    // It is registered under the dialog's own title and must be in place before ShowModal is
    // called.
    script.On(U8("属性对话框"), [&](wxTopLevelWindow&) {
        wxUIActionSimulator keys;
        for (CDynamicTextProDlg* page :
             std::initializer_list<CDynamicTextProDlg*>{plain, applying}) {
            // The click puts the focus on a control inside the page, so the keys start from there
            // and not from one of the dialog's buttons.
            Click(page->m_pSpaceCount);
            keys.Char(WXK_RETURN);
            Settle();
            keys.Char(WXK_ESCAPE);
            Settle();
        }
        // Has to be read before EndModal, which would make both conditions false.
        openAfterKeys = dialog.IsShown() && dialog.IsModal();
        // Neither button returns wxID_ABORT, so getting this value from ShowModal shows that the
        // script ended the dialog and not one of the keys.
        dialog.EndModal(wxID_ABORT);
    });
    script.Start();
    EXPECT_EQ(dialog.ShowModal(), wxID_ABORT);
    EXPECT_TRUE(script.Finished()) << script.Waiting();
    EXPECT_TRUE(openAfterKeys);
    EXPECT_EQ(applying->m_nApplied, 1);
    EXPECT_EQ(applying->m_nCancelled, 1);
    EXPECT_EQ(m_sink.m_nSteps, 0);
    EXPECT_EQ(text->m_nAlign, 1);
}

// Loading the page fired the colour button's notification, which gave every selected
// text the first one's colour and took an undo step.
TEST_F(PropertyPagesGui, PaletteCellPickedWithThePointerColoursTheSelection) {
    CStaticText* first = AddText();
    CStaticText* second = AddText();
    // The two colours differ so that a write during loading would show: the page displays the
    // first text's red while the second must still be blue.
    first->m_crColor = RGB(200, 0, 0);
    second->m_crColor = RGB(0, 0, 200);
    CPageWindow<CDynamicTextProDlg> window("文本属性页");
    CDynamicTextProDlg& page = *window.m_page;
    Show(page, {first, second});
    Settle();
    EXPECT_EQ(page.m_pColor->GetColor(), RGB(200, 0, 0));
    EXPECT_EQ(second->m_crColor, RGB(0, 0, 200));
    EXPECT_EQ(m_sink.m_nSteps, 0);

    Click(page.m_pColor);
    ASSERT_TRUE(page.m_pColor->IsPaletteOpen()) << "the opening click's release keeps it open";
    const wxPoint popup = page.m_pColor->PaletteScreenRect().GetPosition();
    // Cells are counted row by row from zero, so four full rows plus 9 is the tenth cell of the
    // fifth row. The pointer offset (95, 45) below has to lie in that cell.
    const int cell = 4 * kPaletteColumns + 9;
    // The pointer enters near the popup's corner and then travels to the cell, so the popup sees
    // motion inside itself before the click.
    MoveToScreen(popup + wxPoint(5, 5));
    MoveToScreen(popup + wxPoint(95, 45));
    SaveScreenshot(window, "text-page-palette");
    wxUIActionSimulator().MouseClick();
    Settle();

    EXPECT_FALSE(page.m_pColor->IsPaletteOpen());
    EXPECT_EQ(page.m_pColor->GetColor(), PaletteCellColor(cell));
    EXPECT_EQ(first->m_crColor, PaletteCellColor(cell));
    EXPECT_EQ(second->m_crColor, PaletteCellColor(cell));
    // Two texts were coloured, but one pick counts as one undo step.
    EXPECT_EQ(m_sink.m_nSteps, 1);
    SaveScreenshot(window, "text-page");
}

// A deactivation was read as a release at a position made of a window handle, and the
// popup could stay open over another window.
TEST_F(PropertyPagesGui, DeactivationClosesThePaletteWithoutAChoice) {
    CStaticText* text = AddText();
    text->m_crColor = RGB(0, 120, 0);
    CPageWindow<CDynamicTextProDlg> window("文本属性页");
    // Placed well away from the page window at (80, 80), so it takes the focus later without
    // covering the colour button.
    wxFrame other(nullptr, wxID_ANY, "other-window", wxPoint(700, 500), wxSize(200, 120));
    other.Show();
    Settle();
    CDynamicTextProDlg& page = *window.m_page;
    Show(page, {text});
    // Showing the second window may have moved the focus there. The page's window needs it back
    // before the palette opens, or the later switch would be no deactivation.
    window.Raise();
    FocusOtherWindow("文本属性页");

    Click(page.m_pColor);
    ASSERT_TRUE(page.m_pColor->IsPaletteOpen());
    FocusOtherWindow("other-window");
    EXPECT_FALSE(page.m_pColor->IsPaletteOpen());
    EXPECT_EQ(text->m_crColor, RGB(0, 120, 0));
    EXPECT_EQ(page.m_pColor->GetColor(), RGB(0, 120, 0));
    EXPECT_EQ(m_sink.m_nSteps, 0);
}

TEST_F(PropertyPagesGui, PictureSourceButtonsSendTheirCommands) {
    CBaseObject* image = Add(CardObjectStaticImage);
    // Declared before the window, so it is destroyed after the page that was given its address.
    CCommandRecorder frame;
    CPageWindow<CStaticGetImageDlg> window("图片获取页");
    CStaticGetImageDlg& page = *window.m_page;
    page.SetCommandTarget(&frame);
    Show(page, {image});

    // Their work comes with the clipping dialog and the camera window.
    EXPECT_FALSE(page.m_pSelectArea->IsEnabled());
    EXPECT_FALSE(page.m_pDigitalCamera->IsEnabled());
    EXPECT_FALSE(page.m_pDocumentCamera->IsEnabled());
    // The scan button is clicked first, while the list is still empty, so a command sent by it
    // can't be mistaken for one from the next two buttons.
    Click(page.m_pScan);
    EXPECT_TRUE(frame.m_commands.empty());
    Click(page.m_pLoad);
    Click(page.m_pSaveAs);
    // The design view's picture commands, as the object's own menu numbers them.
    EXPECT_EQ(frame.m_commands, (std::vector<int>{static_cast<int>(ID_IMAGE_LOAD),
                                                  static_cast<int>(ID_IMAGE_SAVE_AS)}));
    SaveScreenshot(window, "picture-page");
}

TEST_F(PropertyPagesGui, FontDialogWritesTheChosenFontAsOneStep) {
    CStaticText* texts[] = {AddText(), AddText()};
    CPageWindow<CDynamicTextProDlg> window("文本属性页");
    CDynamicTextProDlg& page = *window.m_page;
    Show(page, {texts[0], texts[1]});
    // Starts from the first text's own font, so face and height are the only fields that differ
    // from it.
    LOGFONTA chosen = texts[0]->m_logFont;
    FillLogFontFaceName(chosen, U8("楷体"));
    // In a LOGFONT a negative height asks for a character height and a positive one for a cell
    // height, so the sign has to survive the way into the objects and the page's height box.
    chosen.lfHeight = -24;
    m_prompts.AnswerFont(chosen, RGB(0, 0, 0));

    Click(page.m_pFontButton);
    for (CStaticText* text : texts) {
        EXPECT_EQ(GetLogFontFaceName(text->m_logFont), U8("楷体"));
        EXPECT_EQ(text->m_logFont.lfHeight, -24);
    }
    EXPECT_EQ(page.m_pFontButton->GetLabel(), U8("楷体"));
    EXPECT_EQ(page.m_pFontHeight->GetValue(), "-24");
    // Face and height changed on two texts, and still the dialog's answer is a single undo step.
    EXPECT_EQ(m_sink.m_nSteps, 1);
}

TEST_F(PropertyPagesGui, RangeCheckShowsTheFrameworksMessageAndKeepsTheFocus) {
    CPageWindow<CHelpProDlg> window("帮助页");
    CHelpProDlg& page = *window.m_page;
    ASSERT_EQ(page.m_pTopics->GetCount(), 4u);
    EXPECT_EQ(page.m_pTopics->GetString(0), U8("怎样连接数据库字段"));
    EXPECT_EQ(page.m_pTopics->GetString(1), U8("怎样连接二代证字段"));
    EXPECT_EQ(page.m_pTopics->GetSelection(), 0);
    Click(page.m_pRead);
    EXPECT_TRUE(m_prompts.Prompted().empty());

    // The help page has no number box of its own, so one is added as its child. The page owns it
    // from here on.
    auto* box = new wxTextCtrl(&page, wxID_ANY);
    page.GetSizer()->Add(box);
    page.Layout();
    // With the range 0 to 50, 12 passes, 75 is a number but too large, and the third entry can't
    // be read as digits. The two failures have different messages.
    const struct {
        const char* typed;
        bool valid;
        CString message;
    } rows[] = {
        {"12", true, {}},
        {"75", false, IntRangeMessage(0, 50)},
        {"十二", false, IntParseMessage()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        // ChangeValue sends no text event, so the explicit ValidateIntRange call below is what
        // judges the entry.
        box->ChangeValue(U8(row.typed));
        // The focus is put on another control first, so finding it on the box afterwards shows
        // that the failed check moved it there.
        page.m_pRead->SetFocus();
        const std::size_t before = m_prompts.Messages().size();
        // Lies outside the range, so a refused entry that still wrote to the result would be seen.
        int value = -1;
        EXPECT_EQ(page.ValidateIntRange(box, 0, 50, value), row.valid);
        Settle();
        if (row.valid) {
            EXPECT_EQ(value, 12);
            EXPECT_EQ(m_prompts.Messages().size(), before);
        } else {
            EXPECT_EQ(value, -1);
            ASSERT_EQ(m_prompts.Messages().size(), before + 1);
            EXPECT_EQ(m_prompts.Messages().back(), row.message);
            EXPECT_EQ(wxWindow::FindFocus(), box);
        }
    }
}

TEST_F(PropertyPagesGui, PaletteMoreButtonOpensTheColourDialogWithoutPreset) {
    CStaticText* text = AddText();
    text->m_crColor = RGB(0, 120, 0);
    CPageWindow<CDynamicTextProDlg> window("文本属性页");
    CDynamicTextProDlg& page = *window.m_page;
    Show(page, {text});
    // The answer must be waiting before the click on the popup, since that click opens the dialog.
    m_prompts.AnswerColour(RGB(10, 20, 250));

    Click(page.m_pColor);
    ASSERT_TRUE(page.m_pColor->IsPaletteOpen());
    const wxPoint popup = page.m_pColor->PaletteScreenRect().GetPosition();
    MoveToScreen(popup + wxPoint(100, 130));
    // This offset has to hit the button below the colour cells. As with the cells, the pointer is
    // moved inside the popup first and clicked afterwards.
    MoveToScreen(popup + wxPoint(175, 134));
    wxUIActionSimulator().MouseClick();
    Settle(300);

    EXPECT_FALSE(page.m_pColor->IsPaletteOpen());
    ASSERT_EQ(m_prompts.m_colourPresets.size(), 1u);
    // The text is green, yet the dialog is opened with preset 0: the current colour is not handed
    // on to it.
    EXPECT_EQ(m_prompts.m_colourPresets[0], 0u);
    EXPECT_EQ(text->m_crColor, RGB(10, 20, 250));
    EXPECT_EQ(m_sink.m_nSteps, 1);
}

// The pages' own numbers from 4999 to 5999 are wx's stock ids: a button numbered 5101
// (wxID_CANCEL) would act as a dialog's cancel button.
TEST_F(PropertyPagesGui, NoPageControlCarriesAStockId) {
    wxFrame window(nullptr, wxID_ANY, "pages");
    std::vector<wxWindow*> pages{new CDynamicTextProDlg(&window),
                                 new CStaticTextInputProDlg(&window),
                                 new CStaticGetImageDlg(&window),
                                 new CStaticColorPropertyDlg(&window), new CHelpProDlg(&window)};
    // A std::function is used because the lambda calls itself through the captured name. It walks
    // down through nested children, so controls inside panels are checked as well.
    std::function<void(wxWindow*)> check = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            // Controls created with wxID_ANY get negative ids from wx and pass. An explicit number
            // inside the stock range fails and is reported with the control's label.
            EXPECT_FALSE(child->GetId() >= wxID_LOWEST && child->GetId() <= wxID_HIGHEST)
                << child->GetLabel() << " has id " << child->GetId();
            check(child);
        }
    };
    for (wxWindow* page : pages)
        check(page);
}

TEST_F(PropertyPagesGui, PageCommandsReachTheMainWindowAtOnce) {
    wxFrame frame(nullptr, wxID_ANY, "main");
    std::vector<int> received;
    frame.Bind(wxEVT_MENU, [&](wxCommandEvent& event) { received.push_back(event.GetId()); });
    wxWindow* previous = wxTheApp->GetTopWindow();
    // The target is given no window, so the frame has to be the application's top window before
    // the commands are sent.
    wxTheApp->SetTopWindow(&frame);
    CFrameCommandTarget target;
    target.SendCommand(static_cast<int>(ID_IMAGE_LOAD));
    target.SendCommand(static_cast<int>(ID_ROTATE_180));
    // Put back before the checks and before the local frame is destroyed, so later tests find the
    // top window they had.
    wxTheApp->SetTopWindow(previous);
    // No event loop has run since the commands were sent, so one that was merely queued would be
    // missing here.
    EXPECT_EQ(received,
              (std::vector<int>{static_cast<int>(ID_IMAGE_LOAD), static_cast<int>(ID_ROTATE_180)}));
}

TEST_F(PropertyPagesGui, TypedTextGoesIntoTheFirstSelectedTextOnly) {
    CStaticText* first = AddText();
    CStaticText* second = AddText();
    first->SetTextAndSpan(U8("甲"), 0);
    second->SetTextAndSpan(U8("乙"), 0);
    CPageWindow<CStaticTextInputProDlg> window("文本设置页");
    CStaticTextInputProDlg& page = *window.m_page;
    Show(page, {first, second});
    EXPECT_EQ(page.m_pText->GetValue(), U8("甲"));
    EXPECT_EQ(m_sink.m_nSteps, 0);

    TypeInto(page.m_pText, "Badge 7");
    EXPECT_EQ(first->m_strText, "Badge 7");
    EXPECT_EQ(second->m_strText, U8("乙"));
    // Typing may take more than one step, so only the lower bound is fixed.
    EXPECT_GE(m_sink.m_nSteps, 1);
}

TEST_F(PropertyPagesGui, WrapGreysOutTheRotationList) {
    CStaticText* text = AddText();
    CPageWindow<CDynamicTextProDlg> window("文本属性页");
    CDynamicTextProDlg& page = *window.m_page;
    Show(page, {text});

    Click(page.m_pWrap);
    EXPECT_EQ(text->m_bWrap, 1);
    EXPECT_FALSE(page.m_pRotation->IsEnabled());
    // Hands the same text over again while wrap is on, to see whether loading switches the list
    // back on.
    page.SetObject(text);
    EXPECT_FALSE(page.m_pRotation->IsEnabled()) << "loading leaves the list as it is";
    Click(page.m_pWrap);
    EXPECT_EQ(text->m_bWrap, 0);
    EXPECT_TRUE(page.m_pRotation->IsEnabled());
    // One step for each click on the wrap box; the reload in between adds none.
    EXPECT_EQ(m_sink.m_nSteps, 2);
}

TEST_F(PropertyPagesGui, ColourSliderChangesThePreviewOnlyWhenLetGo) {
    auto* image = static_cast<CStaticImage*>(Add(CardObjectStaticImage));
    CPixelBuffer pixels(40, 30);
    pixels.Fill(RGB(90, 110, 130));
    ASSERT_TRUE(image->m_image.Copy(&pixels));
    CPageWindow<CStaticColorPropertyDlg> window("调色设置页");
    CStaticColorPropertyDlg& page = *window.m_page;
    Show(page, {image});
    // The fingerprint stands for the preview's pixels, so a single comparison tells whether the
    // picture was recomputed.
    const std::uint64_t loaded = page.Logic().Preview()->Fingerprint();

    const wxRect slider = page.m_pBrightness->GetScreenRect();
    // The press must land on the thumb. For the loaded brightness of 100 that is expected at the
    // middle of the slider, so a drag to the right ends above 100.
    const wxPoint thumb(slider.x + slider.width / 2, slider.y + slider.height / 2);
    wxUIActionSimulator mouse;
    MoveToScreen(thumb);
    mouse.MouseDown();
    Settle(100);
    MoveToScreen(thumb + wxPoint(slider.width / 4, 0));
    MoveToScreen(thumb + wxPoint(slider.width / 3, 0));
    EXPECT_EQ(page.Logic().Preview()->Fingerprint(), loaded) << "moved without letting go";
    mouse.MouseUp();
    Settle();
    EXPECT_GT(page.m_pBrightness->GetValue(), 100);
    EXPECT_EQ(page.Logic().Values().brightness, page.m_pBrightness->GetValue());
    EXPECT_NE(page.Logic().Preview()->Fingerprint(), loaded);
    // Letting go changes the page's values and preview only. The object keeps its 100 until the
    // apply button is clicked.
    EXPECT_EQ(image->m_nBrightness, 100);
    SaveScreenshot(window, "colour-page");

    Click(page.m_pApply);
    EXPECT_EQ(image->m_nBrightness, page.m_pBrightness->GetValue());
    // Apply has to give the object exactly the pixels that the preview showed.
    EXPECT_EQ(image->m_image.Fingerprint(), page.Logic().Preview()->Fingerprint());
    EXPECT_EQ(m_sink.m_nSteps, 1);
}

// The spacing slider took no undo step, so a spacing set only in the pane left the
// document unmodified.
TEST_F(PropertyPagesGui, SpacingSliderWritesWhenLetGoAsOneStep) {
    CStaticText* text = AddText();
    CPageWindow<CDynamicTextProDlg> window("文本属性页");
    CDynamicTextProDlg& page = *window.m_page;
    Show(page, {text});
    EXPECT_FALSE(page.m_pSpacingSlider->IsEnabled());
    Click(page.m_pSpacing);
    ASSERT_TRUE(page.m_pSpacingSlider->IsEnabled());
    // Ticking the box only enables the slider; it writes no spacing and so takes no step.
    EXPECT_EQ(m_sink.m_nSteps, 0);

    const wxRect slider = page.m_pSpacingSlider->GetScreenRect();
    // Spacing starts at 0, so the thumb is expected at the left end, a few pixels in from the
    // border.
    const wxPoint thumb(slider.x + 8, slider.y + slider.height / 2);
    wxUIActionSimulator mouse;
    MoveToScreen(thumb);
    mouse.MouseDown();
    Settle(100);
    MoveToScreen(thumb + wxPoint(slider.width / 3, 0));
    MoveToScreen(thumb + wxPoint(slider.width / 2, 0));
    EXPECT_EQ(text->m_nCharExtra, 0) << "moved without letting go";
    mouse.MouseUp();
    Settle();
    EXPECT_GT(text->m_nCharExtra, 0);
    EXPECT_EQ(text->m_nCharExtra, page.m_pSpacingSlider->GetValue());
    // The spin box has to follow the slider without writing a second time, which the single undo
    // step below confirms.
    EXPECT_EQ(page.m_pSpacingSpin->GetValue(), text->m_nCharExtra);
    EXPECT_EQ(m_sink.m_nSteps, 1);
}
