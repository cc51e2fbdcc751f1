#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/WinTypes.h"

// Makes sure the folder exists, creating missing parents first; at most 20 missing
// levels below depth 0. A path ending with "/" names the folder without it.
BOOL RecursiveCreateDirectory(const CString& path, int depth);

// Index of the first path that does not exist, or -1 when all exist.
int IsFilesExist(const CStringArray& paths);

// Searches folder (with recurse, breadth first through every folder below it) for each
// name, which may hold wildcards; -1 when every name was found, else the index in names
// of the first name found nowhere.
int IsFilesExist(const CString& folder, const CStringArray& names, BOOL recurse);
