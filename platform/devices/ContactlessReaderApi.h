#pragma once
// The entry points of the contactless card reader library, as the vendor's Linux library
// exports them (C linkage, 32-bit results, 0 = success), and which of them a usable
// library must have. Header only: the device simulator shares it.

#include <cstdint>

namespace contactless {

inline constexpr const char* kLibrary = "libMasterRD.so";

using Result = std::int32_t;
using InitComFn = Result (*)(std::int32_t port, std::int32_t baud);  // "rf_init_com"
using RequestFn = Result (*)(std::uint16_t device, std::uint8_t mode,
                             std::uint16_t* cardType);  // "rf_request"
using AnticollFn = Result (*)(std::uint16_t device, std::uint8_t bitCount, unsigned char* serial,
                              unsigned char* length);  // "rf_anticoll"
using ClosePortFn = Result (*)();                      // "rf_ClosePort"

inline constexpr std::int32_t kBaudRate = 19200;
inline constexpr int kPortCount = 10;  // ports 0 to 9 are probed in turn
inline constexpr std::uint8_t kRequestAll = 0x52;
inline constexpr std::uint8_t kSerialBits = 4;
inline constexpr unsigned char kSerialLength = 4;
// The longest serial a card can answer with (ISO/IEC 14443 triple size).
inline constexpr unsigned char kMaxSerialLength = 10;

struct EntryPoint {
    const char* name;
    bool required;
};

inline constexpr EntryPoint kEntryPoints[] = {
    {"rf_init_com", true}, {"rf_get_snr", false},           {"rf_antenna_sta", true},
    {"rf_request", true},  {"rf_anticoll", true},           {"rf_select", true},
    {"rf_halt", true},     {"rf_M1_authentication2", true}, {"rf_M1_read", true},
    {"rf_M1_write", true}, {"rf_ClosePort", true},
};

}  // namespace contactless
