#pragma once
// Modes, results and element statistics of the compound-file interfaces, with the values
// that COM structured storage gives them, so that mode numbers read as on Windows.

#include <cstdint>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

inline constexpr DWORD STGM_READ = 0x0;
inline constexpr DWORD STGM_WRITE = 0x1;
inline constexpr DWORD STGM_READWRITE = 0x2;
inline constexpr DWORD STGM_SHARE_DENY_NONE = 0x40;
inline constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x10;
inline constexpr DWORD STGM_FAILIFTHERE = 0x0;
inline constexpr DWORD STGM_CREATE = 0x1000;

// The bits of a mode that hold the access and the share mode.
inline constexpr DWORD kStgmAccessBits = 0x3;
inline constexpr DWORD kStgmShareBits = 0x70;

inline constexpr DWORD STGTY_STORAGE = 1;
inline constexpr DWORD STGTY_STREAM = 2;

// HRESULT values of structured storage.
enum class StgResult : std::uint32_t {
    Ok = 0x00000000,
    False = 0x00000001,  // StgIsStorageFile: the file is not a compound file
    FileNotFound = 0x80030002,
    PathNotFound = 0x80030003,
    AccessDenied = 0x80030005,
    InsufficientMemory = 0x80030008,
    InvalidPointer = 0x80030009,
    WriteFault = 0x8003001D,
    ReadFault = 0x8003001E,
    FileAlreadyExists = 0x80030050,
    MediumFull = 0x80030070,
    InvalidHeader = 0x800300FB,
    InvalidName = 0x800300FC,
    InvalidFlag = 0x800300FF,
    Reverted = 0x80030102,
    DocfileCorrupt = 0x80030109,
};

struct STATSTG {
    CString pwcsName;
    DWORD type = 0;  // STGTY_STORAGE or STGTY_STREAM
    std::uint64_t cbSize = 0;
};
