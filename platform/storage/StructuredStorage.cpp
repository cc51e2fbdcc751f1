/*
 * Creates, opens and recognizes compound files by path. Both ways to a root check the mode and the
 * file first, build a tree (an empty one, or the one CCfbReader reads), hand it to a CCompoundFile
 * and return a root CStorage over it. Problems with permissions are looked for here, so that they
 * show before any editing and not at the first commit.
 */
#include "platform/storage/StructuredStorage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "platform/storage/AtomicFileWrite.h"
#include "platform/storage/CfbFormat.h"
#include "platform/storage/CfbReader.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/FileSource.h"
#include "platform/storage/Storage.h"

namespace {

// Roots take any share mode, as COM does; the file is not locked against other processes.
bool ValidRootMode(DWORD mode, bool create) {
    const DWORD known = kStgmAccessBits | kStgmShareBits | (create ? STGM_CREATE : 0);
    // Access 3 is no mode, and share values above 0x40, such as 0x50, are none either.
    return (mode & ~known) == 0 && (mode & kStgmAccessBits) != kStgmAccessBits &&
           (mode & kStgmShareBits) <= STGM_SHARE_DENY_NONE;
}

}  // namespace

StgResult StgCreateDocfile(const CString& path, DWORD mode, IStoragePtr* storage) {
    if (!storage)
        return StgResult::InvalidPointer;
    // A new file opened only for reading could never be filled.
    if (!ValidRootMode(mode, true) || (mode & kStgmAccessBits) == STGM_READ)
        return StgResult::InvalidFlag;
    if (path.empty())
        return StgResult::InvalidName;
    const std::string file(path.utf8_string());
    struct stat st {};
    if (stat(file.c_str(), &st) == 0) {
        if (!(mode & STGM_CREATE))
            return StgResult::FileAlreadyExists;
        if (!S_ISREG(st.st_mode) || IsReadOnlyFile(path))
            return StgResult::AccessDenied;
    }
    // Saving makes a temporary file and renames it, so the folder itself must allow new entries.
    if (access(FolderOf(file).c_str(), W_OK | X_OK) != 0)
        return StgResultFromErrno(errno);

    auto root = std::make_unique<CStorageNode>(CStorageNode::Kind::Storage, CCfbName());
    // The path is only remembered: the file is written by the root's Commit or Release, and an old
    // file stays in place until then.
    auto compound = std::make_shared<CCompoundFile>(file, std::move(root), nullptr, true, true);
    *storage = std::make_unique<CStorage>(compound, compound->Root(), mode, true);
    return StgResult::Ok;
}

StgResult StgOpenStorage(const CString& path, DWORD mode, IStoragePtr* storage) {
    if (!storage)
        return StgResult::InvalidPointer;
    if (!ValidRootMode(mode, false))
        return StgResult::InvalidFlag;
    const std::string file(path.utf8_string());
    const bool writable = (mode & kStgmAccessBits) != STGM_READ;
    auto source = std::make_unique<CFileSource>();
    const StgResult opened = source->Open(file);
    if (opened != StgResult::Ok)
        return opened;
    // Asked after Open, since IsReadOnlyFile answers false for a file that is missing.
    if (writable && IsReadOnlyFile(path))
        return StgResult::AccessDenied;

    std::unique_ptr<CStorageNode> root;
    try {
        // The callback refers to the local source, so the reader has to be gone before source is
        // moved into the compound file below.
        CCfbReader reader(source->Size(),
                          [&source](std::uint64_t offset, void* buffer, std::size_t size) {
                              return source->ReadAt(offset, buffer, size);
                          });
        const StgResult result = reader.Read(root);
        if (result != StgResult::Ok)
            return result;
    } catch (const std::bad_alloc&) {
        return StgResult::InsufficientMemory;
    }
    // The open source goes along, because the bytes of large streams are read from it on demand.
    auto compound =
        std::make_shared<CCompoundFile>(file, std::move(root), std::move(source), writable, false);
    *storage = std::make_unique<CStorage>(compound, compound->Root(), mode, true);
    return StgResult::Ok;
}

bool IsReadOnlyFile(const CString& path) {
    const std::string file(path.utf8_string());
    struct stat st {};
    // The bits are tested as well because access lets root write even to a 0444 file. A 0644 file
    // of another user has a write bit, but access refuses it.
    return stat(file.c_str(), &st) == 0 &&
           ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(file.c_str(), W_OK) != 0);
}

StgResult StgIsStorageFile(const CString& path) {
    CFileSource source;
    const StgResult opened = source.Open(path.utf8_string());
    // This is also the answer for a folder, which is simply not a compound file.
    if (opened == StgResult::AccessDenied)
        return StgResult::False;
    if (opened != StgResult::Ok)
        return opened;
    std::array<std::uint8_t, cfb::kSignature.size()> head{};
    // A file shorter than the signature ends up here, an empty one included.
    if (!source.ReadAt(0, head.data(), head.size()))
        return StgResult::False;
    return head == cfb::kSignature ? StgResult::Ok : StgResult::False;
}
