#pragma once
// The low-level file operations that saving a compound file goes through. Tests install
// their own to make a write, a rename or the disk fail at a chosen point; everything else
// uses the system's.

#include <sys/types.h>

#include <cstddef>
#include <string>

class IFileOperations {
public:
    virtual ~IFileOperations() = default;

    // Each returns 0 or -1 with errno set, as the system calls do.
    virtual int CreateTemporary(std::string& pathTemplate) = 0;  // mkstemp
    virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
    virtual int Sync(int fd) = 0;
    // Starts writing a written range out to the disk without waiting (a hint; may do nothing).
    virtual void StartWriteBack(int fd, off_t offset, off_t size) = 0;
    virtual int SetMode(int fd, mode_t mode) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    virtual int SyncFolder(const std::string& folder) = 0;
    virtual int Remove(const std::string& path) = 0;
};

// The operations in use: the system's unless a test installed others.
IFileOperations& FileOperations();

// Installs operations for its lifetime and puts the previous ones back afterwards.
class CFileOperationsScope {
public:
    explicit CFileOperationsScope(IFileOperations& operations);
    ~CFileOperationsScope();
    CFileOperationsScope(const CFileOperationsScope&) = delete;
    CFileOperationsScope& operator=(const CFileOperationsScope&) = delete;

private:
    IFileOperations* m_previous;
};
