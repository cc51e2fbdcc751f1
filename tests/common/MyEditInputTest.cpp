/*
 * Sends real Ctrl+A keystrokes, first with the focus in CMyEdit and then in the plain box, to see
 * where the key ends up.
 */
#include <wx/uiaction.h>

#include "tests/common/MyEditFixture.h"

namespace {

TEST_F(MyEditTest, RealKeystrokeBeatsTheFramesAccelerator) {
    m_edit->SetFocus();
    Settle();
    // Simulated keys go to the window that has the focus, so without it the checks would say
    // nothing about CMyEdit.
    if (!m_edit->HasFocus())
        GTEST_SKIP() << "the display gives no keyboard focus";
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    Settle();
    long from = 0, to = 0;
    m_edit->GetSelection(&from, &to);
    EXPECT_EQ(to - from, m_edit->GetLastPosition());
    EXPECT_EQ(m_acceleratorHits, 0);
    EXPECT_EQ(m_edit->GetValue(), "hello world");

    m_other->SetFocus();
    Settle();
    sim.Char('a', wxMOD_CONTROL);
    Settle();
    EXPECT_EQ(m_acceleratorHits, 1) << "with the focus elsewhere the frame gets the key";
}

}  // namespace
