#pragma once
// The program's settings, in the sections and keys of the Windows profile, kept in a
// file under the user's configuration folder: <folder>/<registry key>/<application>.ini.
// The file is written in UTF-8; a line that is not UTF-8 is read as GBK. A file that
// cannot be read whole is left as it is: every write to the store then fails.

#include <memory>

#include <wx/fileconf.h>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CProfileStore {
public:
    CProfileStore(const CString& folder, const CString& registryKey, const CString& appName);

    int GetProfileInt(const CString& section, const CString& entry, int defaultValue) const;
    CString GetProfileString(const CString& section, const CString& entry,
                             const CString& defaultValue = CString()) const;

    // Each write reaches the file at once (written beside it and renamed over it).
    BOOL WriteProfileInt(const CString& section, const CString& entry, int value);
    BOOL WriteProfileString(const CString& section, const CString& entry, const CString& value);

    const CString& FilePath() const { return m_path; }

    // For wx helpers that keep their own entries (the recent-file list).
    wxConfigBase& Config() { return *m_config; }
    BOOL Flush();

private:
    CString m_path;
    bool m_readable = true;
    std::unique_ptr<wxFileConfig> m_config;
};

// $XDG_CONFIG_HOME, or ~/.config.
CString DefaultProfileFolder();

// The store of the process; the application sets it when it names its registry key.
CProfileStore& TheProfile();
void SetProfileStore(std::unique_ptr<CProfileStore> store);
