/*
 * Makes a replacement durable with an fsync of the file, a rename and an fsync of the folder, in
 * that order.
 */
#include "platform/data/FileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

bool ReplaceFileWith(const std::string& temporary, const std::string& target) {
    const int fd = ::open(temporary.c_str(), O_RDONLY);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    // For "data/a.db" the folder is "data/", for "/a.db" it is "/", and for "a.db" it is ".".
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
