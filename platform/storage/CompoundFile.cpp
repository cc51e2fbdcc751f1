/*
 * Serves stream bytes from memory or from the source file, and writes the changed tree back. A
 * stream with extents in inFile still has its bytes in the file; loading moves them to data and
 * clears the extents, which switches later reads to memory. Committing loads all streams first,
 * then lays out the tree and replaces the file.
 */
#include "platform/storage/CompoundFile.h"

#include <algorithm>
#include <cstring>

#include "platform/storage/AtomicFileWrite.h"
#include "platform/storage/CfbWriter.h"

CCompoundFile::CCompoundFile(std::string path, std::unique_ptr<CStorageNode> root,
                             std::unique_ptr<CFileSource> source, bool writable, bool changed)
    : m_path(std::move(path)),
      m_root(std::move(root)),
      m_source(std::move(source)),
      m_writable(writable),
      m_changed(changed) {}

// Needs position and count within the stream, and m_source still open if the stream has extents.
StgResult CCompoundFile::ReadStream(const CStorageNode& stream, std::uint64_t position, BYTE* out,
                                    std::uint64_t count) const {
    if (stream.inFile.empty()) {
        std::memcpy(out, stream.data.data() + position, count);
        return StgResult::Ok;
    }
    std::uint64_t start = 0;
    for (const CStorageNode::Extent& e : stream.inFile) {
        if (count == 0)
            break;
        if (position < start + e.length) {
            const std::uint64_t skip = position - start;
            const std::uint64_t n = std::min(count, e.length - skip);
            // Bytes of an extent past its present part read as zeros. With length 1024, present
            // 600, position 500 and count 200, 100 bytes are read and 100 zeroed.
            const std::uint64_t present = e.present > skip ? std::min(n, e.present - skip) : 0;
            if (present > 0 && !m_source->ReadAt(e.offset + skip, out, present))
                return StgResult::ReadFault;
            std::memset(out + present, 0, n - present);
            out += n;
            position += n;
            count -= n;
        }
        start += e.length;
    }
    return StgResult::Ok;
}

StgResult CCompoundFile::Load(CStorageNode& stream) const {
    if (stream.inFile.empty())
        return StgResult::Ok;
    // Reads into a separate buffer, so a failed read leaves the stream as it was.
    std::vector<BYTE> data(stream.inFileSize);
    const StgResult result = ReadStream(stream, 0, data.data(), data.size());
    if (result != StgResult::Ok)
        return result;
    stream.data = std::move(data);
    stream.inFile.clear();
    return StgResult::Ok;
}

StgResult CCompoundFile::LoadAll(CStorageNode& storage) const {
    for (auto& [name, child] : storage.children) {
        const StgResult result =
            child->kind == CStorageNode::Kind::Stream ? Load(*child) : LoadAll(*child);
        if (result != StgResult::Ok)
            return result;
    }
    return StgResult::Ok;
}

StgResult CCompoundFile::Commit() {
    if (m_closed || !m_writable || !m_changed)
        return StgResult::Ok;
    // The file is about to be replaced: what is still only in it comes into memory first.
    const StgResult loaded = LoadAll(*m_root);
    if (loaded != StgResult::Ok)
        return loaded;
    const CCfbWriter writer(*m_root);
    const StgResult result = WriteFileAtomically(m_path, writer.Pieces());
    // After a failure the tree still counts as changed, so another Commit tries again.
    if (result == StgResult::Ok)
        m_changed = false;
    return result;
}

// Closes even when the commit fails; later Commit calls then return Ok without writing.
StgResult CCompoundFile::Close() {
    const StgResult result = Commit();
    Abandon();
    return result;
}

void CCompoundFile::Abandon() {
    m_closed = true;
    m_source.reset();
}
