#include "platform/ui/ProfileStore.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

std::unique_ptr<CProfileStore>& Current() {
    static std::unique_ptr<CProfileStore> store;
    return store;
}

CString EntryPath(const CString& section, const CString& entry) {
    return "/" + section + "/" + entry;
}

}  // namespace

CProfileStore::CProfileStore(const CString& folder, const CString& registryKey,
                             const CString& appName) {
    wxFileName file(folder, appName + ".ini");
    if (!registryKey.empty())
        file.AppendDir(registryKey);
    m_path = file.GetFullPath();
    m_config = std::make_unique<wxFileConfig>(appName, CString(), m_path, CString(),
                                              wxCONFIG_USE_LOCAL_FILE, wxConvUTF8);
    m_config->SetExpandEnvVars(false);
}

int CProfileStore::GetProfileInt(const CString& section, const CString& entry,
                                 int defaultValue) const {
    long value = defaultValue;
    return m_config->Read(EntryPath(section, entry), &value, defaultValue) ? static_cast<int>(value)
                                                                           : defaultValue;
}

CString CProfileStore::GetProfileString(const CString& section, const CString& entry,
                                        const CString& defaultValue) const {
    return m_config->Read(EntryPath(section, entry), defaultValue);
}

BOOL CProfileStore::WriteProfileInt(const CString& section, const CString& entry, int value) {
    return m_config->Write(EntryPath(section, entry), static_cast<long>(value)) && Flush();
}

BOOL CProfileStore::WriteProfileString(const CString& section, const CString& entry,
                                       const CString& value) {
    return m_config->Write(EntryPath(section, entry), value) && Flush();
}

BOOL CProfileStore::Flush() {
    wxLogNull quiet;  // the caller reports a failed write; wx would pop up its own log
    wxFileName::Mkdir(wxFileName(m_path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return m_config->Flush();
}

CString DefaultProfileFolder() {
    CString xdg;
    if (wxGetEnv("XDG_CONFIG_HOME", &xdg) && wxFileName(xdg).IsAbsolute())
        return xdg;
    return wxFileName(wxGetHomeDir(), ".config").GetFullPath();
}

CProfileStore& TheProfile() {
    std::unique_ptr<CProfileStore>& store = Current();
    if (!store)
        store = std::make_unique<CProfileStore>(DefaultProfileFolder(), CString(), "Vellino");
    return *store;
}

void SetProfileStore(std::unique_ptr<CProfileStore> store) {
    Current() = std::move(store);
}
