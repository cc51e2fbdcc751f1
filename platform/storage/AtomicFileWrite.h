#pragma once
// Replaces a file without ever writing it in place: the bytes go to a temporary file
// beside it, which is checked on every write and on close, synced, given the target's
// mode and renamed over the target, and the folder is synced. On any failure before the
// rename the target is untouched and the temporary file removed.

#include <span>
#include <string>

#include "platform/core/WinTypes.h"
#include "platform/storage/StorageTypes.h"

StgResult WriteFileAtomically(const std::string& path,
                              std::span<const std::span<const BYTE>> pieces);

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

// The result code for a failed file operation's errno.
StgResult StgResultFromErrno(int error);
