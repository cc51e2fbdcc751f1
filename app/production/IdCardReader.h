#pragma once
// The resident identity card reader as card production opens it. The reader's library
// installs one; until then entry opens nothing and the read command stays disabled.

#include "app/workspace/document/ServiceSlot.h"
#include "platform/core/WinTypes.h"

class CRecordSources;

class IIdCardReader {
public:
    virtual ~IIdCardReader() = default;
    // Port 1 to 16; TRUE once the reader is open, and then without trying again.
    virtual BOOL OpenPort(int port) = 0;
};

// Null until installed; the previous reader is returned.
inline IIdCardReader* TheIdCardReader() {
    return CServiceSlot<IIdCardReader>::Get();
}
inline IIdCardReader* InstallIdCardReader(IIdCardReader* reader) {
    return CServiceSlot<IIdCardReader>::Install(reader);
}

// At entry, when some bound object takes an item or the photo of the card: the installed
// reader is opened on the ports 1 to 16 in turn.
void OpenIdCardReader(const CRecordSources& sources);
