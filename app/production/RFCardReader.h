#pragma once
// The contactless card reader library, loaded from the program folder and opened on the
// main frame's start-up thread; read on the UI thread once loading is complete.

#include <atomic>
#include <functional>

#include "platform/core/CString.h"

class CRFCardReader {
public:
    CRFCardReader() = default;
    ~CRFCardReader();
    CRFCardReader(const CRFCardReader&) = delete;
    CRFCardReader& operator=(const CRFCardReader&) = delete;

    // Loads the library and opens the first port that answers; stops between ports once
    // stop is set. A message for the operator goes to report (the caller brings it to
    // the UI thread).
    void OpenReader(const std::atomic<bool>& stop,
                    const std::function<void(const CString&)>& report);
    // The serial of the card on the reader; empty when none or not loaded.
    CString ReadCardSerial();
};
