// A stand-in for the contactless card reader library. Besides the shared keys (log) its
// configuration reads:
//   ports = 3, 5         the serial ports where a reader answers (none when absent)
//   serial = 0A1B2C3D    the serial bytes of the card on the reader (no card when absent)
//   block = 5000         every "rf_init_com" takes that many milliseconds ...
//   release = /path      ... or returns as soon as this file exists
// A variant built with WITHOUT_<entry> defined lacks that entry point.

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SimulatorConfig.h"
#include "platform/devices/ContactlessReaderApi.h"

namespace {

using contactless::Result;

constexpr Result kFailed = 1;
constexpr std::uint16_t kMifareOneK = 0x0004;

bool PortAnswers(std::int32_t port) {
    std::istringstream items(simulator::Setting("ports"));
    std::string item;
    while (std::getline(items, item, ','))
        if (item.find_first_not_of(" \t") != std::string::npos && std::atoi(item.c_str()) == port)
            return true;
    return false;
}

std::vector<unsigned char> CardSerial() {
    const std::string hex = simulator::Setting("serial");
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i + 1 < hex.size() && bytes.size() < contactless::kMaxSerialLength;
         i += 2)
        bytes.push_back(
            static_cast<unsigned char>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16)));
    return bytes;
}

// Stands for a reader that takes its time to answer, or never does.
bool Block() {
    const auto length = std::chrono::milliseconds(std::atoi(simulator::Setting("block").c_str()));
    if (length.count() <= 0)
        return false;
    const std::string release = simulator::Setting("release");
    const auto until = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < until &&
           (release.empty() || !std::filesystem::exists(release)))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return true;
}

}  // namespace

extern "C" {

Result rf_init_com(std::int32_t port, std::int32_t baud) {
    const std::string call = "rf_init_com port=" + std::to_string(port);
    simulator::Log(call + " baud=" + std::to_string(baud));
    if (Block())
        simulator::Log(call + " unblocked");
    return PortAnswers(port) ? 0 : kFailed;
}

Result rf_request(std::uint16_t device, std::uint8_t mode, std::uint16_t* cardType) {
    std::ostringstream line;
    line << "rf_request device=" << device << " mode=0x" << std::hex << int(mode);
    simulator::Log(line.str());
    if (CardSerial().empty())
        return kFailed;
    *cardType = kMifareOneK;
    return 0;
}

Result rf_anticoll(std::uint16_t device, std::uint8_t bitCount, unsigned char* serial,
                   unsigned char* length) {
    simulator::Log("rf_anticoll device=" + std::to_string(device) +
                   " bits=" + std::to_string(bitCount));
    const std::vector<unsigned char> bytes = CardSerial();
    if (bytes.empty())
        return kFailed;
    std::memcpy(serial, bytes.data(), bytes.size());
    *length = static_cast<unsigned char>(bytes.size());
    return 0;
}

#ifndef WITHOUT_rf_ClosePort
Result rf_ClosePort() {
    simulator::Log("rf_ClosePort");
    return 0;
}
#endif

// Entry points the program only checks for: each answers success.
#define CHECKED_ONLY(name)     \
    Result name() {            \
        simulator::Log(#name); \
        return 0;              \
    }

#ifndef WITHOUT_rf_get_snr
CHECKED_ONLY(rf_get_snr)
#endif
CHECKED_ONLY(rf_antenna_sta)
CHECKED_ONLY(rf_select)
CHECKED_ONLY(rf_halt)
CHECKED_ONLY(rf_M1_authentication2)
CHECKED_ONLY(rf_M1_read)
CHECKED_ONLY(rf_M1_write)

}  // extern "C"
