// Feeds arbitrary bytes to card-document loading as a ".qelmap" file. A document that
// opens is saved and must open again. Any crash, hang, leak, oversized allocation or a
// saved document that no longer opens is a finding.
#include <unistd.h>

#include <wx/docview.h>
#include <wx/init.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/workspace/PasswordPrompt.h"
#include "app/workspace/VellinoApp.h"
#include "app/workspace/VellinoDoc.h"
#include "platform/devices/FileSecretStore.h"
#include "platform/devices/SecretStore.h"
#include "platform/storage/FileOperations.h"
#include "platform/storage/UnsyncedFileOperations.h"
#include "platform/ui/ProfileStore.h"
#include "platform/ui/PromptService.h"

namespace {

// Every message box is answered with its default button; nothing is kept.
class CSilentPrompts : public IPromptService {
public:
    int MessageBox(const CString&, const CString&, UINT type) override {
        return MessageBoxDefaultButton(type);
    }
    bool ChooseFiles(const FileDialogRequest&, CStringArray&) override { return false; }
    bool ChooseFolder(const CString&, CString&) override { return false; }
    bool ChooseColour(COLORREF, COLORREF&) override { return false; }
    bool ChooseFont(LOGFONTA&, COLORREF&) override { return false; }
};

class CFixedPassword : public IDocumentPasswordPrompt {
public:
    bool AskDocumentPassword(CString& entered) override {
        entered = "fuzz";
        return true;
    }
};

// One private folder for the process: the input, the saved copy, the profile and the
// secret store; no ODBC driver is registered there, so no connection leaves the process.
struct CFuzzEnvironment {
    CFuzzEnvironment() {
        std::filesystem::create_directories(folder / "odbc");
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        setenv("ODBCSYSINI", (folder / "odbc").c_str(), 1);
        setenv("ODBCINI", (folder / "odbc" / "odbc.ini").c_str(), 1);
        SetProfileStore(std::make_unique<CProfileStore>(CString::FromUTF8(folder.string()),
                                                        kRegistryKey, "Vellino"));
        SetSecretStore(
            std::make_unique<CFileSecretStore>(CString::FromUTF8((folder / "secrets").string())));
        SetPromptService(&prompts);
        InstallPasswordPrompt(&password);
    }
    ~CFuzzEnvironment() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("document-fuzz-" + std::to_string(getpid()));
    wxInitializer wx;
    wxDocManager manager;
    CSilentPrompts prompts;
    CFixedPassword password;
    CUnsyncedFileOperations unsynced;
    CFileOperationsScope scope{unsynced};
};

CFuzzEnvironment& Environment() {
    static CFuzzEnvironment environment;
    return environment;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFuzzEnvironment& environment = Environment();
    const std::string input = (environment.folder / "input.qelmap").string();
    FILE* file = std::fopen(input.c_str(), "wb");
    if (!file)
        return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written)
        return 0;
    CVellinoDoc doc;
    if (!doc.ReadDocumentFile(CString::FromUTF8(input)))
        return 0;
    const CString saved = CString::FromUTF8((environment.folder / "saved.qelmap").string());
    if (!doc.SaveDocumentFile(saved))
        return 0;  // a picture that cannot be encoded again, for one
    CVellinoDoc reopened;
    if (!reopened.ReadDocumentFile(saved))
        std::abort();
    return 0;
}
