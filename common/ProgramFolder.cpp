/*
 * Works out the folder that program file paths start from, letting an override kept in a
 * function-local static win over the executable's own folder.
 */
#include "common/ProgramFolder.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <utility>

namespace {

CString& FolderInForce() {
    static CString folder;
    return folder;
}

}  // namespace

CString GetExeFolder() {
    if (!FolderInForce().empty())
        return FolderInForce();
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPathWithSep(wxPATH_UNIX);
}

CString SetExeFolder(const CString& folder) {
    CString given = folder;
    if (!given.empty() && !given.EndsWith("/"))
        given += "/";
    // Hands back the old override, so a test can restore it afterwards.
    return std::exchange(FolderInForce(), given);
}
