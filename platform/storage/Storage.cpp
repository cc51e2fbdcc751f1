/*
 * Gives out handles onto the nodes of one in-memory tree and guards that tree with open counts,
 * access modes and the state of the file. Creating and opening both pass through Prepare, then
 * change or search the children of m_node, and wrap the node found in a new handle that shares the
 * file object. Changes go straight into the tree and are only marked; writing them out is left to
 * the root's Commit or Release. Once the file is closed, the calls that use the tree answer
 * Reverted.
 */
#include "platform/storage/Storage.h"

#include "platform/storage/Stream.h"

namespace {

bool CanWrite(DWORD mode) {
    return (mode & kStgmAccessBits) != STGM_READ;
}
bool CanRead(DWORD mode) {
    return (mode & kStgmAccessBits) != STGM_WRITE;
}

// An element that is open, or holds one, must stay.
bool InUse(const CStorageNode& node) {
    // The search goes all the way down: with A/B/s open only at s, A and B are in use as well,
    // since erasing either would free the node that the handle of s refers to.
    if (node.openHandles > 0)
        return true;
    for (const auto& [key, child] : node.children) {
        if (InUse(*child))
            return true;
    }
    return false;
}

}  // namespace

CStorage::CStorage(std::shared_ptr<CCompoundFile> file, CStorageNode& node, DWORD mode, bool root)
    : m_file(std::move(file)), m_node(node), m_mode(mode), m_root(root) {
    // Counted here and taken back once, by Release or Abandon, whichever comes first.
    ++m_node.openHandles;
}

CStorage::~CStorage() {
    // The result is lost here, so a failed write by a root goes unnoticed unless Release was
    // called before.
    if (!m_released)
        Release();
}

StgResult CStorage::Release() {
    if (m_released)
        return StgResult::Ok;
    // Set before the file is closed, so that the destructor or a second call does not release
    // again, even when Close reports a failure.
    m_released = true;
    --m_node.openHandles;
    return m_root ? m_file->Close() : StgResult::Ok;
}

StgResult CStorage::Abandon() {
    if (m_released)
        return StgResult::Ok;
    m_released = true;
    --m_node.openHandles;
    if (m_root)
        m_file->Abandon();
    return StgResult::Ok;
}

StgResult CStorage::Commit() {
    if (m_released || m_file->Closed())
        return StgResult::Reverted;
    // What a lower storage changed is already in the shared tree, so it has nothing to pass on.
    return m_root ? m_file->Commit() : StgResult::Ok;
}

// The checks run in a fixed order, which decides the result when several fail: closed handle,
// mode, name, access. On Ok, key holds the name in the form the children are sorted by.
StgResult CStorage::Prepare(const CString& name, DWORD mode, bool create, CCfbName& key) const {
    if (m_released || m_file->Closed())
        return StgResult::Reverted;
    // Elements are always opened exclusively, as COM requires.
    const DWORD known = kStgmAccessBits | STGM_SHARE_EXCLUSIVE | (create ? STGM_CREATE : 0);
    // For example 0x12 (read and write, exclusive) passes, 0x42 fails for its share mode and 0x13
    // for having both access bits set. 0x1012 passes only when creating.
    if ((mode & ~known) != 0 || (mode & kStgmAccessBits) == kStgmAccessBits ||
        (mode & kStgmShareBits) != STGM_SHARE_EXCLUSIVE) {
        return StgResult::InvalidFlag;
    }
    if (!CCfbName::FromString(name, key))
        return StgResult::InvalidName;
    // Creating changes this storage whatever the mode of the new element, so it needs write access
    // here even with STGM_READ. An element also cannot be read through a parent opened only for
    // writing: parent 0x11 refuses 0x12.
    const bool writes = create || CanWrite(mode);
    if ((writes && (!CanWrite(m_mode) || !m_file->Writable())) ||
        (CanRead(mode) && !CanRead(m_mode))) {
        return StgResult::AccessDenied;
    }
    return StgResult::Ok;
}

StgResult CStorage::MakeElement(const CString& name, DWORD mode, CStorageNode::Kind kind,
                                CStorageNode*& made) {
    CCfbName key;
    const StgResult checked = Prepare(name, mode, true, key);
    if (checked != StgResult::Ok)
        return checked;
    auto existing = m_node.children.find(key);
    if (existing != m_node.children.end()) {
        // The old element goes only after every check has passed, so a refused call leaves the
        // tree as it was. Its kind does not matter: a stream can take the place of a storage with
        // all its children.
        if (!(mode & STGM_CREATE))
            return StgResult::FileAlreadyExists;
        if (InUse(*existing->second))
            return StgResult::AccessDenied;
        m_node.children.erase(existing);
    }
    auto node = std::make_unique<CStorageNode>(kind, key);
    // The map owns the node by pointer, so this address stays valid while other elements come and
    // go, until the element itself is erased.
    made = node.get();
    m_node.children.emplace(key, std::move(node));
    m_file->MarkChanged();
    return StgResult::Ok;
}

