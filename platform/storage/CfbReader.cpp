/*
 * Reads a compound file through a caller's read function and builds a tree of storage nodes. The
 * header gives the sector size and the places where the FAT and directory begin; the FAT then
 * links the sectors of the directory, the mini stream and the large streams. Small streams are
 * copied into their nodes, while large ones get a list of file extents. Sectors are marked in
 * m_used as they are claimed, across all these steps, so a loop or two chains sharing a sector
 * make the file corrupt.
 */
#include "platform/storage/CfbReader.h"

#include <algorithm>
#include <cstring>

#include "platform/storage/CfbFormat.h"

namespace {

// Little-endian values are put together byte by byte, so neither the alignment of the pointer nor
// the byte order of the machine matters.
std::uint16_t U16(const BYTE* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const BYTE* p) {
    // Widened before shifting, since a high byte shifted by 24 would not fit a signed int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t U64(const BYTE* p) {
    return U32(p) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
}

// Units of b needed to hold a: 0 gives 0, and 513 bytes need two 512-byte sectors.
std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b) {
    return (a + b - 1) / b;
}

constexpr StgResult kCorrupt = StgResult::DocfileCorrupt;

}  // namespace

// One decoded directory record. The left and right ids link siblings in a tree, and child is the
// top of a storage's own tree. Whether start indexes the FAT or the mini FAT depends on size; in
// the root entry, start and size describe the mini stream.
struct CCfbReader::Entry {
    std::u16string name;
    std::uint8_t type = 0;
    std::uint32_t left = cfb::kNoStream;
    std::uint32_t right = cfb::kNoStream;
    std::uint32_t child = cfb::kNoStream;
    std::array<BYTE, 16> clsid{};
    DWORD stateBits = 0;
    std::uint64_t created = 0;
    std::uint64_t modified = 0;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
};

CCfbReader::CCfbReader(std::uint64_t fileSize, ReadAt readAt)
    : m_fileSize(fileSize), m_readAt(std::move(readAt)) {}

// The order matters: the FAT needs the header's sector size, the directory needs the FAT, and
// small streams need the mini stream before the tree is walked. The caller's root is assigned only
// on full success, so a failed read hands out no partial tree.
StgResult CCfbReader::Read(std::unique_ptr<CStorageNode>& root) {
    StgResult r = ReadHeader();
    if (r == StgResult::Ok)
        r = ReadFat();
    if (r == StgResult::Ok)
        r = ReadDirectory();
    Entry rootEntry;
    if (r == StgResult::Ok)
        r = ParseEntry(0, rootEntry);
    if (r == StgResult::Ok && rootEntry.type != cfb::kTypeRoot)
        r = kCorrupt;
    if (r == StgResult::Ok)
        r = ReadMiniStream(rootEntry);
    if (r != StgResult::Ok)
        return r;

    // The root's stored name is ignored; its node has an empty one.
    auto node = std::make_unique<CStorageNode>(CStorageNode::Kind::Storage, CCfbName());
    node->clsid = rootEntry.clsid;
    node->stateBits = rootEntry.stateBits;
    node->created = rootEntry.created;
    node->modified = rootEntry.modified;
    r = ReadTree(*node, rootEntry.child);
    if (r == StgResult::Ok)
        root = std::move(node);
    return r;
}

