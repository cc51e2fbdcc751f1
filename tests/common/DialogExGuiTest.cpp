/*
 * Checks that a dialog built on CDialogEx takes on the current visual theme when it opens, that
 * DoModal returns Windows result codes, and that GetCtrlRect reports a child's rectangle.
 * ThemedDialog supplies two labels at fixed places and records that its init override ran. The
 * theme is shared by the whole process, so the test that changes it saves the old one and puts it
 * back.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include "common/DialogEx.h"
#include "common/WindowHelpers.h"
#include "platform/ui/PromptService.h"
#include "platform/ui/VisualTheme.h"

namespace {

class ThemedDialog : public CDialogEx {
public:
    ThemedDialog() : CDialogEx(nullptr, 151, "themed") {
        m_label = new wxStaticText(this, 1021, "label", wxPoint(20, 30), wxSize(100, 20));
        new wxStaticText(this, 1022, "second", wxPoint(20, 60),
                         wxSize(100, 20));  // no auto-fill of one child
    }
    wxStaticText* m_label;
    bool m_initialised = false;

protected:
    BOOL OnInitDialog() override {
        CDialogEx::OnInitDialog();
        m_initialised = true;
        return TRUE;
    }
};

TEST(DialogEx, TakesOnTheThemeWhenItOpens) {
    const CVisualTheme saved = CurrentVisualTheme();
    SetVisualTheme({wxColour(10, 20, 30), wxColour(200, 210, 220)});
    ThemedDialog dialog;
    dialog.InitDialog();
    EXPECT_TRUE(dialog.m_initialised);
    EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(10, 20, 30));
    EXPECT_EQ(dialog.m_label->GetForegroundColour(), wxColour(200, 210, 220));
    SetVisualTheme(saved);
}

TEST(DialogEx, DoModalAnswersWithWindowsResults) {
    ThemedDialog dialog;
    new wxButton(&dialog, wxID_OK, "OK");
    // DoModal blocks until the dialog ends, so the closing call is queued first and runs inside
    // the modal event loop.
    dialog.CallAfter([&] { dialog.EndModal(wxID_OK); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    dialog.CallAfter([&] { dialog.EndModal(wxID_CANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(GetCtrlRect, ChildRectangleInClientCoordinates) {
    ThemedDialog dialog;
    dialog.Show();
    const CRect r = GetCtrlRect(&dialog, 1021);
    // Position (20, 30) and size 100 by 20 give a right edge of 120 and a bottom of 50.
    EXPECT_EQ(r, CRect(20, 30, 120, 50));
    EXPECT_TRUE(GetCtrlRect(&dialog, 9999).IsRectNull());
}

}  // namespace
