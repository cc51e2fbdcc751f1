/*
 * Opens a regular file, notes its size once and serves reads at explicit offsets. Open has to
 * succeed before ReadAt is used; a descriptor whose later checks fail stays in m_fd until the
 * destructor closes it.
 */
#include "platform/storage/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/storage/AtomicFileWrite.h"

CFileSource::~CFileSource() {
    if (m_fd >= 0)
        close(m_fd);
}

StgResult CFileSource::Open(const std::string& path) {
    m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return errno == ENOENT ? StgResult::FileNotFound : StgResultFromErrno(errno);
    struct stat st {};
    if (fstat(m_fd, &st) != 0)
        return StgResult::ReadFault;
    // A folder can be opened for reading too, so it is turned away here.
    if (!S_ISREG(st.st_mode))
        return StgResult::AccessDenied;
    m_size = static_cast<std::uint64_t>(st.st_size);
    return StgResult::Ok;
}

bool CFileSource::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = pread(m_fd, out, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        // 0 means the end of the file came before size bytes did.
        if (n <= 0)
            return false;
        out += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
