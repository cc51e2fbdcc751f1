// A second program for the document lock tests: opens the card document named on its
// command line as the program does and prints "opened", or the messages it showed.
#include <wx/docview.h>
#include <wx/init.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/workspace/document/VellinoDoc.h"
#include "platform/ui/ScriptedPromptService.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::setlocale(LC_ALL, "");
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    CScriptedPromptService prompts;
    wxDocManager manager;
    std::string out;
    {
        CVellinoDoc doc;
        if (doc.ReadDocumentFile(CString::FromUTF8(argv[1])))
            out = "opened\n";
    }
    for (const CString& message : prompts.Messages())
        out += message.utf8_string() + "\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
