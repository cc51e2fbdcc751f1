// Card production of the sample: one step to the next record (the record loaded from
// every source, the photo included) and the repaint of the front in a 1600 x 1000 client
// area (card drawn into the client-sized buffer and copied to the window's context).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <wx/docview.h>
#include <wx/init.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/production/InputList.h"
#include "app/production/ProductionPainter.h"
#include "app/production/RecordCommands.h"
#include "app/production/RecordSources.h"
#include "app/res/Resource.h"
#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/ObjectView.h"
#include "platform/devices/FileSecretStore.h"
#include "platform/devices/SecretStore.h"
#include "platform/gdi/ImageDC.h"
#include "platform/ui/ProfileStore.h"

namespace {

class CClientArea : public IObjectView {
public:
    CRect GetClientRect() const override { return CRect(0, 0, 1600, 1000); }
    CSize GetTotalSize() const override { return CSize(1712 + 200, 1180); }
    CPoint GetScrollPosition() const override { return CPoint(); }
};

struct BenchProduction {
    BenchProduction() {
        char pattern[] = "/tmp/vellino-bench-XXXXXX";
        folder = mkdtemp(pattern);
        SetProfileStore(
            std::make_unique<CProfileStore>(CString::FromUTF8(folder), kRegistryKey, "Vellino"));
        SetSecretStore(std::make_unique<CFileSecretStore>(CString::FromUTF8(folder + "/s")));
        for (const char* name : {"StaffCard.qelmap", "StaffCard.db"})
            std::filesystem::copy_file(std::filesystem::path(VELLINO_SAMPLES_DIR) / name,
                                       std::filesystem::path(folder) / name);
        manager = std::make_unique<wxDocManager>();
        doc = std::make_unique<CVellinoDoc>();
        doc->ReadDocumentFile(CString::FromUTF8(folder + "/StaffCard.qelmap"));
        sources = std::make_unique<CRecordSources>(*doc, inputs);
        commands = std::make_unique<CRecordCommands>(*doc, *sources, inputs);
        sources->BuildSources();
        commands->BuildBoundFieldInputs(nullptr);
        commands->BuildFieldInputs(nullptr);
        sources->OpenDataSources();
    }
    ~BenchProduction() {
        sources->CloseAllRecordsets();
        commands.reset();
        sources.reset();
        doc.reset();
        std::filesystem::remove_all(folder);
    }

    wxInitializer wx;
    std::string folder;
    std::unique_ptr<wxDocManager> manager;
    std::unique_ptr<CVellinoDoc> doc;
    CInputList inputs;
    std::unique_ptr<CRecordSources> sources;
    std::unique_ptr<CRecordCommands> commands;
    CClientArea view;
    CImageDC buffer{1600, 1000};
    CImageDC window{1600, 1000};
};

void BM_NextRecordAndRepaint(benchmark::State& state) {
    BenchProduction s;
    if (s.sources->GetMaxRecordCount() < 2) {
        state.SkipWithError("the sample has no records");
        return;
    }
    for (auto _ : state) {
        s.sources->OnMoveRecord(s.sources->CanMoveNext() ? ID_RECORD_NEXT : ID_RECORD_FIRST);
        PaintProductionCard(&s.buffer, s.doc.get(), &s.view, ProductionPaintState{});
        s.window.BitBlt(0, 0, 1600, 1000, &s.buffer, 0, 0, SRCCOPY);
    }
}
BENCHMARK(BM_NextRecordAndRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
