#pragma once
// One element of the in-memory tree of a compound file: a storage with its children or a
// stream with its bytes. What the file says about an element beyond its name and content
// (class id, state bits, times) is kept so that a rewrite gives it back.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/storage/CfbName.h"

struct CStorageNode {
    enum class Kind { Storage, Stream };

    // A run of a large stream's bytes still in the file: length bytes at offset, of which
    // the first present exist (a short last sector reads as zeros).
    struct Extent {
        std::uint64_t offset;
        std::uint64_t length;
        std::uint64_t present;
    };

    CStorageNode(Kind kind, CCfbName name) : kind(kind), name(std::move(name)) {}

    Kind kind;
    CCfbName name;
    std::array<BYTE, 16> clsid{};
    DWORD stateBits = 0;
    std::uint64_t created = 0;
    std::uint64_t modified = 0;
    std::vector<BYTE> data;        // streams, once in memory
    std::vector<Extent> inFile;    // large streams read from a file, until first changed
    std::uint64_t inFileSize = 0;  // their size
    std::map<CCfbName, std::unique_ptr<CStorageNode>> children;  // storages
    int openHandles = 0;

    std::uint64_t StreamSize() const { return inFile.empty() ? data.size() : inFileSize; }
};
