// Prints the batch of every record of a card document into a PDF file through the print
// job and page code, as the operator's batch print does, and tells how fast and how big:
//   print_batch DOCUMENT PDF [--mark]
// --mark writes the print mark of each card into the bound table, keyed by its column
// "ID" (the benchmark's table; see make_print_bench_data). Settings are private to the run.
#include <stdlib.h>
#include <sys/resource.h>
#include <wx/docview.h>
#include <wx/init.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/production/InputList.h"
#include "app/production/RecordCommands.h"
#include "app/production/RecordSources.h"
#include "app/production/printing/PrintJob.h"
#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/document/VellinoDoc.h"
#include "bench/app/PrintBenchData.h"
#include "platform/devices/FileSecretStore.h"
#include "platform/devices/SecretStore.h"
#include "platform/ui/ProfileStore.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tools/sample/ScratchFolder.h"

namespace {

// The mark "printflag.ini" would name: the bound table itself, keyed by its ID.
bool UseBoundTableForMarks(CVellinoDoc& doc) {
    doc.m_strFlagTable = CString::FromUTF8(kPrintBenchTable);
    doc.m_strFlagKeyField = CString::FromUTF8(kPrintBenchKey);
    doc.m_strFlagField = CString::FromUTF8(kPrintBenchMarkColumn);
    doc.m_strFlagTimeField = CString::FromUTF8(kPrintBenchTimeColumn);
    doc.m_strFlagKeyType.clear();
    doc.m_nFlagValue = 1;
    doc.m_flagTable.m_strName = doc.m_strFlagTable;
    doc.m_flagTable.m_pConnection = doc.m_dbInfo.GetConnectionPrt();
    return doc.m_flagTable.Open(TRUE);
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool mark = argc == 4 && std::strcmp(argv[3], "--mark") == 0;
    if (argc != 3 && !mark) {
        std::fprintf(stderr, "usage: %s DOCUMENT PDF [--mark]\n", argv[0]);
        return 2;
    }
    std::setlocale(LC_ALL, "");
    wxInitializer wx;
    CScratchFolder settings;
    if (!wx.IsOk() || !settings.IsOk())
        return 2;
    const CString folder = CString::FromUTF8(settings.Path());
    SetProfileStore(std::make_unique<CProfileStore>(folder, kRegistryKey, "Vellino"));
    SetSecretStore(std::make_unique<CFileSecretStore>(folder + "/secrets"));
    CScriptedPromptService prompts;
    auto manager = std::make_unique<wxDocManager>();
    auto doc = std::make_unique<CVellinoDoc>();
    if (!doc->ReadDocumentFile(CString::FromUTF8(argv[1]))) {
        std::fprintf(stderr, "%s: %s does not open\n", argv[0], argv[1]);
        return 1;
    }
    CInputList inputs;
    auto sources = std::make_unique<CRecordSources>(*doc, inputs);
    auto commands = std::make_unique<CRecordCommands>(*doc, *sources, inputs);
    sources->BuildSources();
    commands->BuildBoundFieldInputs(nullptr);
    commands->BuildFieldInputs(nullptr);
    sources->OpenDataSources();
    if (mark && !UseBoundTableForMarks(*doc)) {
        std::fprintf(stderr, "%s: the bound table takes no print mark\n", argv[0]);
        return 1;
    }

    SPrintSettings batch;
    batch.m_bBatch = 1;
    CPrintJob job(*doc, sources.get(), batch, mark);
    const int cards = job.GetPageCount();
    const auto start = std::chrono::steady_clock::now();
    const PdfPrintResult result = job.PrintToPdf(CString::FromUTF8(argv[2]));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (result != PdfPrintResult::Printed) {
        std::fprintf(stderr, "%s: the batch did not print\n", argv[0]);
        return 1;
    }
    const auto bytes = std::filesystem::file_size(argv[2]);
    std::printf("cards %d  mark %s  %.1f s  %.1f cards/s  peak %.0f MB  %.1f KB of PDF a card\n",
                cards, mark ? "on" : "off", seconds, cards / seconds, PeakResidentMegabytes(),
                bytes / 1024.0 / cards);
    for (const CString& message : prompts.Messages())
        std::fprintf(stderr, "%s: the program showed: %s\n", argv[0],
                     message.utf8_string().c_str());
    sources->CloseAllRecordsets();
    commands.reset();
    sources.reset();
    doc.reset();
    SetProfileStore(nullptr);
    return 0;
}
