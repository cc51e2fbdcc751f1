#include "platform/storage/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace {

// One descriptor per locked file and program: flock locks belong to an open file, so a
// second descriptor of the same program would be refused like another program.
struct HeldFile {
    int fd;
    int holders;
};

std::mutex g_heldMutex;
std::map<std::pair<dev_t, ino_t>, HeldFile> g_held;

}  // namespace

CFileLock::~CFileLock() {
    Unlock();
}

CFileLock::CFileLock(CFileLock&& other) noexcept
    : m_bLocked(std::exchange(other.m_bLocked, false)), m_file(other.m_file) {}

CFileLock& CFileLock::operator=(CFileLock&& other) noexcept {
    if (this != &other) {
        Unlock();
        m_bLocked = std::exchange(other.m_bLocked, false);
        m_file = other.m_file;
    }
    return *this;
}

FileLockResult CFileLock::Lock(const std::string& path) {
    Unlock();
    // Not blocking: a FIFO given as a document must not hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return FileLockResult::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileLockResult::Failed;
    }
    const std::pair<dev_t, ino_t> file{st.st_dev, st.st_ino};
    const std::lock_guard<std::mutex> guard(g_heldMutex);
    if (auto held = g_held.find(file); held != g_held.end()) {
        ::close(fd);
        ++held->second.holders;
    } else {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool inUse = errno == EWOULDBLOCK;
            ::close(fd);
            return inUse ? FileLockResult::InUse : FileLockResult::Failed;
        }
        g_held.emplace(file, HeldFile{fd, 1});
    }
    m_bLocked = true;
    m_file = file;
    return FileLockResult::Locked;
}

void CFileLock::Unlock() {
    if (!m_bLocked)
        return;
    m_bLocked = false;
    const std::lock_guard<std::mutex> guard(g_heldMutex);
    const auto held = g_held.find(m_file);
    if (held == g_held.end() || --held->second.holders > 0)
        return;
    ::close(held->second.fd);
    g_held.erase(held);
}
