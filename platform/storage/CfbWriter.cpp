/*
 * Turns a storage tree into the complete byte image of a version-3 compound file. The constructor
 * does all the work: it numbers the tree's nodes as directory entries, then sizes the tables,
 * places the streams and fills the tables. Sector numbers are fixed before any bytes are gathered,
 * so the order in which pieces are added must match the order in which sectors were numbered.
 * Large streams are referenced in the tree rather than copied, so the tree must outlive the writer
 * and stay unchanged while the pieces are in use.
 */
#include "platform/storage/CfbWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/storage/CfbFormat.h"

namespace {

constexpr std::uint32_t kSectorSize = 512;
constexpr std::uint32_t kIdsPerSector = kSectorSize / 4;
// The last id of a DIFAT sector links to the next one, which leaves 127 of the 128 for FAT
// sectors.
constexpr std::uint32_t kIdsPerDifat = kIdsPerSector - 1;
constexpr std::uint16_t kMinorVersion = 0x003E;
const BYTE kZeros[kSectorSize] = {};

// The Put functions store the low byte first whatever the host's byte order, so 0x003E becomes 3E
// 00.
void Put16(BYTE* p, std::uint16_t v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}
void Put32(BYTE* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}
void Put64(BYTE* p, std::uint64_t v) {
    Put32(p, static_cast<std::uint32_t>(v));
    Put32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

// Rounds up: 513 bytes in 512-byte sectors give 1024 / 512 = 2, and 0 gives 0.
std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b) {
    return (a + b - 1) / b;
}

// Links count consecutive ids from first into one chain of table.
void LinkRun(std::vector<std::uint32_t>& table, std::uint32_t first, std::uint64_t count) {
    // With first 5 and count 3, slots 5, 6 and 7 get 6, 7 and the end mark. A count of 0 leaves
    // the table untouched.
    for (std::uint64_t i = 0; i < count; ++i) {
        table[first + i] =
            i + 1 < count ? static_cast<std::uint32_t>(first + i + 1) : cfb::kEndOfChain;
    }
}

void PutIds(BYTE* out, const std::vector<std::uint32_t>& ids) {
    for (std::size_t i = 0; i < ids.size(); ++i)
        Put32(out + 4 * i, ids[i]);
}

}  // namespace

// The root must be entry 0, because Layout treats that index specially and starts its stream loops
// at 1.
CCfbWriter::CCfbWriter(const CStorageNode& root) {
    m_entries.push_back({&root, cfb::kNoStream, cfb::kNoStream, cfb::kNoStream, cfb::kBlack, 0, 0});
    CollectEntries(root, 0);
    Layout();
}

// Appends all children of a storage before descending, so siblings hold consecutive ids and
// BuildSiblingTree can work on an index range. The storage is passed by index because push_back
// may move the entries.
void CCfbWriter::CollectEntries(const CStorageNode& storage, std::size_t index) {
    const std::size_t first = m_entries.size();
    const std::size_t count = storage.children.size();
    for (const auto& [name, child] : storage.children) {
        m_entries.push_back(
            {child.get(), cfb::kNoStream, cfb::kNoStream, cfb::kNoStream, cfb::kBlack, 0, 0});
    }
    if (count > 0) {
        // A tree split at the median has all its empty links on its last two levels:
        // black above and red on the deepest level makes it a red-black tree.
        const int deepest = std::bit_width(count) - 1;
        // With 3 children both levels are full and all stay black; with 4, depth 2 holds a single
        // entry, which becomes red.
        const bool perfect = std::has_single_bit(count + 1);
        m_entries[index].child = BuildSiblingTree(first, count, 0, perfect ? -1 : deepest);
    }
    for (std::size_t i = first; i < first + count; ++i) {
        if (m_entries[i].node->kind == CStorageNode::Kind::Storage)
            CollectEntries(*m_entries[i].node, i);
    }
}

