#include "platform/storage/OwnedFolder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/storage/AtomicFileWrite.h"
#include "platform/storage/UnsyncedFileOperations.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRandomLength = 6;  // the XXXXXX of mkdtemp

struct Owner {
    long pid = 0;
    unsigned long long start = 0;
};

// The start of a process in clock ticks after boot, field 22 of its stat line: a later
// process that was given the same id started later.
std::optional<unsigned long long> StartOf(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return std::nullopt;
    // The command name before the fields may hold blanks and parentheses of its own.
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string skipped;
    for (int field = 3; field < 22; ++field)
        if (!(fields >> skipped))
            return std::nullopt;
    unsigned long long start = 0;
    if (!(fields >> start))
        return std::nullopt;
    return start;
}

bool IsRunning(const Owner& owner) {
    if (const std::optional<unsigned long long> start = StartOf(owner.pid))
        return *start == owner.start;
    // Without a stat line only the id can tell.
    return kill(static_cast<pid_t>(owner.pid), 0) == 0 || errno == EPERM;
}

std::optional<Owner> ReadOwner(const fs::path& folder) {
    std::ifstream record(folder / kFolderOwnerFile);
    Owner owner;
    if (!(record >> owner.pid >> owner.start) || owner.pid <= 0)
        return std::nullopt;
    return owner;
}

bool HasFolderName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kRandomLength || name.compare(0, prefix.size(), prefix))
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

bool IsAbandoned(const fs::path& folder) {
    struct stat st {};
    // lstat: a link is never followed to whatever it names.
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return false;
    const std::optional<Owner> owner = ReadOwner(folder);
    return owner && !IsRunning(*owner);
}

}  // namespace

std::string MakeOwnedFolder(const std::string& parent, const std::string& prefix) {
    std::string path = (fs::path(parent) / (prefix + std::string(kRandomLength, 'X'))).string();
    if (!mkdtemp(path.data()))
        return {};
    const long pid = getpid();
    const std::string record =
        std::to_string(pid) + " " + std::to_string(StartOf(pid).value_or(0)) + "\n";
    const std::span<const BYTE> pieces[] = {
        {reinterpret_cast<const BYTE*>(record.data()), record.size()}};
    // A scratch folder need not survive a crash of the machine.
    CUnsyncedFileOperations unsynced;
    CFileOperationsScope scope(unsynced);
    if (WriteFileAtomically((fs::path(path) / kFolderOwnerFile).string(), pieces) !=
        StgResult::Ok) {
        rmdir(path.c_str());
        return {};
    }
    return path;
}

void RemoveAbandonedFolders(const std::string& parent, const std::string& prefix) {
    std::error_code error;
    std::vector<fs::path> abandoned;
    for (fs::directory_iterator entry(parent, error), end; !error && entry != end;
         entry.increment(error))
        if (HasFolderName(entry->path().filename().string(), prefix) && IsAbandoned(entry->path()))
            abandoned.push_back(entry->path());
    for (const fs::path& folder : abandoned)
        fs::remove_all(folder, error);
}
