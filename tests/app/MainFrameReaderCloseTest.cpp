// Closing the program's main frame while the reader's start-up probe hangs in a vendor
// call: the window goes at once and the call is left to finish on its own.
#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/weakref.h>

#include <chrono>

#include "app/workspace/frame/MainFrame.h"
#include "tests/app/ContactlessReaderFixture.h"
#include "tests/app/ProgramFixture.h"

namespace {

using namespace std::chrono_literals;

// Closes the main frame while the simulated reader library holds the start-up probe inside a call,
// and checks that the window does not wait for it. The order matters: configure the simulator,
// start the program, wait until a probe is seen, close and time the frame, and only then let the
// call go. The library must stay mapped until that call has returned, and the closed program must
// not go on to probe another port.
class MainFrameReaderClose : public CProgramFixture {
protected:
    CReaderSimulator m_simulator;
};

TEST_F(MainFrameReaderClose, FrameClosesWithinASecondWhileAProbeHangs) {
    // The release file does not exist yet; the call on port 0 is let go by writing it at the end
    // of the test.
    m_simulator.Configure("ports = 0\nblock = 5000\nrelease = " + m_simulator.ReleaseFile() + "\n");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(CReaderSimulator::Eventually([this] { return !m_simulator.Probes().empty(); }))
        << "the frame started no probe";
    // An unmodified document raises no save question, which would hold up the close.
    wxStaticCast(m_app->GetDocManager()->GetDocuments().front(), wxDocument)->Modify(false);
    // The weak reference turns null when the frame is destroyed, so it can be tested after the
    // close without touching a dead window.
    const wxWeakRef<CMainFrame> frame(m_app->GetMainFrame());

    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(frame->Close());
    // Close returns before the frame is deleted, so events must run for the deletion to happen.
    // The five seconds only end the wait for a frame that never goes; the limit tested is the one
    // second below.
    while (frame && std::chrono::steady_clock::now() - before < 5s) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_FALSE(frame) << "the frame is still there";
    EXPECT_LT(took, 1s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                        << " ms";
    EXPECT_TRUE(CReaderSimulator::LibraryMapped()) << "unloaded under a running call";

    WriteFileBytes(m_simulator.ReleaseFile(), "");
    ASSERT_TRUE(CReaderSimulator::Eventually([] { return !CReaderSimulator::LibraryMapped(); }))
        << "the left probe never ended";
    // One open on port 0, its late return and the closing call: a second open would show that the
    // probe went on after the close.
    const std::vector<std::string> expected = {"rf_init_com port=0 baud=19200",
                                               "rf_init_com port=0 unblocked", "rf_ClosePort"};
    EXPECT_EQ(m_simulator.Calls(), expected) << "no further port after the close";
}

}  // namespace