// Makes the middle of the range the parent and returns its id. An in-order walk yields the ids in
// ascending order, so the tree keeps the order in which children iterates. For 4 entries from id 1
// the top is 3, with 2 and 4 below it and 1 under 2.
std::uint32_t CCfbWriter::BuildSiblingTree(std::size_t first, std::size_t count, int depth,
                                           int redDepth) {
    if (count == 0)
        return cfb::kNoStream;
    const std::size_t left = count / 2;
    const std::size_t mid = first + left;
    m_entries[mid].left = BuildSiblingTree(first, left, depth + 1, redDepth);
    m_entries[mid].right = BuildSiblingTree(mid + 1, count - left - 1, depth + 1, redDepth);
    m_entries[mid].colour = depth == redDepth ? cfb::kRed : cfb::kBlack;
    return static_cast<std::uint32_t>(mid);
}

// Buffers start zeroed, which Layout relies on for padding and unset fields. They must keep their
// size once added as pieces, since the spans point into them.
std::vector<BYTE>& CCfbWriter::Own(std::size_t size) {
    m_owned.emplace_back(size, BYTE{0});
    return m_owned.back();
}

void CCfbWriter::AddPiece(std::span<const BYTE> bytes) {
    if (bytes.empty())
        return;
    m_pieces.push_back(bytes);
    m_size += bytes.size();
}