StgResult CCfbReader::ReadHeader() {
    if (m_fileSize < cfb::kHeaderSize)
        return StgResult::InvalidHeader;
    m_header.resize(cfb::kHeaderSize);
    if (!m_readAt(0, m_header.data(), m_header.size()))
        return StgResult::ReadFault;
    const BYTE* h = m_header.data();
    if (!std::equal(cfb::kSignature.begin(), cfb::kSignature.end(), h))
        return StgResult::InvalidHeader;
    m_majorVersion = U16(h + cfb::kOffMajorVersion);
    const std::uint16_t shift = U16(h + cfb::kOffSectorShift);
    // Sector size and version must agree: 512 bytes for version 3, 4096 for version 4.
    const bool v3 = m_majorVersion == 3 && shift == 9;
    const bool v4 = m_majorVersion == 4 && shift == 12;
    if (U16(h + cfb::kOffByteOrder) != 0xFFFE || !(v3 || v4) ||
        U16(h + cfb::kOffMiniSectorShift) != 6 ||
        U32(h + cfb::kOffMiniStreamCutoff) != cfb::kMiniStreamCutoff) {
        return StgResult::InvalidHeader;
    }
    m_sectorSize = 1u << shift;
    // The header takes up a whole sector, which in version 4 is more than the 512 bytes read
    // above.
    if (m_fileSize < m_sectorSize)
        return StgResult::InvalidHeader;
    // Writers may leave the last sector short; what is missing reads as zeros.
    const std::uint64_t sectors = CeilDiv(m_fileSize - m_sectorSize, m_sectorSize);
    // A 2000-byte file with 512-byte sectors has 1488 bytes after the header, so three sectors,
    // the last holding 464 bytes. The cap keeps special sector numbers out of range.
    m_sectorCount =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(sectors, cfb::kMaxRegularSector));
    m_used.assign(m_sectorCount, false);
    return StgResult::Ok;
}

// Collects the numbers of the FAT's own sectors, first from the header and then from the linked
// DIFAT sectors, and loads those sectors as one table in which entry i names the successor of
// sector i.
StgResult CCfbReader::ReadFat() {
    const BYTE* h = m_header.data();
    const std::uint32_t fatCount = U32(h + cfb::kOffNumFatSectors);
    const std::uint32_t difatCount = U32(h + cfb::kOffNumDifatSectors);
    // Checked before anything is allocated, so the buffers stay in proportion to the file's real
    // size.
    if (fatCount > m_sectorCount || difatCount > m_sectorCount)
        return kCorrupt;

    Chain fatSectors;
    for (std::uint32_t i = 0; i < cfb::kHeaderDifatEntries && fatSectors.size() < fatCount; ++i) {
        fatSectors.push_back(U32(h + cfb::kOffDifat + 4 * i));
    }
    // The last slot of a DIFAT sector links to the next one, which leaves 127 entries in a
    // 512-byte sector.
    const std::uint32_t perDifat = m_sectorSize / 4 - 1;
    std::vector<BYTE> sector(m_sectorSize);
    std::uint32_t next = U32(h + cfb::kOffFirstDifatSector);
    for (std::uint32_t k = 0; k < difatCount && fatSectors.size() < fatCount; ++k) {
        // A DIFAT list that loops back meets a sector already marked and stops here.
        if (next >= m_sectorCount || m_used[next])
            return kCorrupt;
        m_used[next] = true;
        const StgResult r = ReadSectors({next}, m_sectorSize, sector.data());
        if (r != StgResult::Ok)
            return r;
        for (std::uint32_t i = 0; i < perDifat && fatSectors.size() < fatCount; ++i) {
            fatSectors.push_back(U32(sector.data() + 4 * i));
        }
        next = U32(sector.data() + 4 * perDifat);
    }
    // The list ended before supplying as many sectors as the header announced.
    if (fatSectors.size() != fatCount)
        return kCorrupt;

    // FAT sectors are claimed before any chain is followed, so no stream can run through them and
    // none may be listed twice.
    for (const std::uint32_t s : fatSectors) {
        if (s >= m_sectorCount || m_used[s])
            return kCorrupt;
        m_used[s] = true;
    }
    // One read for each run of consecutive FAT sectors.
    std::vector<BYTE> bytes(static_cast<std::size_t>(fatCount) * m_sectorSize);
    const StgResult r = ReadSectors(fatSectors, bytes.size(), bytes.data());
    if (r != StgResult::Ok)
        return r;
    m_fat.resize(bytes.size() / 4);
    for (std::size_t i = 0; i < m_fat.size(); ++i)
        m_fat[i] = U32(bytes.data() + 4 * i);
    return StgResult::Ok;
}

