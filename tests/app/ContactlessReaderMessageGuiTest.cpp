// The start thread's message reaches the operator on the UI thread, never from the worker.
#include <wx/app.h>

#include <thread>

#include "app/production/RFCardReader.h"
#include "app/workspace/frame/ReaderStartThread.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/app/ContactlessReaderFixture.h"

namespace {

// Notes the thread each message box is shown on.
class CThreadNotingPrompts : public CScriptedPromptService {
public:
    int MessageBox(const CString& text, const CString& caption, UINT type) override {
        // Noted before forwarding, so there is one thread id for each box, in the order shown.
        m_threads.push_back(std::this_thread::get_id());
        return CScriptedPromptService::MessageBox(text, caption, type);
    }
    std::vector<std::thread::id> m_threads;
};

class ReaderStartMessage : public ContactlessReaderFixture {
protected:
    void SetUp() override {
        ContactlessReaderFixture::SetUp();
        // Overrides the folder set by the simulator's constructor, whose destructor resets it
        // afterwards.
        CRFCardReader::SetLibraryFolder(SIMULATOR_FOLDER "/MasterRD-without-rf_ClosePort");
    }

    CThreadNotingPrompts m_prompts;
};

TEST_F(ReaderStartMessage, ShownOnTheUiThread) {
    CRFCardReader reader;
    CReaderStartThread thread;
    thread.Start();
    ASSERT_TRUE(Eventually([this] {
        // No event loop runs during the test, so the message queued by the worker is delivered by
        // hand on each poll.
        wxTheApp->ProcessPendingEvents();
        return !m_prompts.Messages().empty();
    }));
    EXPECT_EQ(m_prompts.Messages(), std::vector<CString>{kEntryMissingText});
    EXPECT_EQ(m_prompts.m_threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(Probes(), std::vector<int>{}) << "no port is tried without every entry point";
}

TEST_F(ReaderStartMessage, DroppedOnceStopped) {
    CRFCardReader reader;
    CReaderStartThread thread;
    thread.Start();
    // Waits until the worker has loaded the library, so the stop meets a start already under way.
    // Pending events are not processed here, so a message posted early stays queued.
    ASSERT_TRUE(Eventually([this] { return LibraryMapped(); }));
    ASSERT_TRUE(thread.Stop(std::chrono::seconds(5)));
    // The worker has ended by now, so whatever it queued would be delivered here.
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(m_prompts.Messages().empty()) << "a box shown for a frame that is closing";
}

}  // namespace
