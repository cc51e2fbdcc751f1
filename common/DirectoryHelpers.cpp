/*
 * Creates folder chains and looks for missing files. Creation recurses up to the nearest existing
 * folder and makes the missing ones on the way back. The folder search works through a queue and
 * strikes off each name it finds.
 */
#include "common/DirectoryHelpers.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr int kMaxMissingLevels = 20;

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const CString& path) {
    struct stat st {};
    return stat(path.utf8_string().c_str(), &st) == 0;
}

}  // namespace

BOOL RecursiveCreateDirectory(const CString& path, int depth) {
    const std::string p = path.utf8_string();
    if (p.empty())
        return FALSE;
    if (IsDirectory(p))
        return TRUE;
    // Called with 0, a path may need 20 levels; the 21st returns FALSE before any mkdir, as
    // folders are made only once the recursion returns.
    if (++depth > kMaxMissingLevels)
        return FALSE;

    const std::size_t slash = p.find_last_of('/');
    if (slash == std::string::npos) {
        // A bare name: its parent is the current folder, which exists.
        return mkdir(p.c_str(), 0777) == 0 ? TRUE : FALSE;
    }
    // For "a/b/" the parent is "a/b", so the recursive call makes the folder itself and nothing is
    // left to do here.
    const bool endsWithSlash = slash + 1 == p.size();
    const std::string parent = p.substr(0, slash);
    if (!parent.empty() && !RecursiveCreateDirectory(CString::FromUTF8(parent), depth))
        return FALSE;
    if (endsWithSlash)
        return TRUE;
    // Another process may create the folder first; mkdir then fails, but the path is a folder and
    // that counts as success.
    return mkdir(p.c_str(), 0777) == 0 || IsDirectory(p) ? TRUE : FALSE;
}

int IsFilesExist(const CStringArray& paths) {
    for (int i = 0; i < paths.GetSize(); ++i)
        if (!Exists(paths[i]))
            return i;
    return -1;
}

int IsFilesExist(const CString& folder, const CStringArray& names, BOOL recurse) {
    CStringArray missing;
    missing.Copy(names);
    std::deque<std::filesystem::path> queue{std::filesystem::path(folder.utf8_string())};
    while (!queue.empty() && !missing.IsEmpty()) {
        const std::filesystem::path current = queue.front();
        queue.pop_front();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(current, ec)) {
            const std::string entryName = entry.path().filename().string();
            // Runs backwards because RemoveAt shifts the later items down. With FNM_PERIOD a
            // leading dot must be matched literally, so "*" skips ".profile".
            for (int i = missing.GetSize() - 1; i >= 0; --i)
                if (fnmatch(missing[i].utf8_string().c_str(), entryName.c_str(), FNM_PERIOD) == 0)
                    missing.RemoveAt(i);
            std::error_code typeError;
            if (recurse && entry.is_directory(typeError))
                queue.push_back(entry.path());
        }
    }
    if (missing.IsEmpty())
        return -1;
    // Removal keeps the order, so missing[0] is the earliest name not found.
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == missing[0])
            return i;
    return -1;
}
