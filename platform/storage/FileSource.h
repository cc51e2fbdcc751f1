#pragma once
// A file opened for reading, read at given offsets. It stays open while a compound file
// read from it is in use, for the bytes of large streams that are read on demand.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/storage/StorageTypes.h"

class CFileSource {
public:
    CFileSource() = default;
    ~CFileSource();
    CFileSource(const CFileSource&) = delete;
    CFileSource& operator=(const CFileSource&) = delete;

    // FileNotFound, AccessDenied (also for a folder), ... or Ok.
    StgResult Open(const std::string& path);
    std::uint64_t Size() const { return m_size; }
    // Exactly size bytes at offset; false on an error or a file that became shorter.
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
};
