// A stand-in for the card-printer component: feeds, positions and ejects cards that exist
// only in its log. Each call succeeds unless the configuration scripts its status.

#include <string>

#include "SimulatorConfig.h"
#include "platform/devices/IcCardApi.h"

namespace {

iccard::Status Call(const char* entry, const char* port) {
    simulator::Log(std::string(entry) + " " + (port ? port : "(null)"));
    if (auto scripted = simulator::ScriptedStatus(entry))
        return *scripted;
    return 0;
}

}  // namespace

extern "C" {

iccard::Status FeedCard(const char* port) {
    return Call("FeedCard", port);
}
iccard::Status EjectCard(const char* port) {
    return Call("EjectCard", port);
}
iccard::Status ToPrintMode(const char* port) {
    return Call("ToPrintMode", port);
}

}  // extern "C"
