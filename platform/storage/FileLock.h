#pragma once
// An advisory lock on a file, held while a document is open, so that a second program
// opening the same document is refused instead of saving over the first one's edits.
// The lock sits on the file itself, not on its name: it follows the file through a
// rename. Within one program the holders of the same file share its lock.

#include <sys/types.h>

#include <string>
#include <utility>

enum class FileLockResult {
    Locked,
    InUse,   // another program holds the file's lock
    Failed,  // no regular file there, or a file system without locks
};

class CFileLock {
public:
    CFileLock() = default;
    ~CFileLock();
    CFileLock(CFileLock&& other) noexcept;
    CFileLock& operator=(CFileLock&& other) noexcept;
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    // Locks the file at path (UTF-8), releasing the file held before.
    FileLockResult Lock(const std::string& path);
    void Unlock();
    bool IsLocked() const { return m_bLocked; }

private:
    bool m_bLocked = false;
    std::pair<dev_t, ino_t> m_file{};
};
