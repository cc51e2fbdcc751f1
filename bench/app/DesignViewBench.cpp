// The design view's paint of the sample's front in a 1600 x 1000 client area at zoom 100
// and 200 (card drawn into the client-sized buffer and copied to the window's context),
// and one step of a move drag: the buffer copied again with the drag frame over it.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <wx/docview.h>
#include <wx/init.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/designview/DesignPainter.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/ObjectView.h"
#include "platform/devices/FileSecretStore.h"
#include "platform/devices/SecretStore.h"
#include "platform/gdi/ImageDC.h"
#include "platform/ui/ProfileStore.h"

namespace {

// Takes the place of a window: a fixed client area, scrolled to the origin, over a total size of
// 1912 x 1180 that is larger in both directions.
class CClientArea : public IObjectView {
public:
    CRect GetClientRect() const override { return CRect(0, 0, 1600, 1000); }
    CSize GetTotalSize() const override { return CSize(1712 + 200, 1180); }
    CPoint GetScrollPosition() const override { return CPoint(); }
};

struct BenchSample {
    BenchSample() {
        // mkdtemp writes the final name over the six X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/vellino-bench-XXXXXX";
        folder = mkdtemp(pattern);
        // Both stores get paths in the temporary folder and are installed before the document is
        // created.
        SetProfileStore(
            std::make_unique<CProfileStore>(CString::FromUTF8(folder), kRegistryKey, "Vellino"));
        SetSecretStore(std::make_unique<CFileSecretStore>(CString::FromUTF8(folder + "/s")));
        // The benchmark works on copies side by side in the folder; a missing sample makes
        // copy_file throw.
        for (const char* name : {"StaffCard.qelmap", "StaffCard.db"})
            std::filesystem::copy_file(std::filesystem::path(VELLINO_SAMPLES_DIR) / name,
                                       std::filesystem::path(folder) / name);
        manager = std::make_unique<wxDocManager>();
        doc = std::make_unique<CVellinoDoc>();
        doc->ReadDocumentFile(CString::FromUTF8(folder + "/StaffCard.qelmap"));
    }
    ~BenchSample() {
        // The document is destroyed before the folder it was read from is deleted. The manager
        // goes later, with the other members.
        doc.reset();
        std::filesystem::remove_all(folder);
    }

    // Declared first, so that wx is started before the other members are made and shut down after
    // they are gone.
    wxInitializer wx;
    std::string folder;
    std::unique_ptr<wxDocManager> manager;
    std::unique_ptr<CVellinoDoc> doc;
    CClientArea view;
    CImageDC buffer{1600, 1000};
    CImageDC window{1600, 1000};
};

BenchSample& Sample() {
    // Built on the first call and then shared, so loading the sample stays outside the timed
    // loops.
    static BenchSample sample;
    return sample;
}

void BM_FullRepaint(benchmark::State& state) {
    BenchSample& s = Sample();
    // The zoom stays in the shared document, so each benchmark sets its own instead of relying on
    // the run order.
    s.doc->SetScaleRate(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PaintDesignCard(&s.buffer, s.doc.get(), &s.view, DesignPaintState{});
        s.window.BitBlt(0, 0, 1600, 1000, &s.buffer, 0, 0, SRCCOPY);
    }
}
BENCHMARK(BM_FullRepaint)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_MoveStepOverlay(benchmark::State& state) {
    BenchSample& s = Sample();
    s.doc->SetScaleRate(100);
    // The card is painted once, untimed; a drag step only reuses the buffer.
    PaintDesignCard(&s.buffer, s.doc.get(), &s.view, DesignPaintState{});
    int step = 0;
    for (auto _ : state) {
        ++step;
        // Copying the buffer first wipes the frame of the previous step.
        s.window.BitBlt(0, 0, 1600, 1000, &s.buffer, 0, 0, SRCCOPY);
        // The frame moves 0 to 49 pixels to the right and then starts over: step 1 spans 901 to
        // 1071, step 50 is back at 900 to 1070.
        DrawFeedbackFrames(&s.window, {CRect(900 + step % 50, 500, 1070 + step % 50, 670)});
    }
}
BENCHMARK(BM_MoveStepOverlay)->Unit(benchmark::kMillisecond);

}  // namespace
