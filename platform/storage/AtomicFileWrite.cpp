#include "platform/storage/AtomicFileWrite.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/storage/FileOperations.h"

namespace {

// The file a path names, through symbolic links, so that a link stays a link.
std::string ResolvedTarget(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// ".name.XXXXXX" beside the target, the name cut (on a character boundary) so that the
// temporary name never passes the folder's limit for one name.
std::string TemporaryName(const std::string& folder, std::string name) {
    constexpr std::size_t kAround = sizeof(".") - 1 + sizeof(".XXXXXX") - 1;
    if (name.size() + kAround > NAME_MAX) {
        name.resize(NAME_MAX - kAround);
        std::size_t last = name.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(name[last]) & 0xC0) == 0x80)
            --last;
        const auto lead = static_cast<unsigned char>(name[last]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (last + length > name.size())
            name.resize(last);
    }
    return folder + "/." + name + ".XXXXXX";
}

mode_t ModeFor(const std::string& target) {
    struct stat st {};
    if (stat(target.c_str(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The disk starts on what is written every this many bytes, so that the final sync does
// not wait for all of it.
constexpr off_t kWriteBackStep = 1 << 20;

bool WriteAll(IFileOperations& ops, int fd, std::span<const BYTE> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ops.Write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

StgResult StgResultFromErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return StgResult::MediumFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return StgResult::AccessDenied;
        case ENOENT:
        case ENOTDIR:
            return StgResult::PathNotFound;
        case ENOMEM:
            return StgResult::InsufficientMemory;
        default:
            return StgResult::WriteFault;
    }
}

StgResult WriteFileAtomically(const std::string& path,
                              std::span<const std::span<const BYTE>> pieces) {
    IFileOperations& ops = FileOperations();
    const std::string target = ResolvedTarget(path);
    const std::string folder = FolderOf(target);
    std::string temporary = TemporaryName(folder, target.substr(target.rfind('/') + 1));
    const int fd = ops.CreateTemporary(temporary);
    if (fd < 0)
        return StgResultFromErrno(errno);

    bool ok = true;
    off_t written = 0;
    off_t startedUpTo = 0;
    for (std::span<const BYTE> piece : pieces) {
        if (!(ok = WriteAll(ops, fd, piece)))
            break;
        written += static_cast<off_t>(piece.size());
        if (written - startedUpTo >= kWriteBackStep) {
            ops.StartWriteBack(fd, startedUpTo, written - startedUpTo);
            startedUpTo = written;
        }
    }
    ok = ok && ops.SetMode(fd, ModeFor(target)) == 0 && ops.Sync(fd) == 0;
    int error = errno;
    if (ops.Close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ops.Rename(temporary, target) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ops.Remove(temporary);
        return StgResultFromErrno(error);
    }
    // The file is in place; a folder that cannot be synced may still lose the rename.
    return ops.SyncFolder(folder) == 0 ? StgResult::Ok : StgResultFromErrno(errno);
}
