#pragma once
// One open compound file: its tree in memory, the path it came from and whether it may
// and must be written back. Every storage and stream opened from the file shares it.

#include <memory>
#include <string>

#include "platform/storage/StorageNode.h"
#include "platform/storage/StorageTypes.h"

class CCompoundFile {
public:
    CCompoundFile(std::string path, std::unique_ptr<CStorageNode> root, bool writable, bool changed);

    CStorageNode& Root() { return *m_root; }
    const std::string& Path() const { return m_path; }
    bool Writable() const { return m_writable; }
    bool Closed() const { return m_closed; }
    void MarkChanged() { m_changed = true; }

    // Writes the tree over the file when it may be written and has changed.
    StgResult Commit();
    // Commits; from then on every element opened from the file is reverted.
    StgResult Close();

private:
    std::string m_path;
    std::unique_ptr<CStorageNode> m_root;
    bool m_writable;
    bool m_changed;
    bool m_closed = false;
};
