#include "app/workspace/frame/ReaderStartThread.h"

#include <wx/app.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "app/production/RFCardReader.h"
#include "platform/ui/PromptService.h"

// What the thread and its owner share; the thread keeps it alive after a bounded stop.
struct CReaderStartThread::Shared {
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;  // guarded by mutex
};

CReaderStartThread::~CReaderStartThread() {
    Stop();
}

void CReaderStartThread::Start() {
    if (m_thread.joinable())
        return;
    m_shared = std::make_shared<Shared>();
    m_thread = std::thread([shared = m_shared] {
        CRFCardReader::OpenReader(shared->stop, [&shared](const CString& text) {
            // wx shows message boxes on the UI thread only; once stopped, the frame that
            // would own the box is closing, so it is dropped.
            wxTheApp->CallAfter([shared, text] {
                if (!shared->stop)
                    AfxMessageBox(text);
            });
        });
        std::lock_guard lock(shared->mutex);
        shared->done = true;
        shared->ended.notify_all();
    });
}

bool CReaderStartThread::Stop(std::chrono::milliseconds bound) {
    if (!m_thread.joinable())
        return true;
    m_shared->stop = true;
    bool ended;
    {
        std::unique_lock lock(m_shared->mutex);
        ended = m_shared->ended.wait_for(lock, bound, [this] { return m_shared->done; });
    }
    if (ended)
        m_thread.join();
    else
        m_thread.detach();
    return ended;
}
