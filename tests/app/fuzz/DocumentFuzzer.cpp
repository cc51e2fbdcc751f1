// Feeds arbitrary bytes to card-document loading as a ".qelmap" file. A document that
// opens is drawn as the design view and card printing draw it, saved, and must open
// again. Any crash, hang, leak, oversized allocation or a saved document that no longer
// opens is a finding.
//
// Input: the first byte is the length of the answer to the password prompt, which
// follows it; the rest is the document.
#include <sched.h>
#include <unistd.h>

#include <wx/docview.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/document/PasswordPrompt.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/BaseObject.h"
#include "platform/core/GbkCodec.h"
#include "platform/devices/FileSecretStore.h"
#include "platform/devices/SecretStore.h"
#include "platform/gdi/ImageDC.h"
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

// Answers the password prompt with the text the input carries.
class CInputPassword : public IDocumentPasswordPrompt {
public:
    bool AskDocumentPassword(CString& entered) override {
        entered = answer;
        return true;
    }
    CString answer;
};

// Hostile connection strings reach the machine's registered ODBC drivers only when the
// process could leave the network: a network namespace of its own has no interface up.
// Local servers on Unix sockets stay reachable, and sqliteodbc makes an empty database
// file where a string names one that is missing: run it where neither matters.
bool CutOffNetwork() {
    return unshare(CLONE_NEWNET) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0;
}

// One private folder for the process: the input, the saved copy, the profile, the
// secret store and the user's data sources. Without a network of its own the process
// registers no ODBC driver, so no connection leaves the machine.
struct CFuzzEnvironment {
    CFuzzEnvironment() {
        std::filesystem::create_directories(folder / "odbc");
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        setenv("ODBCINI", (folder / "odbc" / "odbc.ini").c_str(), 1);
        if (!networkCut)
            setenv("ODBCSYSINI", (folder / "odbc").c_str(), 1);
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

    const bool networkCut = CutOffNetwork();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("document-fuzz-" + std::to_string(getpid()));
    wxInitializer wx;
    wxDocManager manager;
    CSilentPrompts prompts;
    CInputPassword password;
    CUnsyncedFileOperations unsynced;
    CFileOperationsScope scope{unsynced};
};

CFuzzEnvironment& Environment() {
    static CFuzzEnvironment environment;
    return environment;
}

// A side drawn at one scale into a picture of at most 2048 pixels a side, as the design
// view (on screen) or card printing (at 300 dpi) draws it.
void DrawSide(const CPtrArray& side, const CRect& card, int dpi, bool printing) {
    const auto pixels = [dpi](LONG extent) {
        return std::clamp<long long>(static_cast<long long>(extent) * dpi / 254, 1, 2048);
    };
    CPixelBuffer picture(static_cast<int>(pixels(card.Width())),
                         static_cast<int>(pixels(card.Height())));
    CImageDC dc(picture, dpi);
    dc.m_bPrinting = printing;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(dpi, dpi);
    for (int i = 0; i < side.GetSize(); ++i) {
        CBaseObject* object = CCardObjectStore::At(side, i);
        if (printing)
            object->OnPrint(&dc, nullptr);
        else
            object->OnDraw(&dc);
    }
}

void DrawDocument(CVellinoDoc& doc) {
    for (const CPtrArray* side : {doc.GetFrontObjects(), doc.GetBackObjects()}) {
        DrawSide(*side, doc.m_rcCard, 96, false);
        DrawSide(*side, doc.m_rcCard, 300, true);
    }
}

bool WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Environment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size - 1 < data[0])
        return 0;
    CFuzzEnvironment& environment = Environment();
    const std::size_t answerLength = data[0];
    environment.password.answer =
        GbkDecode({reinterpret_cast<const char*>(data + 1), answerLength});
    const std::string input = (environment.folder / "input.qelmap").string();
    if (!WriteInput(input, data + 1 + answerLength, size - 1 - answerLength))
        return 0;
    CVellinoDoc doc;
    if (!doc.ReadDocumentFile(CString::FromUTF8(input)))
        return 0;
    DrawDocument(doc);
    const CString saved = CString::FromUTF8((environment.folder / "saved.qelmap").string());
    if (!doc.SaveDocumentFile(saved))
        return 0;  // a picture that cannot be encoded again, for one
    CVellinoDoc reopened;
    if (!reopened.ReadDocumentFile(saved))
        std::abort();
    return 0;
}