// Works in two passes over the streams: the first counts sectors, which fixes where each region
// begins, and the second assigns large streams their sectors and fills the chains. Needs the
// entries complete, as their number sets the directory's size.
void CCfbWriter::Layout() {
    // Small streams go to the mini stream, the others to whole sectors after it.
    std::uint64_t miniSectors = 0;
    std::uint64_t bigSectors = 0;
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.node->kind != CStorageNode::Kind::Stream)
            continue;
        e.size = e.node->data.size();
        e.start = cfb::kEndOfChain;
        if (e.size == 0)
            continue;
        if (e.size < cfb::kMiniStreamCutoff) {
            // A small stream's start counts mini sectors within the mini stream, not sectors of
            // the file.
            e.start = static_cast<std::uint32_t>(miniSectors);
            miniSectors += CeilDiv(e.size, cfb::kMiniSectorSize);
        } else {
            bigSectors += CeilDiv(e.size, kSectorSize);
        }
    }
    const std::uint64_t dirSectors = CeilDiv(m_entries.size() * cfb::kDirEntrySize, kSectorSize);
    const std::uint64_t miniFatSectors = CeilDiv(miniSectors * 4, kSectorSize);
    const std::uint64_t miniStreamSectors =
        CeilDiv(miniSectors * cfb::kMiniSectorSize, kSectorSize);
    const std::uint64_t dataSectors = dirSectors + miniFatSectors + miniStreamSectors + bigSectors;

    // The FAT covers itself and the DIFAT sectors that list it beyond the header's 109.
    std::uint64_t fatSectors = CeilDiv(dataSectors, kIdsPerSector);
    std::uint64_t difatSectors = 0;
    // Adding a FAT sector can itself call for more room, so the count grows until it covers
    // everything. For 13844 data sectors the first guess is 109, whose 13952 ids fall one short of
    // 13953; 110 FAT sectors plus one DIFAT sector then fit.
    for (;;) {
        difatSectors = fatSectors > cfb::kHeaderDifatEntries
                           ? CeilDiv(fatSectors - cfb::kHeaderDifatEntries, kIdsPerDifat)
                           : 0;
        if (fatSectors * kIdsPerSector >= dataSectors + fatSectors + difatSectors)
            break;
        ++fatSectors;
    }

    // Regions follow one another from sector 0, which comes right after the header: FAT, DIFAT,
    // directory, mini FAT, mini stream, large streams.
    const auto firstDifat = static_cast<std::uint32_t>(fatSectors);
    const auto firstDir = static_cast<std::uint32_t>(firstDifat + difatSectors);
    const auto firstMiniFat = static_cast<std::uint32_t>(firstDir + dirSectors);
    const auto firstMiniStream = static_cast<std::uint32_t>(firstMiniFat + miniFatSectors);
    auto nextBig = static_cast<std::uint32_t>(firstMiniStream + miniStreamSectors);

    std::vector<std::uint32_t> fat(fatSectors * kIdsPerSector, cfb::kFreeSector);
    std::fill_n(fat.begin(), fatSectors, cfb::kFatSector);
    std::fill_n(fat.begin() + firstDifat, difatSectors, cfb::kDifatSector);
    LinkRun(fat, firstDir, dirSectors);
    LinkRun(fat, firstMiniFat, miniFatSectors);
    LinkRun(fat, firstMiniStream, miniStreamSectors);

    std::vector<std::uint32_t> miniFat(miniFatSectors * kIdsPerSector, cfb::kFreeSector);
    std::vector<BYTE>& miniStream = Own(miniStreamSectors * kSectorSize);
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.node->kind != CStorageNode::Kind::Stream || e.size == 0)
            continue;
        if (e.size < cfb::kMiniStreamCutoff) {
            LinkRun(miniFat, e.start, CeilDiv(e.size, cfb::kMiniSectorSize));
            std::memcpy(miniStream.data() + std::uint64_t{e.start} * cfb::kMiniSectorSize,
                        e.node->data.data(), e.size);
        } else {
            // Large streams take sectors in entry order, the same order in which the last loop
            // adds their bytes.
            e.start = nextBig;
            const std::uint64_t n = CeilDiv(e.size, kSectorSize);
            LinkRun(fat, e.start, n);
            nextBig += static_cast<std::uint32_t>(n);
        }
    }
    // The root entry carries the mini stream's chain and its length in whole mini sectors.
    m_entries[0].start = miniSectors > 0 ? firstMiniStream : cfb::kEndOfChain;
    m_entries[0].size = miniSectors * cfb::kMiniSectorSize;

    std::vector<BYTE>& header = Own(cfb::kHeaderSize);
    std::copy(cfb::kSignature.begin(), cfb::kSignature.end(), header.begin());
    Put16(&header[cfb::kOffMinorVersion], kMinorVersion);
    Put16(&header[cfb::kOffMajorVersion], 3);
    Put16(&header[cfb::kOffByteOrder], 0xFFFE);
    // Sizes are stored as powers of two: 1 << 9 is the 512 of kSectorSize and 1 << 6 gives 64-byte
    // mini sectors.
    Put16(&header[cfb::kOffSectorShift], 9);
    Put16(&header[cfb::kOffMiniSectorShift], 6);
    Put32(&header[cfb::kOffNumFatSectors], static_cast<std::uint32_t>(fatSectors));
    Put32(&header[cfb::kOffFirstDirSector], firstDir);
    Put32(&header[cfb::kOffMiniStreamCutoff], cfb::kMiniStreamCutoff);
    Put32(&header[cfb::kOffFirstMiniFatSector],
          miniFatSectors > 0 ? firstMiniFat : cfb::kEndOfChain);
    Put32(&header[cfb::kOffNumMiniFatSectors], static_cast<std::uint32_t>(miniFatSectors));
    Put32(&header[cfb::kOffFirstDifatSector], difatSectors > 0 ? firstDifat : cfb::kEndOfChain);
    Put32(&header[cfb::kOffNumDifatSectors], static_cast<std::uint32_t>(difatSectors));
    std::vector<std::uint32_t> difat(cfb::kHeaderDifatEntries + difatSectors * kIdsPerDifat,
                                     cfb::kFreeSector);
    // FAT sectors occupy the file's first sectors, so the i-th one is sector i. Slots left over
    // stay marked free.
    for (std::uint32_t i = 0; i < fatSectors; ++i)
        difat[i] = i;
    PutIds(&header[cfb::kOffDifat], {difat.begin(), difat.begin() + cfb::kHeaderDifatEntries});

    std::vector<BYTE>& difatBytes = Own(difatSectors * kSectorSize);
    for (std::uint64_t k = 0; k < difatSectors; ++k) {
        const auto from = difat.begin() + cfb::kHeaderDifatEntries + k * kIdsPerDifat;
        std::vector<std::uint32_t> ids(from, from + kIdsPerDifat);
        ids.push_back(k + 1 < difatSectors ? static_cast<std::uint32_t>(firstDifat + k + 1)
                                           : cfb::kEndOfChain);
        PutIds(difatBytes.data() + k * kSectorSize, ids);
    }

    std::vector<BYTE>& dir = Own(dirSectors * kSectorSize);
    // Covers the slots that pad the last directory sector too; they keep type 0 but still need
    // their links set to no stream, as 0 would name the root.
    for (std::size_t i = 0; i < dirSectors * kSectorSize / cfb::kDirEntrySize; ++i) {
        BYTE* p = dir.data() + i * cfb::kDirEntrySize;
        Put32(p + cfb::kEntryLeft, cfb::kNoStream);
        Put32(p + cfb::kEntryRight, cfb::kNoStream);
        Put32(p + cfb::kEntryChild, cfb::kNoStream);
        if (i >= m_entries.size())
            continue;
        const Entry& e = m_entries[i];
        const std::u16string name = i == 0 ? std::u16string(u"Root Entry") : e.node->name.Units();
        for (std::size_t k = 0; k < name.size(); ++k)
            Put16(p + 2 * k, name[k]);
        // The length is in bytes and includes the terminator, already zero in the buffer: the 10
        // characters of Root Entry give 22.
        Put16(p + cfb::kEntryNameLength, static_cast<std::uint16_t>((name.size() + 1) * 2));
        p[cfb::kEntryType] = i == 0                                        ? cfb::kTypeRoot
                             : e.node->kind == CStorageNode::Kind::Storage ? cfb::kTypeStorage
                                                                           : cfb::kTypeStream;
        p[cfb::kEntryColour] = e.colour;
        Put32(p + cfb::kEntryLeft, e.left);
        Put32(p + cfb::kEntryRight, e.right);
        Put32(p + cfb::kEntryChild, e.child);
        std::copy(e.node->clsid.begin(), e.node->clsid.end(), p + cfb::kEntryClsid);
        Put32(p + cfb::kEntryStateBits, e.node->stateBits);
        Put64(p + cfb::kEntryCreated, e.node->created);
        Put64(p + cfb::kEntryModified, e.node->modified);
        Put32(p + cfb::kEntryStart, e.start);
        Put64(p + cfb::kEntrySize, e.size);
    }

    std::vector<BYTE>& fatBytes = Own(fat.size() * 4);
    PutIds(fatBytes.data(), fat);
    std::vector<BYTE>& miniFatBytes = Own(miniFat.size() * 4);
    PutIds(miniFatBytes.data(), miniFat);

    // This order must match the sector numbering above. Regions of zero sectors are empty and
    // AddPiece drops them.
    AddPiece(header);
    AddPiece(fatBytes);
    AddPiece(difatBytes);
    AddPiece(dir);
    AddPiece(miniFatBytes);
    AddPiece(miniStream);
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (e.node->kind != CStorageNode::Kind::Stream || e.size < cfb::kMiniStreamCutoff)
            continue;
        AddPiece(e.node->data);
        // Fills up the last sector so the next stream starts on a boundary: 5000 bytes take 10
        // sectors and need 120 zeros. Padding stays below one sector, so kZeros is long enough.
        AddPiece({kZeros,
                  static_cast<std::size_t>(CeilDiv(e.size, kSectorSize) * kSectorSize - e.size)});
    }
}
