#pragma once
// The system's file operations with one fault placed where a test wants it: a save that
// fails at any step of the atomic file write.

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "platform/storage/FileOperations.h"

class CFaultyFileOperations : public IFileOperations {
public:
    enum class Fault {
        None,
        WriteFails,
        DiskFull,
        SyncFails,
        CloseFails,
        RenameFails,
        CreateFails
    };

    // afterBytes: what is written before a write fault; createError: the errno of a
    // temporary file that cannot be made (EACCES a closed folder, EROFS a read-only mount).
    CFaultyFileOperations(Fault fault, std::size_t afterBytes, int createError = EACCES)
        : m_fault(fault), m_budget(afterBytes), m_createError(createError) {}

    int CreateTemporary(std::string& pathTemplate) override {
        if (m_fault == Fault::CreateFails)
            return Fail(m_createError);
        return m_real.CreateTemporary(pathTemplate);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (m_fault != Fault::WriteFails && m_fault != Fault::DiskFull)
            return m_real.Write(fd, data, size);
        if (m_budget == 0)
            return Fail(m_fault == Fault::DiskFull ? ENOSPC : EIO);
        const ssize_t n = m_real.Write(fd, data, std::min(size, m_budget));
        if (n > 0)
            m_budget -= static_cast<std::size_t>(n);
        return n;
    }
    int Sync(int fd) override { return m_fault == Fault::SyncFails ? Fail(EIO) : m_real.Sync(fd); }
    void StartWriteBack(int fd, off_t offset, off_t size) override {
        m_real.StartWriteBack(fd, offset, size);
    }
    int SetMode(int fd, mode_t mode) override { return m_real.SetMode(fd, mode); }
    int Close(int fd) override {
        const int result = m_real.Close(fd);
        return m_fault == Fault::CloseFails ? Fail(EIO) : result;
    }
    int Rename(const std::string& from, const std::string& to) override {
        return m_fault == Fault::RenameFails ? Fail(EXDEV) : m_real.Rename(from, to);
    }
    int SyncFolder(const std::string& folder) override { return m_real.SyncFolder(folder); }
    int Remove(const std::string& path) override { return m_real.Remove(path); }

private:
    static int Fail(int error) {
        errno = error;
        return -1;
    }

    IFileOperations& m_real = FileOperations();
    Fault m_fault;
    std::size_t m_budget;
    int m_createError;
};
