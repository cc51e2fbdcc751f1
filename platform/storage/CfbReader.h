#pragma once
// Reads a compound file (versions 3 and 4) into an in-memory tree: the whole structure
// and the small streams; large streams are located and checked, and their bytes left in
// the file for whoever reads them (CCompoundFile). Nothing in the
// file is trusted: every sector id, count, size and offset is bounded by the file, every
// sector may belong to one chain only (which also catches cycles), every directory entry
// is reached once and storages nest at most kMaxDepth deep. So a damaged file costs at
// most memory in proportion to its size and ends in an error code.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/storage/StorageNode.h"
#include "platform/storage/StorageTypes.h"

class CCfbReader {
public:
    static constexpr int kMaxDepth = 128;

    // Reads size bytes at offset into buffer; false on an I/O error.
    using ReadAt = std::function<bool(std::uint64_t offset, void* buffer, std::size_t size)>;

    CCfbReader(std::uint64_t fileSize, ReadAt readAt);

    // InvalidHeader for a file that is no compound file, DocfileCorrupt for a damaged
    // one, ReadFault when the file cannot be read.
    StgResult Read(std::unique_ptr<CStorageNode>& root);

private:
    struct Entry;
    using Chain = std::vector<std::uint32_t>;

    StgResult ReadHeader();
    StgResult ReadFat();
    StgResult ReadDirectory();
    StgResult ReadMiniStream(const Entry& rootEntry);
    StgResult ReadTree(CStorageNode& root, std::uint32_t firstChild);
    StgResult ReadStreamData(const Entry& entry, CStorageNode& node);
    StgResult ParseEntry(std::uint32_t id, Entry& entry) const;

    // Follows a chain from start through table, claiming each link in used. Stops after
    // limit links; with wantAll set the chain must end within limit links.
    StgResult FollowChain(const std::vector<std::uint32_t>& table, std::vector<bool>& used,
                          std::uint32_t start, std::uint64_t limit, bool wantAll,
                          Chain& chain) const;
    StgResult ReadSectors(const Chain& chain, std::uint64_t size, BYTE* out) const;
    // The runs of consecutive sectors that hold size bytes along chain.
    std::vector<CStorageNode::Extent> Extents(const Chain& chain, std::uint64_t size) const;
    std::uint64_t SectorOffset(std::uint32_t sector) const;

    std::uint64_t m_fileSize;
    ReadAt m_readAt;
    std::vector<BYTE> m_header;
    std::uint32_t m_majorVersion = 0;
    std::uint32_t m_sectorSize = 0;
    std::uint32_t m_sectorCount = 0;
    std::vector<std::uint32_t> m_fat;
    std::vector<bool> m_used;
    std::vector<BYTE> m_directory;
    std::uint32_t m_entryCount = 0;
    std::vector<std::uint32_t> m_miniFat;
    std::vector<bool> m_miniUsed;
    std::vector<BYTE> m_miniStream;
};
