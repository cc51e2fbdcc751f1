#pragma once
// One open compound file: its tree in memory, the file it came from (still open for the
// bytes of large streams not read yet) and whether it may and must be written back.
// Every storage and stream opened from the file shares it.

#include <memory>
#include <string>

#include "platform/storage/FileSource.h"
#include "platform/storage/StorageNode.h"
#include "platform/storage/StorageTypes.h"

class CCompoundFile {
public:
    CCompoundFile(std::string path, std::unique_ptr<CStorageNode> root,
                  std::unique_ptr<CFileSource> source, bool writable, bool changed);

    CStorageNode& Root() { return *m_root; }
    const std::string& Path() const { return m_path; }
    bool Writable() const { return m_writable; }
    bool Closed() const { return m_closed; }
    void MarkChanged() { m_changed = true; }

    // count bytes of a stream from position, which the stream holds.
    StgResult ReadStream(const CStorageNode& stream, std::uint64_t position, BYTE* out,
                         std::uint64_t count) const;
    // Brings a stream's bytes into memory, to be changed or written out.
    StgResult Load(CStorageNode& stream) const;

    // Writes the tree over the file when it may be written and has changed.
    StgResult Commit();
    // Commits; from then on every element opened from the file is reverted.
    StgResult Close();
    // Closes without writing.
    void Abandon();

private:
    StgResult LoadAll(CStorageNode& storage) const;

    std::string m_path;
    std::unique_ptr<CStorageNode> m_root;
    std::unique_ptr<CFileSource> m_source;
    bool m_writable;
    bool m_changed;
    bool m_closed = false;
};