// The directory's length is not taken from the header, so its chain is followed to the end mark.
StgResult CCfbReader::ReadDirectory() {
    Chain chain;
    StgResult r = FollowChain(m_fat, m_used, U32(m_header.data() + cfb::kOffFirstDirSector),
                              m_sectorCount, true, chain);
    if (r != StgResult::Ok)
        return r;
    // Without a sector there is no root entry to start from.
    if (chain.empty())
        return kCorrupt;
    const std::uint64_t bytes = static_cast<std::uint64_t>(chain.size()) * m_sectorSize;
    m_directory.resize(bytes);
    r = ReadSectors(chain, bytes, m_directory.data());
    m_entryCount = static_cast<std::uint32_t>(bytes / cfb::kDirEntrySize);
    return r;
}

// Loads the mini FAT and the whole mini stream into memory. Both are needed before ReadStreamData
// can serve a stream below the cutoff. A file without a mini FAT passes, because a chain that
// starts at the end mark is empty.
StgResult CCfbReader::ReadMiniStream(const Entry& rootEntry) {
    Chain chain;
    StgResult r = FollowChain(m_fat, m_used, U32(m_header.data() + cfb::kOffFirstMiniFatSector),
                              m_sectorCount, true, chain);
    if (r != StgResult::Ok)
        return r;
    std::vector<BYTE> bytes(static_cast<std::size_t>(chain.size()) * m_sectorSize);
    r = ReadSectors(chain, bytes.size(), bytes.data());
    if (r != StgResult::Ok)
        return r;
    m_miniFat.resize(bytes.size() / 4);
    for (std::size_t i = 0; i < m_miniFat.size(); ++i)
        m_miniFat[i] = U32(bytes.data() + 4 * i);

    const std::uint64_t size = rootEntry.size;
    if (size == 0)
        return StgResult::Ok;
    // Bounds the allocation below by the size of the file.
    if (size > m_fileSize)
        return kCorrupt;
    r = FollowChain(m_fat, m_used, rootEntry.start, CeilDiv(size, m_sectorSize), false, chain);
    if (r != StgResult::Ok)
        return r;
    const std::uint64_t miniSectors = CeilDiv(size, cfb::kMiniSectorSize);
    // Rounded up to whole mini sectors, 100 bytes becoming 128. The chain still covers this, as a
    // sector is a multiple of 64 bytes.
    m_miniStream.resize(miniSectors * cfb::kMiniSectorSize);
    // The length of m_miniUsed limits links in FollowChain, which keeps later copies inside
    // m_miniStream.
    m_miniUsed.assign(miniSectors, false);
    return ReadSectors(chain, m_miniStream.size(), m_miniStream.data());
}

// Decodes the entry at an id without judging its type or links; the callers check those.
StgResult CCfbReader::ParseEntry(std::uint32_t id, Entry& entry) const {
    if (id >= m_entryCount)
        return kCorrupt;
    const BYTE* e = m_directory.data() + static_cast<std::size_t>(id) * cfb::kDirEntrySize;
    const std::uint16_t nameBytes = U16(e + cfb::kEntryNameLength);
    if (nameBytes > 64 || nameBytes % 2 != 0)
        return kCorrupt;
    entry.name.clear();
    // The length counts bytes including the closing NUL, which is left out: 10 bytes give four
    // units, and 64 give the maximum of 31.
    for (std::uint16_t i = 0; i + 2 < nameBytes; i += 2)
        entry.name.push_back(static_cast<char16_t>(U16(e + i)));
    entry.type = e[cfb::kEntryType];
    entry.left = U32(e + cfb::kEntryLeft);
    entry.right = U32(e + cfb::kEntryRight);
    entry.child = U32(e + cfb::kEntryChild);
    std::copy_n(e + cfb::kEntryClsid, entry.clsid.size(), entry.clsid.begin());
    entry.stateBits = U32(e + cfb::kEntryStateBits);
    entry.created = U64(e + cfb::kEntryCreated);
    entry.modified = U64(e + cfb::kEntryModified);
    entry.start = U32(e + cfb::kEntryStart);
    // Version 3 writers leave garbage in the high half of the size.
    entry.size = m_majorVersion == 3 ? U32(e + cfb::kEntrySize) : U64(e + cfb::kEntrySize);
    return StgResult::Ok;
}

