#pragma once
// Lays an in-memory tree out as a version-3 compound file (512-byte sectors), the
// version every Windows reader takes; every stream must be in memory. The image is a
// list of pieces: the format's own tables, built here, and the bytes of large streams,
// taken from the tree as they are.

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "platform/storage/StorageNode.h"

class CCfbWriter {
public:
    explicit CCfbWriter(const CStorageNode& root);

    // The file's bytes in order. They point into this writer and into the tree.
    const std::vector<std::span<const BYTE>>& Pieces() const { return m_pieces; }
    std::uint64_t Size() const { return m_size; }

private:
    struct Entry {
        const CStorageNode* node;
        std::uint32_t left;
        std::uint32_t right;
        std::uint32_t child;
        std::uint8_t colour;
        std::uint32_t start;
        std::uint64_t size;
    };

    void CollectEntries(const CStorageNode& storage, std::size_t index);
    std::uint32_t BuildSiblingTree(std::size_t first, std::size_t count, int depth, int redDepth);
    void Layout();
    std::vector<BYTE>& Own(std::size_t size);
    void AddPiece(std::span<const BYTE> bytes);

    std::vector<Entry> m_entries;
    std::deque<std::vector<BYTE>> m_owned;  // a deque: references stay valid as it grows
    std::vector<std::span<const BYTE>> m_pieces;
    std::uint64_t m_size = 0;
};
