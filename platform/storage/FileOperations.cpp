/*
 * Carries out each file operation with the matching system call. FileOperations() hands out
 * whatever g_current points to at that moment; a CFileOperationsScope redirects the pointer and
 * later restores the one it saved, so nested scopes have to end in reverse order.
 */
#include "platform/storage/FileOperations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

class CSystemFileOperations : public IFileOperations {
public:
    int CreateTemporary(std::string& pathTemplate) override {
        // The XXXXXX is overwritten in place, so on success pathTemplate holds the real name.
        return mkostemp(pathTemplate.data(), O_CLOEXEC);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return ::write(fd, data, size);
    }
    int Sync(int fd) override { return ::fsync(fd); }
    void StartWriteBack(int fd, off_t offset, off_t size) override {
        sync_file_range(fd, offset, size, SYNC_FILE_RANGE_WRITE);
    }
    int SetMode(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
    int Close(int fd) override { return ::close(fd); }
    int Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str());
    }
    int SyncFolder(const std::string& folder) override {
        // A rename is sure to survive a crash only once its folder is synced too, which takes a
        // descriptor of the folder.
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        const int result = ::fsync(fd);
        ::close(fd);
        return result;
    }
    int Remove(const std::string& path) override { return ::unlink(path.c_str()); }
};

CSystemFileOperations g_system;
IFileOperations* g_current = &g_system;

}  // namespace

IFileOperations& FileOperations() {
    return *g_current;
}

CFileOperationsScope::CFileOperationsScope(IFileOperations& operations) : m_previous(g_current) {
    // Only the address is kept, so operations must outlive the scope.
    g_current = &operations;
}

CFileOperationsScope::~CFileOperationsScope() {
    g_current = m_previous;
}