// Walks the directory with its own stack instead of recursion, so a long, lopsided sibling tree
// cannot exhaust the call stack. Children are filed by name, so the order of visits does not
// matter.
StgResult CCfbReader::ReadTree(CStorageNode& root, std::uint32_t firstChild) {
    struct Pending {
        std::uint32_t id;
        CStorageNode* parent;
        int depth;
    };
    std::vector<bool> visited(m_entryCount, false);
    // Entry 0 is the root, so a link back to it counts as a second visit.
    visited[0] = true;
    std::vector<Pending> pending{{firstChild, &root, 1}};
    while (!pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        if (p.id == cfb::kNoStream)
            continue;
        // An entry reached twice means a loop or two parents; refusing it also guarantees that the
        // walk ends.
        if (p.id >= m_entryCount || visited[p.id])
            return kCorrupt;
        visited[p.id] = true;
        Entry entry;
        StgResult r = ParseEntry(p.id, entry);
        if (r != StgResult::Ok)
            return r;
        if (entry.name.empty())
            return kCorrupt;
        if (entry.type != cfb::kTypeStorage && entry.type != cfb::kTypeStream)
            return kCorrupt;

        const bool storage = entry.type == cfb::kTypeStorage;
        auto node = std::make_unique<CStorageNode>(
            storage ? CStorageNode::Kind::Storage : CStorageNode::Kind::Stream,
            CCfbName(entry.name));
        node->clsid = entry.clsid;
        node->stateBits = entry.stateBits;
        node->created = entry.created;
        node->modified = entry.modified;
        if (!storage) {
            r = ReadStreamData(entry, *node);
            if (r != StgResult::Ok)
                return r;
        }
        // Taken before the move below empties the pointer; the node itself stays at the same
        // address.
        CStorageNode* added = node.get();
        // A name already taken under this parent makes the file corrupt.
        if (!p.parent->children.emplace(node->name, std::move(node)).second)
            return kCorrupt;
        // Siblings share this entry's parent and depth; a storage's child goes one level down.
        // Depth therefore counts nesting, not the height of a sibling tree.
        pending.push_back({entry.left, p.parent, p.depth});
        pending.push_back({entry.right, p.parent, p.depth});
        if (storage) {
            if (p.depth >= kMaxDepth)
                return kCorrupt;
            pending.push_back({entry.child, added, p.depth + 1});
        }
    }
    return StgResult::Ok;
}

// Size decides where the data lies: below the cutoff it is copied from the mini stream into
// node.data, otherwise the node gets just extents and a size, and no stream bytes are read here.
StgResult CCfbReader::ReadStreamData(const Entry& entry, CStorageNode& node) {
    if (entry.size == 0)
        return StgResult::Ok;
    std::vector<BYTE>& data = node.data;
    if (entry.size > m_fileSize)
        return kCorrupt;
    Chain chain;
    if (entry.size < cfb::kMiniStreamCutoff) {
        const StgResult r = FollowChain(m_miniFat, m_miniUsed, entry.start,
                                        CeilDiv(entry.size, cfb::kMiniSectorSize), false, chain);
        if (r != StgResult::Ok)
            return r;
        data.resize(entry.size);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            // The last mini sector may be partly used: 100 bytes are copied as 64 and then 36.
            const std::size_t n = std::min<std::uint64_t>(cfb::kMiniSectorSize,
                                                          entry.size - i * cfb::kMiniSectorSize);
            std::memcpy(
                data.data() + i * cfb::kMiniSectorSize,
                m_miniStream.data() + static_cast<std::size_t>(chain[i]) * cfb::kMiniSectorSize, n);
        }
        return StgResult::Ok;
    }
    const StgResult r =
        FollowChain(m_fat, m_used, entry.start, CeilDiv(entry.size, m_sectorSize), false, chain);
    if (r != StgResult::Ok)
        return r;
    node.inFile = Extents(chain, entry.size);
    node.inFileSize = entry.size;
    return StgResult::Ok;
}

