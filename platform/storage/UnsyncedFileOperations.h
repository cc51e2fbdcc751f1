#pragma once
// The operations in use when made, without waiting for the disk: for scratch files that
// need not survive a crash (undo snapshots) and for fuzzers. Failures of the operations
// underneath still reach the caller.

#include "platform/storage/FileOperations.h"

class CUnsyncedFileOperations : public IFileOperations {
public:
    int CreateTemporary(std::string& pathTemplate) override {
        return m_inner.CreateTemporary(pathTemplate);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return m_inner.Write(fd, data, size);
    }
    int Sync(int) override { return 0; }
    void StartWriteBack(int, off_t, off_t) override {}
    int SetMode(int fd, mode_t mode) override { return m_inner.SetMode(fd, mode); }
    int Close(int fd) override { return m_inner.Close(fd); }
    int Rename(const std::string& from, const std::string& to) override {
        return m_inner.Rename(from, to);
    }
    int SyncFolder(const std::string&) override { return 0; }
    int Remove(const std::string& path) override { return m_inner.Remove(path); }

private:
    IFileOperations& m_inner = FileOperations();
};
