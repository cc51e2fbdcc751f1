// Writes the print benchmark's database of N records and its card into a folder:
// make_print_bench_data FOLDER N. Single-threaded; N = 10 000 makes about 1 GB.
#include <wx/docview.h>
#include <wx/init.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>

#include "bench/app/PrintBenchData.h"
#include "platform/ui/ProfileStore.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tools/sample/ScratchFolder.h"

// Returns 2 for bad arguments or a failed setup, 1 if the database or the card could not be
// written, and 0 on success.
int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number, so that case, zero, a negative count and a wrong
    // number of arguments all end in the usage message.
    const int records = argc == 3 ? std::atoi(argv[2]) : 0;
    if (records <= 0) {
        std::fprintf(stderr, "usage: %s FOLDER N\n", argv[0]);
        return 2;
    }
    std::setlocale(LC_ALL, "");
    wxInitializer wx;
    // Settings of this run only: the card must not depend on the user's.
    CScratchFolder settings;
    if (!wx.IsOk() || !settings.IsOk())
        return 2;
    SetProfileStore(
        std::make_unique<CProfileStore>(CString::FromUTF8(settings.Path()), "Vellino", "Vellino"));
    CScriptedPromptService prompts;
    wxDocManager manager;
    // Made absolute because the database path goes into the card's connection string, where a
    // relative one would depend on the current directory.
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]).lexically_normal();
    std::filesystem::create_directories(folder);
    const CString database = CString::FromUTF8((folder / kPrintBenchDatabase).string());
    const CString document = CString::FromUTF8((folder / kPrintBenchDocument).string());
    try {
        // The database comes first: the card binds to its table and takes column types and lengths
        // from it.
        WritePrintBenchDatabase(database, records);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: the database could not be written: %s\n", argv[0], e.what());
        return 1;
    }
    CString error;
    const BOOL made = WritePrintBenchCard(document, database, error);
    for (const CString& message : prompts.Messages())
        std::fprintf(stderr, "%s: the document showed: %s\n", argv[0],
                     message.utf8_string().c_str());
    // The store is dropped while the scratch folder it was given still exists.
    SetProfileStore(nullptr);
    if (!made)
        std::fprintf(stderr, "%s\n", error.utf8_string().c_str());
    return made ? 0 : 1;
}
