// A stand-in for the contact IC card reader/writer library: it answers for the card that
// the configuration says is inserted and logs every call.

#include <cstdlib>
#include <cstring>
#include <string>

#include "SimulatorConfig.h"
#include "platform/devices/IcCardApi.h"

namespace {

using iccard::Handle;
using iccard::Status;

constexpr Status kFailed = 1;

int g_device;  // the one simulated reader; its address is the handle

// The code is looked up afresh for each call, so editing the configuration swaps the card while
// the program runs. A value that is not a number becomes 0 through atoi.
const iccard::ChipType* InsertedCard() {
    return iccard::FindChipType(std::atoi(simulator::Setting("card", "0").c_str()));
}

// Recognises a chip by entry point name: the name of the called function must equal the test or
// write name in the inserted card's ChipType. With a card whose test is "chk_4442", that call
// matches and "chk_4428" does not. No card, or a null name, matches nothing.
bool Answers(const char* entry, bool isTest) {
    const iccard::ChipType* card = InsertedCard();
    const char* expected = card ? (isTest ? card->test : card->write) : nullptr;
    return expected && std::strcmp(expected, entry) == 0;
}

// The handle is checked first, so a call with a wrong handle fails without using up a scripted
// status. A script then takes precedence over the inserted card.
Status Reply(const char* entry, Handle device, bool isTest) {
    if (device != &g_device)
        return kFailed;
    if (auto scripted = simulator::ScriptedStatus(entry))
        return *scripted;
    return Answers(entry, isTest) ? 0 : kFailed;
}

Status Test(const char* entry, Handle device) {
    simulator::Log(entry);
    return Reply(entry, device, true);
}

// Zone -1 marks chips without zones and keeps the zone out of the log line. The line is written
// before Reply decides, so refused writes are logged too; data must hold count bytes.
Status Write(const char* entry, Handle device, int zone, std::int16_t offset, std::int16_t count,
             unsigned char* data) {
    std::string line = std::string(entry) + (zone >= 0 ? " zone=" + std::to_string(zone) : "") +
                       " offset=" + std::to_string(offset) + " count=" + std::to_string(count) +
                       " data=" + simulator::Hex(data, count);
    simulator::Log(line);
    return Reply(entry, device, false);
}

}  // namespace

extern "C" {

Handle ic_init(std::int16_t port, long baud) {
    simulator::Log("ic_init port=" + std::to_string(port) + " baud=" + std::to_string(baud));
    return simulator::Setting("reader") == "absent" ? nullptr : &g_device;
}

// Bypasses Reply, so a script has no effect here. No open state is kept: the handle still compares
// equal after this call.
Status ic_exit(Handle device) {
    simulator::Log("ic_exit");
    return device == &g_device ? 0 : kFailed;
}

// The suffix forms both the function name and the string that Answers compares, so it must be
// spelled exactly as in the ChipType names.
#define SIMULATED_CHIP(suffix)                                                  \
    Status chk_##suffix(Handle device) {                                        \
        return Test("chk_" #suffix, device);                                    \
    }                                                                           \
    Status swr_##suffix(Handle device, std::int16_t offset, std::int16_t count, \
                        unsigned char* data) {                                  \
        return Write("swr_" #suffix, device, -1, offset, count, data);          \
    }

#define SIMULATED_ZONE_CHIP(suffix)                                                                \
    Status chk_##suffix(Handle device) {                                                           \
        return Test("chk_" #suffix, device);                                                       \
    }                                                                                              \
    Status swr_##suffix(Handle device, std::int16_t zone, std::int16_t offset, std::int16_t count, \
                        unsigned char* data) {                                                     \
        return Write("swr_" #suffix, device, zone, offset, count, data);                           \
    }

SIMULATED_CHIP(24c01a)
SIMULATED_CHIP(24c02)
SIMULATED_CHIP(24c04)
SIMULATED_CHIP(24c08)
SIMULATED_CHIP(24c16)
SIMULATED_CHIP(24c64)
SIMULATED_ZONE_CHIP(45d041)
SIMULATED_CHIP(4432)
SIMULATED_CHIP(4442)
SIMULATED_CHIP(4418)
SIMULATED_CHIP(4428)
SIMULATED_CHIP(4404)
SIMULATED_CHIP(4406)
SIMULATED_ZONE_CHIP(102)
SIMULATED_ZONE_CHIP(1604)
SIMULATED_ZONE_CHIP(1604b)
SIMULATED_CHIP(93c46a)
SIMULATED_CHIP(93c46)

Status cpu_reset(Handle device, unsigned char* reply) {
    simulator::Log("cpu_reset");
    const Status status = Reply("cpu_reset", device, true);
    // The caller's buffer is touched only on status 0 and needs room for two bytes. The explicit
    // count matters because the second byte is zero.
    if (status == 0)
        std::memcpy(reply, "\x3B\x00", 2);  // a minimal answer to reset
    return status;
}

Status cpu_protocol(Handle device, std::int16_t length, unsigned char* block,
                    unsigned char* reply) {
    // One byte more than length is logged, so block must hold length + 1 bytes: length 5 gives 12
    // hex digits.
    simulator::Log("cpu_protocol length=" + std::to_string(length) +
                   " block=" + simulator::Hex(block, length + 1));
    const Status status = Reply("cpu_protocol", device, false);
    if (status == 0)
        std::memcpy(reply, "\x90\x00", 2);
    return status;
}

// Here hexCount counts output bytes, so ascii must hold twice as many characters. "3B" becomes 3 *
// 16 + 11 = 59, or 0x3B. The first character that is no hex digit ends the conversion with
// kFailed, leaving the bytes before it already written.
Status asc_hex(const unsigned char* ascii, unsigned char* hex, long hexCount) {
    auto digit = [](unsigned char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (long i = 0; i < hexCount; ++i) {
        const int high = digit(ascii[2 * i]);
        const int low = digit(ascii[2 * i + 1]);
        if (high < 0 || low < 0)
            return kFailed;
        hex[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return 0;
}

}  // extern "C"
