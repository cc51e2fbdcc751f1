/*
 * Keeps settings in a wxFileConfig held in memory and backed by one INI file. The constructor
 * decodes the file to text and parses it once; after that, reads come from memory, while each
 * write changes memory and then saves the whole configuration through Flush. If decoding lost
 * anything, m_readable stays false for the life of the store and Flush refuses to save. One store
 * is shared by the process through TheProfile, which makes a default one if none was set.
 */
#include "platform/ui/ProfileStore.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/utils.h>

#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "platform/core/GbkCodec.h"
#include "platform/storage/AtomicFileWrite.h"

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

struct ProfileText {
    CString text;
    bool whole = true;  // false when the file is there but some of it cannot be read
};

// The file's text, each line read as UTF-8 or, when it is none, as GBK (the encoding of
// the system's other text files).
ProfileText ReadProfileText(const CString& path) {
    ProfileText result;
    if (!wxFileName::FileExists(path))
        return result;
    std::ifstream in(path.utf8_string(), std::ios::binary);
    // A file that exists but does not open counts as unreadable. A missing file returned above
    // with whole still true, so a new profile can be written.
    result.whole = static_cast<bool>(in);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        // The line keeps its newline and so is never empty; an empty result from FromUTF8 below
        // can then only mean that the bytes are not UTF-8.
        end = end == std::string::npos ? bytes.size() : end + 1;
        const std::string_view line(bytes.data() + start, end - start);
        CString decoded = CString::FromUTF8(line.data(), line.size());
        if (decoded.empty()) {
            decoded = GbkDecode(line);
            // A replacement character marks bytes that GBK could not decode either. Saving such
            // text would destroy the original bytes, so one bad line makes the whole file count as
            // unreadable.
            result.whole = result.whole && decoded.Find(kReplacement) == wxNOT_FOUND;
        }
        result.text += decoded;
        start = end;
    }
    return result;
}

std::unique_ptr<CProfileStore>& Current() {
    static std::unique_ptr<CProfileStore> store;
    return store;
}

// The leading slash makes the path absolute, so a lookup does not depend on the config's current
// group, which users of Config() may change.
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
    const ProfileText read = ReadProfileText(m_path);
    // A file that cannot be read whole is never written over: settings would be lost.
    m_readable = read.whole;
    wxStringInputStream in(read.text);
    m_config = std::make_unique<wxFileConfig>(in, wxConvUTF8);
    // Without this, wx would replace text such as $HOME inside a value when reading it.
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
    // Memory is changed before the save, so after a failed Flush this store still returns the new
    // value although the file does not have it.
    return m_config->Write(EntryPath(section, entry), static_cast<long>(value)) && Flush();
}

BOOL CProfileStore::WriteProfileString(const CString& section, const CString& entry,
                                       const CString& value) {
    return m_config->Write(EntryPath(section, entry), value) && Flush();
}

BOOL CProfileStore::Flush() {
    if (!m_readable)
        return FALSE;
    wxLogNull quiet;  // the caller reports a failed write; wx would pop up its own log
    wxMemoryOutputStream out;
    if (!m_config->Save(out, wxConvUTF8))
        return FALSE;
    // Creates missing parent folders too, and an existing folder is no error. The result is not
    // checked here; the caller gets the outcome of the write below.
    wxFileName::Mkdir(wxFileName(m_path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::vector<BYTE> bytes(static_cast<std::size_t>(out.GetLength()));
    out.CopyTo(bytes.data(), bytes.size());
    const std::span<const BYTE> pieces[] = {bytes};
    return WriteFileAtomically(m_path.utf8_string(), pieces) == StgResult::Ok;
}

CString DefaultProfileFolder() {
    CString xdg;
    // A relative XDG_CONFIG_HOME is ignored, as it would make the file's place depend on the
    // working directory.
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

// The store being replaced is destroyed here, so a reference from an earlier TheProfile() must not
// be used afterwards. Setting null makes the next TheProfile() build the default store.
void SetProfileStore(std::unique_ptr<CProfileStore> store) {
    Current() = std::move(store);
}
