// The reader's start thread: stopping it is bounded even while a vendor call hangs, and
// the library stays loaded under that call until it returns.
#include <chrono>

#include "app/production/RFCardReader.h"
#include "app/workspace/frame/ReaderStartThread.h"
#include "tests/app/ContactlessReaderFixture.h"

namespace {

using namespace std::chrono_literals;

class ReaderStartThread : public ContactlessReaderFixture {};

TEST_F(ReaderStartThread, StopIsBoundedWhileAProbeHangs) {
    // The probe of port 0 hangs until the release file appears, which the test creates only after
    // the reader and the thread are gone.
    Configure("ports = 0\nblock = 5000\nrelease = " + ReleaseFile() + "\n");
    {
        CRFCardReader reader;
        CReaderStartThread thread;
        thread.Start();
        ASSERT_TRUE(Eventually([this] { return !Probes().empty(); }));
        const auto before = std::chrono::steady_clock::now();
        EXPECT_FALSE(thread.Stop()) << "the probe cannot have returned yet";
        EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    }
    // Both objects have been destroyed, yet the code of the hanging call must stay mapped until
    // that call returns.
    EXPECT_TRUE(LibraryMapped()) << "the library was unloaded under a running call";
    EXPECT_FALSE(Called("rf_ClosePort"));

    WriteFileBytes(ReleaseFile(), "");
    // Waiting for the unload also means the log is complete before it is compared.
    ASSERT_TRUE(Eventually([] { return !LibraryMapped(); })) << "the detached opening never ended";
    const std::vector<std::string> expected = {"rf_init_com port=0 baud=19200",
                                               "rf_init_com port=0 unblocked", "rf_ClosePort"};
    EXPECT_EQ(Calls(), expected) << "no port after the stop; closed after the call returned";
}

TEST_F(ReaderStartThread, StopWaitsForTheProbeInHandAndTriesNoFurtherPort) {
    Configure("block = 200\n");
    CRFCardReader reader;
    CReaderStartThread thread;
    thread.Start();
    ASSERT_TRUE(Eventually([this] { return !Probes().empty(); }));
    // Five seconds is far more than the block of 200, so the stop can wait for the probe and
    // report true. Port 1 must not follow.
    EXPECT_TRUE(thread.Stop(5s));
    EXPECT_EQ(Probes(), std::vector<int>{0});
    EXPECT_TRUE(thread.Stop()) << "a second stop";
}

TEST_F(ReaderStartThread, OpensTheReaderForTheUiThread) {
    Configure("ports = 1\nserial = 0A1B2C3D\n");
    CRFCardReader reader;
    CReaderStartThread thread;
    thread.Start();
    // The serial stays empty until the worker has opened the reader, so it is polled.
    ASSERT_TRUE(Eventually([&reader] { return !reader.ReadCardSerial().empty(); }));
    EXPECT_EQ(reader.ReadCardSerial(), "0A1B2C3D");
    EXPECT_TRUE(thread.Stop());
    // Port 0 does not answer, port 1 does, and the search ends there.
    EXPECT_EQ(Probes(), (std::vector<int>{0, 1}));
}

}  // namespace