StgResult CStorage::FindElement(const CString& name, DWORD mode, CStorageNode::Kind kind,
                                CStorageNode*& found) const {
    CCfbName key;
    const StgResult checked = Prepare(name, mode, false, key);
    if (checked != StgResult::Ok)
        return checked;
    const auto it = m_node.children.find(key);
    // An element of the other kind counts as missing, even when it is open.
    if (it == m_node.children.end() || it->second->kind != kind)
        return StgResult::FileNotFound;
    // Unlike InUse this looks at the element alone: a storage whose handle was released can be
    // opened again while a stream inside it is still open.
    if (it->second->openHandles > 0)
        return StgResult::AccessDenied;
    found = it->second.get();
    return StgResult::Ok;
}

StgResult CStorage::CreateStream(const CString& name, DWORD mode, IStreamPtr* stream) {
    if (!stream)
        return StgResult::InvalidPointer;
    CStorageNode* node = nullptr;
    const StgResult result = MakeElement(name, mode, CStorageNode::Kind::Stream, node);
    if (result == StgResult::Ok)
        *stream = std::make_unique<CStream>(m_file, *node, mode);
    return result;
}

StgResult CStorage::OpenStream(const CString& name, DWORD mode, IStreamPtr* stream) {
    if (!stream)
        return StgResult::InvalidPointer;
    CStorageNode* node = nullptr;
    const StgResult result = FindElement(name, mode, CStorageNode::Kind::Stream, node);
    // The caller's pointer changes only on success. If it still holds this very stream, the call
    // fails with AccessDenied, because the old handle is dropped only by the assignment.
    if (result == StgResult::Ok)
        *stream = std::make_unique<CStream>(m_file, *node, mode);
    return result;
}

StgResult CStorage::CreateStorage(const CString& name, DWORD mode, IStoragePtr* storage) {
    if (!storage)
        return StgResult::InvalidPointer;
    CStorageNode* node = nullptr;
    const StgResult result = MakeElement(name, mode, CStorageNode::Kind::Storage, node);
    if (result == StgResult::Ok)
        *storage = std::make_unique<CStorage>(m_file, *node, mode, false);
    return result;
}

StgResult CStorage::OpenStorage(const CString& name, DWORD mode, IStoragePtr* storage) {
    if (!storage)
        return StgResult::InvalidPointer;
    CStorageNode* node = nullptr;
    const StgResult result = FindElement(name, mode, CStorageNode::Kind::Storage, node);
    if (result == StgResult::Ok)
        *storage = std::make_unique<CStorage>(m_file, *node, mode, false);
    return result;
}

StgResult CStorage::DestroyElement(const CString& name) {
    if (m_released || m_file->Closed())
        return StgResult::Reverted;
    CCfbName key;
    if (!CCfbName::FromString(name, key))
        return StgResult::InvalidName;
    if (!CanWrite(m_mode) || !m_file->Writable())
        return StgResult::AccessDenied;
    const auto it = m_node.children.find(key);
    if (it == m_node.children.end())
        return StgResult::FileNotFound;
    // Erasing frees the whole subtree, so no handle may refer into it.
    if (InUse(*it->second))
        return StgResult::AccessDenied;
    m_node.children.erase(it);
    m_file->MarkChanged();
    return StgResult::Ok;
}

StgResult CStorage::EnumElements(std::vector<STATSTG>* elements) {
    if (!elements)
        return StgResult::InvalidPointer;
    if (m_released || m_file->Closed())
        return StgResult::Reverted;
    elements->clear();
    for (const auto& [key, child] : m_node.children) {
        const bool stream = child->kind == CStorageNode::Kind::Stream;
        // The size comes from the node, so listing does not load large streams.
        elements->push_back({key.ToString(), stream ? STGTY_STREAM : STGTY_STORAGE,
                             stream ? child->StreamSize() : 0});
    }
    return StgResult::Ok;
}

StgResult CStorage::Stat(STATSTG* stat) {
    if (!stat)
        return StgResult::InvalidPointer;
    if (m_released || m_file->Closed())
        return StgResult::Reverted;
    // The root reports the path of the file instead of an element name.
    stat->pwcsName = m_root ? CString::FromUTF8(m_file->Path()) : m_node.name.ToString();
    stat->type = STGTY_STORAGE;
    stat->cbSize = 0;
    return StgResult::Ok;
}
