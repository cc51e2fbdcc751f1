/*
 * Holds one descriptor to the port: Open takes it with an exclusive lock, Write needs it, and
 * Close gives up both.
 */
#include "platform/devices/ParallelPort.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

bool CParallelPort::Open(const CString& path) {
    Close();
    // Non-blocking only for the open, so that a FIFO without a reader fails at once.
    const int fd = open(path.utf8_string().c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    // The lock is tried without waiting, so a port in use fails at once. Blocking mode is then
    // restored so that Write waits for a slow device.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void CParallelPort::Close() {
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

bool CParallelPort::Write(std::string_view bytes) {
    if (m_fd < 0)
        return false;
    while (!bytes.empty()) {
        const ssize_t n = write(m_fd, bytes.data(), bytes.size());
        // A signal arrived before any byte was taken, so the same bytes are tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
