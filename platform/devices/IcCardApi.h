#pragma once
// The entry points of the contact IC card reader/writer library and of the card-printer
// component, as the vendors' Linux libraries export them (C linkage), and the chip table
// that says which test and write entry each chip type uses. Header only: the device
// simulators share it.

#include <cstdint>
#include <string_view>

namespace iccard {

using Handle = void*;
using Status = std::int16_t;  // 0: success

// Reader/writer library.
inline constexpr const char* kReaderLibrary = "libmwic_32.so";
using OpenFn = Handle (*)(std::int16_t port, long baud);  // "ic_init": null when no reader
using CloseFn = Status (*)(Handle);                       // "ic_exit"
using TestFn = Status (*)(Handle);                        // "chk_..."
using WriteFn = Status (*)(Handle, std::int16_t offset, std::int16_t count, unsigned char* data);
using ZoneWriteFn = Status (*)(Handle, std::int16_t zone, std::int16_t offset, std::int16_t count,
                               unsigned char* data);
using CpuResetFn = Status (*)(Handle, unsigned char* reply);  // "cpu_reset", 200-byte reply
using CpuProtocolFn = Status (*)(Handle, std::int16_t length, unsigned char* block,
                                 unsigned char* reply);  // "cpu_protocol"
// "asc_hex": two hexadecimal digits a byte; hexCount bytes are written.
using AscHexFn = Status (*)(const unsigned char* ascii, unsigned char* hex, long hexCount);

// Card-printer component: "FeedCard", "EjectCard", "ToPrintMode", each on a port name.
inline constexpr const char* kCardPrinterLibrary = "libcardprinter.so";
using CardPrinterFn = Status (*)(const char* port);

struct ChipType {
    int code;
    const char* name;   // UTF-8
    const char* test;   // entry point; null: the chip cannot be tested or written
    const char* write;  // entry point
    bool zone;          // the write entry takes a zone
};

inline constexpr int kCpuCard = 62;

inline constexpr ChipType kChipTypes[] = {
    {1, "AT24C01A", "chk_24c01a", "swr_24c01a", false},
    {2, "AT24C02", "chk_24c02", "swr_24c02", false},
    {3, "AT24C04", "chk_24c04", "swr_24c04", false},
    {4, "AT24C08", "chk_24c08", "swr_24c08", false},
    {5, "AT24C16", "chk_24c16", "swr_24c16", false},
    {6, "AT24C32", nullptr, nullptr, false},
    {7, "AT24C64", "chk_24c64", "swr_24c64", false},
    {10, "AT45D041", "chk_45d041", "swr_45d041", true},
    {20, "SLE4432", "chk_4432", "swr_4432", false},
    {21, "SLE4442", "chk_4442", "swr_4442", false},
    {30, "SLE4418", "chk_4418", "swr_4418", false},
    {31, "SLE4428", "chk_4428", "swr_4428", false},
    {40, "SLE4404", "chk_4404", "swr_4404", false},
    {41, "SLE4406", "chk_4406", "swr_4406", false},
    {51, "AT88SC102", "chk_102", "swr_102", true},
    {52, "AT88SC1604", "chk_1604", "swr_1604", true},
    {53, "AT88SC1604B", "chk_1604b", "swr_1604b", true},
    {60, "AT93C46A", "chk_93c46a", "swr_93c46a", false},
    {61, "AT93C46", "chk_93c46", "swr_93c46", false},
    {kCpuCard, "CPU卡", "cpu_reset", "cpu_protocol", false},
};

constexpr const ChipType* FindChipType(int code) {
    for (const ChipType& t : kChipTypes)
        if (t.code == code)
            return &t;
    return nullptr;
}

}  // namespace iccard
