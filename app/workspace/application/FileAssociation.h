#pragma once
// The ".qelmap" association, as the desktop knows it: a MIME type for the extension, a
// desktop entry that opens such files with this program, the program as the type's
// default application, and the icon. Each file is written only when its content
// changes, so a start with nothing to change touches nothing.

#include "platform/core/CString.h"

struct FileAssociationPaths {
    CString dataFolder;    // $XDG_DATA_HOME, or ~/.local/share
    CString configFolder;  // $XDG_CONFIG_HOME, or ~/.config
};

FileAssociationPaths DefaultFileAssociationPaths();

// Writes the association for the program at programPath; false when a file could not
// be written (start-up goes on regardless).
bool RegisterFileType(const CString& programPath, const FileAssociationPaths& paths);

// The path between double quotes with every backslash doubled, as the control
// registration command takes it.
CString QuotePathForRegistration(CString path);

// The program path as a desktop entry's Exec key quotes it.
CString DesktopExecQuote(const CString& programPath);

inline constexpr const char* kQelmapMimeType = "application/x-qelmap";
inline constexpr const char* kDesktopEntryName = "vellino.desktop";
