#pragma once
// A stream of a compound file, shaped like COM's IStream: sequential reads and writes
// from a position that starts at 0. Dropping the pointer releases the stream.

#include <memory>

#include "platform/storage/StorageTypes.h"

class IStream {
public:
    virtual ~IStream() = default;

    // Reads up to count bytes; *read (when given) receives how many came. Reading at the
    // end gives Ok with 0 bytes.
    virtual StgResult Read(void* buffer, DWORD count, DWORD* read) = 0;
    // Writes count bytes at the position, growing the stream; *written receives how many.
    virtual StgResult Write(const void* data, DWORD count, DWORD* written) = 0;
    virtual StgResult Stat(STATSTG* stat) = 0;
};

using IStreamPtr = std::unique_ptr<IStream>;
