/*
 * Joins a node of the file's tree with an access mode and a position of its own.
 */
#pragma once
// A stream handle onto a stream of an open compound file.

#include <memory>

#include "platform/storage/CompoundFile.h"
#include "platform/storage/IStream.h"

class CStream : public IStream {
public:
    CStream(std::shared_ptr<CCompoundFile> file, CStorageNode& node, DWORD mode);
    ~CStream() override;
    CStream(const CStream&) = delete;
    CStream& operator=(const CStream&) = delete;

    StgResult Read(void* buffer, DWORD count, DWORD* read) override;
    StgResult Write(const void* data, DWORD count, DWORD* written) override;
    StgResult Stat(STATSTG* stat) override;

private:
    std::shared_ptr<CCompoundFile> m_file;
    // Refers into the tree that m_file keeps, so the node must outlive the handle.
    CStorageNode& m_node;
    DWORD m_mode;
    // Shared by Read and Write: a write starts where the last read stopped.
    std::uint64_t m_position = 0;
};
