/*
 * Holds the constants with which compound files are recognised and decoded: special sector
 * numbers, structure sizes, and byte offsets into the header and the directory entries. The
 * offsets count from the start of their own structure.
 */
#pragma once
// Fixed values of the compound-file format ([MS-CFB]).

#include <array>
#include <cstdint>

namespace cfb {

inline constexpr std::array<std::uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                           0xA1, 0xB1, 0x1A, 0xE1};
// Regular sector numbers lie below this. The reader caps its sector count here, so the special
// marks that follow fail its bounds check.
inline constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
inline constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
inline constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
// Shares its value with kFreeSector but marks an absent directory entry, not a sector.
inline constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

inline constexpr std::uint32_t kHeaderSize = 512;
// These four-byte entries start at kOffDifat and fill the header: 76 + 109 * 4 = 512.
inline constexpr std::uint32_t kHeaderDifatEntries = 109;
inline constexpr std::uint32_t kDirEntrySize = 128;
inline constexpr std::uint32_t kMiniSectorSize = 64;
// A stream of 4095 bytes lies in mini sectors, one of 4096 in regular sectors.
inline constexpr std::uint32_t kMiniStreamCutoff = 4096;

// Header fields by offset.
inline constexpr std::size_t kOffMinorVersion = 0x18;
inline constexpr std::size_t kOffMajorVersion = 0x1A;
inline constexpr std::size_t kOffByteOrder = 0x1C;
// Sector sizes are stored as powers of two: a shift of 9 means 512 bytes.
inline constexpr std::size_t kOffSectorShift = 0x1E;
inline constexpr std::size_t kOffMiniSectorShift = 0x20;
inline constexpr std::size_t kOffNumFatSectors = 0x2C;
inline constexpr std::size_t kOffFirstDirSector = 0x30;
inline constexpr std::size_t kOffMiniStreamCutoff = 0x38;
inline constexpr std::size_t kOffFirstMiniFatSector = 0x3C;
inline constexpr std::size_t kOffNumMiniFatSectors = 0x40;
inline constexpr std::size_t kOffFirstDifatSector = 0x44;
inline constexpr std::size_t kOffNumDifatSectors = 0x48;
inline constexpr std::size_t kOffDifat = 0x4C;

// Directory entry fields by offset.
inline constexpr std::size_t kEntryNameLength = 0x40;
inline constexpr std::size_t kEntryType = 0x42;
inline constexpr std::size_t kEntryColour = 0x43;
inline constexpr std::size_t kEntryLeft = 0x44;
inline constexpr std::size_t kEntryRight = 0x48;
inline constexpr std::size_t kEntryChild = 0x4C;
inline constexpr std::size_t kEntryClsid = 0x50;
inline constexpr std::size_t kEntryStateBits = 0x60;
inline constexpr std::size_t kEntryCreated = 0x64;
inline constexpr std::size_t kEntryModified = 0x6C;
inline constexpr std::size_t kEntryStart = 0x74;
// Eight bytes that end the 128-byte entry; the reader takes just the low four in version 3.
inline constexpr std::size_t kEntrySize = 0x78;

inline constexpr std::uint8_t kTypeStorage = 1;
inline constexpr std::uint8_t kTypeStream = 2;
inline constexpr std::uint8_t kTypeRoot = 5;
inline constexpr std::uint8_t kRed = 0;
inline constexpr std::uint8_t kBlack = 1;

}  // namespace cfb
