/*
 * Passes file operations on to the system's own implementation but skips the steps that push data
 * to the disk. Files still get their contents, modes and final names, so code under test sees the
 * same results; only durability after a crash is given up.
 */
#pragma once
// The system's file operations without syncing, which would only slow fuzzers down.

#include "platform/storage/FileOperations.h"

class CUnsyncedFileOperations : public IFileOperations {
public:
    int CreateTemporary(std::string& pathTemplate) override {
        return m_real.CreateTemporary(pathTemplate);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return m_real.Write(fd, data, size);
    }
    // Zero reports success, so the caller goes on to its next step.
    int Sync(int) override { return 0; }
    void StartWriteBack(int, off_t, off_t) override {}
    int SetMode(int fd, mode_t mode) override { return m_real.SetMode(fd, mode); }
    int Close(int fd) override { return m_real.Close(fd); }
    int Rename(const std::string& from, const std::string& to) override {
        return m_real.Rename(from, to);
    }
    int SyncFolder(const std::string&) override { return 0; }
    int Remove(const std::string& path) override { return m_real.Remove(path); }

private:
    IFileOperations& m_real = FileOperations();
};
