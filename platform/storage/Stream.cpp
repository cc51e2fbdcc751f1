/*
 * Reads and writes a node's bytes from a position private to the handle, which both operations
 * advance. Reads go through the file object, which can serve bytes not yet in memory; a write
 * first has the whole stream loaded and then edits the node's vector. The open count held for the
 * handle's lifetime keeps the node from being replaced or destroyed.
 */
#include "platform/storage/Stream.h"

#include <algorithm>
#include <cstring>

namespace {

// Version-3 files keep stream sizes in 32 bits.
constexpr std::uint64_t kMaxStreamSize = 0xFFFFFFFF;

}  // namespace

CStream::CStream(std::shared_ptr<CCompoundFile> file, CStorageNode& node, DWORD mode)
    : m_file(std::move(file)), m_node(node), m_mode(mode) {
    ++m_node.openHandles;
}

CStream::~CStream() {
    // Runs even after the file was closed, so the node must still exist then.
    --m_node.openHandles;
}

StgResult CStream::Read(void* buffer, DWORD count, DWORD* read) {
    if (read)
        *read = 0;
    if (m_file->Closed())
        return StgResult::Reverted;
    if ((m_mode & kStgmAccessBits) == STGM_WRITE)
        return StgResult::AccessDenied;
    if (!buffer && count > 0)
        return StgResult::InvalidPointer;
    const std::uint64_t size = m_node.StreamSize();
    // With 100 bytes, position 90 and count 30, n is 10; at position 100 it is 0, which still
    // gives Ok.
    const std::uint64_t n =
        m_position < size ? std::min<std::uint64_t>(count, size - m_position) : 0;
    if (n > 0) {
        const StgResult result =
            m_file->ReadStream(m_node, m_position, static_cast<BYTE*>(buffer), n);
        // The position has not moved and *read is still 0, so the same read can be tried again.
        if (result != StgResult::Ok)
            return result;
    }
    m_position += n;
    if (read)
        *read = static_cast<DWORD>(n);
    return StgResult::Ok;
}

StgResult CStream::Write(const void* data, DWORD count, DWORD* written) {
    if (written)
        *written = 0;
    if (m_file->Closed())
        return StgResult::Reverted;
    if ((m_mode & kStgmAccessBits) == STGM_READ)
        return StgResult::AccessDenied;
    if (!data && count > 0)
        return StgResult::InvalidPointer;
    if (count == 0)
        return StgResult::Ok;
    // Must come before data is used: for a stream still in the file, the vector does not hold its
    // bytes yet.
    const StgResult loaded = m_file->Load(m_node);
    if (loaded != StgResult::Ok)
        return loaded;
    // Summed in 64 bits, so that passing the limit shows instead of wrapping round.
    const std::uint64_t end = m_position + count;
    if (end > kMaxStreamSize)
        return StgResult::MediumFull;
    // Overwrite what the stream holds from the position on, append the rest in one copy.
    std::vector<BYTE>& bytes = m_node.data;
    const auto* from = static_cast<const BYTE*>(data);
    // With 100 bytes, position 90 and count 30, 10 bytes are overwritten and 20 appended, giving
    // 120. There is no seek, so the position never lies past the end and no gap needs filling.
    const std::uint64_t overlap =
        m_position < bytes.size() ? std::min<std::uint64_t>(count, bytes.size() - m_position) : 0;
    if (overlap > 0)
        std::memcpy(bytes.data() + m_position, from, overlap);
    bytes.insert(bytes.end(), from + overlap, from + count);
    m_position = end;
    m_file->MarkChanged();
    if (written)
        *written = count;
    return StgResult::Ok;
}

StgResult CStream::Stat(STATSTG* stat) {
    if (!stat)
        return StgResult::InvalidPointer;
    if (m_file->Closed())
        return StgResult::Reverted;
    stat->pwcsName = m_node.name.ToString();
    stat->type = STGTY_STREAM;
    stat->cbSize = m_node.StreamSize();
    return StgResult::Ok;
}
