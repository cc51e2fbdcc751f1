#include "common/ProgramFolder.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

CString GetExeFolder() {
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPathWithSep(wxPATH_UNIX);
}
