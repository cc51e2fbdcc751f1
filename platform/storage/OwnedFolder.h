#pragma once
// Scratch folders private to one process, named a prefix and six random characters, each
// recording the process that made it, so that those of a process that ended without
// removing them (a crash) can be found and removed later.

#include <string>

// The file in each folder that names its owner: the process id and the process's start.
inline constexpr const char* kFolderOwnerFile = "owner";

// Makes the folder in parent and records this process in it; empty when that fails.
std::string MakeOwnedFolder(const std::string& parent, const std::string& prefix);

// Removes the folders of parent with the prefix that belong to this user and whose
// recorded process has ended. A folder without a record of its owner, one of another
// user, a symbolic link and any other name stay.
void RemoveAbandonedFolders(const std::string& parent, const std::string& prefix);