// Gathers a chain's sectors in order and claims them in used. With untilEnd the chain must finish
// at the end mark within limit sectors; without it exactly limit sectors are taken. On failure the
// claims stay, as the whole read is given up.
StgResult CCfbReader::FollowChain(const std::vector<std::uint32_t>& table, std::vector<bool>& used,
                                  std::uint32_t start, std::uint64_t limit, bool untilEnd,
                                  Chain& chain) const {
    chain.clear();
    std::uint32_t link = start;
    while (chain.size() < limit) {
        if (untilEnd && link == cfb::kEndOfChain)
            return StgResult::Ok;
        // The link must name an existing sector and have an entry in the table, since the two can
        // differ in length. The end mark fails here too, so a chain shorter than its stream is
        // corrupt.
        if (link >= used.size() || link >= table.size() || used[link])
            return kCorrupt;
        used[link] = true;
        chain.push_back(link);
        link = table[link];
    }
    // With a known size, the link after the last needed sector is not looked at, so a longer chain
    // is accepted.
    return untilEnd && link != cfb::kEndOfChain ? kCorrupt : StgResult::Ok;
}

std::uint64_t CCfbReader::SectorOffset(std::uint32_t sector) const {
    // Sector 0 comes after the header's sector: with 512-byte sectors, sector 2 starts at 1536.
    return (static_cast<std::uint64_t>(sector) + 1) * m_sectorSize;
}

// Joins consecutive sectors into one extent to save reads. With 512-byte sectors, chain 5, 6, 7,
// 20 and size 1800 give 1536 bytes at 3072 and 264 bytes at 10752.
std::vector<CStorageNode::Extent> CCfbReader::Extents(const Chain& chain,
                                                      std::uint64_t size) const {
    std::vector<CStorageNode::Extent> extents;
    std::uint64_t done = 0;
    for (std::size_t i = 0; done < size && i < chain.size();) {
        std::size_t j = i + 1;
        while (j < chain.size() && chain[j] == chain[j - 1] + 1)
            ++j;
        const std::uint64_t offset = SectorOffset(chain[i]);
        const std::uint64_t want =
            std::min<std::uint64_t>((j - i) * std::uint64_t{m_sectorSize}, size - done);
        // The part of the extent that lies before the end of the file; it is 0 when the extent
        // starts past the end.
        const std::uint64_t have = offset < m_fileSize ? std::min(want, m_fileSize - offset) : 0;
        extents.push_back({offset, want, have});
        done += want;
        i = j;
    }
    return extents;
}

// Fills out, which must have room for size bytes, with the chain's data. Surplus sectors in the
// chain are ignored, but too few are corrupt.
StgResult CCfbReader::ReadSectors(const Chain& chain, std::uint64_t size, BYTE* out) const {
    if (CeilDiv(size, m_sectorSize) > chain.size())
        return kCorrupt;
    for (const CStorageNode::Extent& e : Extents(chain, size)) {
        // A failing read is reported as a read fault, apart from corruption; an extent wholly past
        // the end of the file is not read and becomes zeros.
        if (e.present > 0 && !m_readAt(e.offset, out, e.present))
            return StgResult::ReadFault;
        std::memset(out + e.present, 0, e.length - e.present);
        out += e.length;
    }
    return StgResult::Ok;
}
