// Writes the bundled sample into a folder: vellino_make_sample FOLDER
#include <wx/docview.h>
#include <wx/init.h>

#include <clocale>
#include <cstdio>
#include <memory>

#include "platform/ui/ProfileStore.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tools/sample/SampleCard.h"
#include "tools/sample/ScratchFolder.h"

namespace {

// Settings of this run only: the sample must neither depend on the user's nor change them.
class CPrivateSettings {
public:
    CPrivateSettings() {
        SetProfileStore(std::make_unique<CProfileStore>(CString::FromUTF8(m_folder.Path()),
                                                        "Vellino", "Vellino"));
    }
    ~CPrivateSettings() { SetProfileStore(nullptr); }
    bool IsOk() const { return m_folder.IsOk(); }

private:
    CScratchFolder m_folder;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::setlocale(LC_ALL, "");
    wxInitializer wx;
    CPrivateSettings settings;
    if (!wx.IsOk() || !settings.IsOk())
        return 2;
    // No one answers: the messages the document shows are passed on.
    CScriptedPromptService prompts;
    wxDocManager manager;
    CString error;
    const BOOL made = MakeSample(CString::FromUTF8(argv[1]), error);
    for (const CString& message : prompts.Messages())
        std::fprintf(stderr, "%s: the document showed: %s\n", argv[0],
                     message.utf8_string().c_str());
    if (!made)
        std::fprintf(stderr, "%s\n", error.utf8_string().c_str());
    return made ? 0 : 1;
}
