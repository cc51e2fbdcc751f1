/*
 * Has the installed identity card reader try ports 1 to 16, provided there is one and the sources
 * ask for it.
 */
#include "app/production/IdCardReader.h"

#include "app/production/RecordSources.h"

namespace {

constexpr int kFirstPort = 1;
constexpr int kLastPort = 16;

}  // namespace

void OpenIdCardReader(const CRecordSources& sources) {
    IIdCardReader* reader = TheIdCardReader();
    if (!reader || !sources.m_bIdCardReader)
        return;
    for (int port = kFirstPort; port <= kLastPort; ++port)
        reader->OpenPort(port);
}
