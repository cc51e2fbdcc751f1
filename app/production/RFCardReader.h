#pragma once
// The contactless card reader library, loaded from the program folder and opened on the
// main frame's start-up thread; read on the UI thread once loading is complete.
//
// The loaded library is process-wide state that the reader object owns for the UI thread.
// An opening still inside a vendor call when the reader goes keeps the library loaded
// until that call returns; the library is then closed and unloaded on the opening's thread.

#include <atomic>
#include <functional>

#include "platform/core/CString.h"

class CRFCardReader {
public:
    CRFCardReader() = default;
    // Closes the port and unloads the library, at once or when a running opening ends.
    ~CRFCardReader();
    CRFCardReader(const CRFCardReader&) = delete;
    CRFCardReader& operator=(const CRFCardReader&) = delete;

    // Loads the library and opens the first port that answers; stops between ports once
    // stop is set. A message for the operator goes to report (the caller brings it to
    // the UI thread). Touches no reader object, so that a thread may run it while the
    // reader that owns the result goes away.
    static void OpenReader(const std::atomic<bool>& stop,
                           const std::function<void(const CString&)>& report);
    // The serial of the card on the reader; empty when none or not loaded.
    CString ReadCardSerial();

    // Loads the library from folder instead of the program folder (tests point it at the
    // simulator); empty gives the program folder again.
    static void SetLibraryFolder(const CString& folder);
};
