#pragma once
// The thread that opens the contactless reader at start-up, so that probing ports never
// holds up the window. Its message for the operator is shown on the UI thread, and
// stopping it waits a bounded time: a vendor call that hangs cannot hold up closing.

#include <chrono>
#include <memory>
#include <thread>

class CReaderStartThread {
public:
    // How long Stop waits for a vendor call to return before leaving it to finish alone.
    static constexpr std::chrono::milliseconds kStopBound{500};

    CReaderStartThread() = default;
    ~CReaderStartThread();
    CReaderStartThread(const CReaderStartThread&) = delete;
    CReaderStartThread& operator=(const CReaderStartThread&) = delete;

    // Starts CRFCardReader::OpenReader on a thread of its own (once).
    void Start();
    // Asks the opening to stop between ports and waits at most bound for the thread. True
    // when it ended; false when a vendor call is still running, on a thread now detached
    // that keeps the library loaded until the call returns. No message is shown after it.
    bool Stop(std::chrono::milliseconds bound = kStopBound);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
