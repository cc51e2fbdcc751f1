#include "app/production/RFCardReader.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

#include "common/ProgramFolder.h"
#include "platform/devices/ContactlessReaderApi.h"
#include "platform/devices/DynamicLibrary.h"

namespace rf = contactless;

namespace {

const char* const kEntryMissingText = "Load MasterRD.dll failed !";

// One loading of the library. The reader and a running opening share it, so that the
// library is closed and unloaded only after the last vendor call has returned.
struct ReaderSession {
    ~ReaderSession() {
        if (closePort)
            closePort();
    }

    bool openingStarted = false;  // guarded by the slot's mutex
    CDynamicLibrary library;
    rf::InitComFn initCom = nullptr;
    rf::RequestFn request = nullptr;
    rf::AnticollFn anticoll = nullptr;
    rf::ClosePortFn closePort = nullptr;
    // Set once the entry points are resolved and the port search has ended; until then
    // the UI thread sees no reader, never a half-loaded one.
    std::atomic<bool> ready{false};
};

struct SessionSlot {
    std::mutex mutex;
    std::shared_ptr<ReaderSession> session;
    CString libraryFolder;  // empty: the program folder
};

SessionSlot& Slot() {
    static SessionSlot slot;
    return slot;
}

// The session an opening works on; null when there is nothing to do: the opening was
// stopped, or the library was loaded before. The stop flag is read under the lock, so an
// opening that starts after its reader went never loads a library that nobody owns.
std::shared_ptr<ReaderSession> SessionToOpen(const std::atomic<bool>& stop) {
    SessionSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (stop)
        return nullptr;
    if (!slot.session)
        slot.session = std::make_shared<ReaderSession>();
    if (slot.session->openingStarted)
        return nullptr;
    slot.session->openingStarted = true;
    return slot.session;
}

std::shared_ptr<ReaderSession> ReadySession() {
    SessionSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (slot.session && slot.session->ready.load(std::memory_order_acquire))
        return slot.session;
    return nullptr;
}

CString LibraryPath() {
    SessionSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    return (slot.libraryFolder.empty() ? GetExeFolder() : slot.libraryFolder) + rf::kLibrary;
}

// False when one of the required entry points is missing.
bool ResolveEntries(ReaderSession& session) {
    const CDynamicLibrary& library = session.library;
    session.initCom = library.Entry<rf::InitComFn>("rf_init_com");
    session.request = library.Entry<rf::RequestFn>("rf_request");
    session.anticoll = library.Entry<rf::AnticollFn>("rf_anticoll");
    session.closePort = library.Entry<rf::ClosePortFn>("rf_ClosePort");
    return std::all_of(std::begin(rf::kEntryPoints), std::end(rf::kEntryPoints),
                       [&library](const rf::EntryPoint& entry) {
                           return !entry.required || library.Entry<void*>(entry.name);
                       });
}

// Stops at the first port that opens; a vendor call in progress is never interrupted.
void ProbePorts(const ReaderSession& session, const std::atomic<bool>& stop) {
    for (int port = 0; port < rf::kPortCount && !stop; ++port)
        if (session.initCom(port, rf::kBaudRate) == 0)
            return;
}

// Two upper-case hexadecimal digits, high nibble first.
std::string ByteToHex(unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

}  // namespace

CRFCardReader::~CRFCardReader() {
    // Let go outside the lock: closing the port is a vendor call.
    std::shared_ptr<ReaderSession> session;
    {
        SessionSlot& slot = Slot();
        std::lock_guard lock(slot.mutex);
        session = std::move(slot.session);
    }
}

void CRFCardReader::OpenReader(const std::atomic<bool>& stop,
                               const std::function<void(const CString&)>& report) {
    const std::shared_ptr<ReaderSession> session = SessionToOpen(stop);
    if (!session)
        return;
    // A machine without a reader has no library: that is no fault worth a word.
    if (!session->library.Load(LibraryPath()))
        return;
    if (!ResolveEntries(*session)) {
        report(CString(kEntryMissingText));
        return;
    }
    ProbePorts(*session, stop);
    if (!stop)
        session->ready.store(true, std::memory_order_release);
}

CString CRFCardReader::ReadCardSerial() {
    const std::shared_ptr<ReaderSession> session = ReadySession();
    if (!session)
        return {};
    std::uint16_t cardType = 0;
    if (session->request(0, rf::kRequestAll, &cardType) != 0)
        return {};
    unsigned char serial[rf::kMaxSerialLength] = {};
    unsigned char length = 0;
    if (session->anticoll(0, rf::kSerialBits, serial, &length) != 0 || length != rf::kSerialLength)
        return {};
    std::string text;
    for (unsigned char i = 0; i < length; ++i)
        text += ByteToHex(serial[i]);
    return CString::FromAscii(text.c_str());
}

void CRFCardReader::SetLibraryFolder(const CString& folder) {
    SessionSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.libraryFolder = folder.empty() || folder.EndsWith("/") ? folder : folder + "/";
}
