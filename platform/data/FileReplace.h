#pragma once
// Puts a finished temporary file in place of its target: the data reaches the disk
// before the rename, the rename reaches it after, so the target is whole either way.

#include <string>

// False, with the temporary file removed, when it cannot be done.
bool ReplaceFileWith(const std::string& temporary, const std::string& target);
