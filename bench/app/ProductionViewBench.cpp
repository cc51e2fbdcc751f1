// Card production in the real program on the display (run under xvfb-run): one step to
// the next record of the sample with the repaint of its front, photo included, in the
// production page's window; and on the table of 100 000 persons (bench/data), entering
// production and moving to the last record, with the memory that takes above production
// of an empty card.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/production/CreateCardView.h"
#include "app/res/Resource.h"
#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/ChildFrame.h"
#include "bench/ResidentMemory.h"
#include "bench/data/PersonsDatabase.h"
#include "objects/DynamicText.h"

namespace fs = std::filesystem;

namespace {

void Settle() {
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

void Send(wxEvtHandler& target, int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    target.ProcessEvent(command);
}

// The program started once, with a private profile, on an empty new card.
struct BenchProgram {
    BenchProgram() {
        char pattern[] = "/tmp/vellino-bench-XXXXXX";
        folder = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        for (const char* name : {"StaffCard.qelmap", "StaffCard.db"})
            fs::copy_file(fs::path(VELLINO_SAMPLES_DIR) / name, fs::path(folder) / name);
        argv = {args[0].data(), nullptr};
        app = new CVellinoApp;
        wxApp::SetInstance(app);
        started = wxEntryStart(argc, argv.data()) && app->CallOnInit();
        Settle();
    }
    ~BenchProgram() {
        if (started) {
            for (wxObject* doc : app->GetDocManager()->GetDocuments())
                static_cast<wxDocument*>(doc)->Modify(false);
            app->OnExit();
        }
        wxEntryCleanup();
        fs::remove_all(folder);
    }

    CVellinoDoc* Open(const std::string& path) {
        return wxDynamicCast(app->GetDocManager()->CreateDocument(path, wxDOC_SILENT), CVellinoDoc);
    }
    CVellinoDoc* NewDocument() {
        return wxDynamicCast(app->GetDocManager()->CreateDocument("", wxDOC_NEW), CVellinoDoc);
    }
    static CCreateCardView* EnterProduction(CVellinoDoc& doc) {
        Send(doc, ID_CARD_PRODUCTION);
        return doc.m_pProductionFrame
                   ? dynamic_cast<CCreateCardView*>(doc.m_pProductionFrame->GetView())
                   : nullptr;
    }
    static void ReturnToDesign(CVellinoDoc& doc) {
        Send(doc, ID_RETURN_TO_DESIGN);
        Settle();  // the production page goes after the command
    }

    std::string folder;
    std::vector<std::string> args{"Vellino"};
    std::vector<char*> argv;
    int argc = 1;
    CVellinoApp* app = nullptr;
    bool started = false;
};

BenchProgram& Program() {
    static BenchProgram program;
    return program;
}

// The step repaints what the program invalidates for it (the bound objects' areas); the
// whole-window cases refresh the client area as a scroll or an uncovered window does.
enum StepParts { kMoveAndRepaint, kMoveAndRepaintAll, kMoveOnly, kRepaintAllOnly };

void BM_NextRecordAndRepaintInTheWindow(benchmark::State& state) {
    BenchProgram& p = Program();
    CVellinoDoc* doc = p.started ? p.Open(p.folder + "/StaffCard.qelmap") : nullptr;
    CCreateCardView* view = doc ? BenchProgram::EnterProduction(*doc) : nullptr;
    if (!view || view->GetMaxRecordCount() < 2) {
        state.SkipWithError("no production of the sample");
        return;
    }
    Settle();
    wxWindow* canvas = view->GetCanvas();
    long paints = 0;
    const auto count = [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    canvas->Bind(wxEVT_PAINT, count);
    const StepParts parts = static_cast<StepParts>(state.range(0));
    const bool move = parts != kRepaintAllOnly;
    const bool all = parts == kMoveAndRepaintAll || parts == kRepaintAllOnly;
    for (auto _ : state) {
        if (move) {
            const bool last = view->GetCurrentRecordIndex() + 1 >= view->GetMaxRecordCount();
            Send(*view, last ? ID_RECORD_FIRST : ID_RECORD_NEXT);
        }
        if (all)
            canvas->Refresh(false);
        if (parts != kMoveOnly)
            canvas->Update();
    }
    canvas->Unbind(wxEVT_PAINT, count);
    const wxSize client = canvas->GetClientSize();
    state.counters["paints_per_step"] =
        static_cast<double>(paints) / static_cast<double>(state.iterations());
    state.counters["client_w"] = client.x;
    state.counters["client_h"] = client.y;
    BenchProgram::ReturnToDesign(*doc);
}
// Arguments: the step as the program repaints it, the step with the whole window
// repainted, then the move and the whole repaint alone to tell their costs apart.
BENCHMARK(BM_NextRecordAndRepaintInTheWindow)
    ->Arg(kMoveAndRepaint)
    ->Arg(kMoveAndRepaintAll)
    ->Arg(kMoveOnly)
    ->Arg(kRepaintAllOnly)
    ->Unit(benchmark::kMillisecond);

// A card bound to the persons table, showing its text columns.
CVellinoDoc* PersonsCard(BenchProgram& p) {
    EnsurePersonsDatabase();
    CVellinoDoc* doc = p.NewDocument();
    const CString connect = CString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                            CString::FromUTF8(PersonsDatabasePath());
    if (!doc || !doc->m_dbInfo.ConnecDB(connect))
        return nullptr;
    doc->m_strConnect = connect;
    doc->m_boundTable.m_strName = "Persons";
    doc->m_boundTable.m_pConnection = doc->m_dbInfo.GetConnectionPrt();
    if (!doc->m_boundTable.Open(TRUE))
        return nullptr;
    int top = 50;
    for (const char* column : {"Name", "Code", "Age", "Born", "City", "Phone"}) {
        auto* text = static_cast<CDynamicText*>(
            doc->CreateCardObject(CardObjectDynamicText, nullptr, nullptr));
        text->m_strFieldName = column;
        text->SetRect(CRect(50, top, 450, top + 50), 1);
        top += 60;
    }
    return doc;
}

void BM_EnterProductionAndMoveToTheLastOf100000(benchmark::State& state) {
    BenchProgram& p = Program();
    CVellinoDoc* empty = p.started ? p.NewDocument() : nullptr;
    if (!empty || !BenchProgram::EnterProduction(*empty)) {
        state.SkipWithError("no production of an empty card");
        return;
    }
    Settle();
    const long emptyCard = ResidentKilobytes();
    BenchProgram::ReturnToDesign(*empty);
    CVellinoDoc* doc = PersonsCard(p);
    if (!doc) {
        state.SkipWithError("the persons table did not open");
        return;
    }
    Settle();
    const long boundCard = ResidentKilobytes();
    long grown = 0;
    int shown = -1;
    for (auto _ : state) {
        CCreateCardView* view = BenchProgram::EnterProduction(*doc);
        if (!view) {
            state.SkipWithError("no production of the persons table");
            return;
        }
        Send(*view, ID_RECORD_LAST);
        state.PauseTiming();
        shown = view->GetCurrentRecordIndex();
        grown = std::max(grown, ResidentKilobytes() - emptyCard);
        BenchProgram::ReturnToDesign(*doc);
        state.ResumeTiming();
    }
    state.counters["last_record"] = shown + 1;
    state.counters["memory_MB_above_empty_card"] = static_cast<double>(grown) / 1024.0;
    // Of that, what the bound card takes in design, before production starts.
    state.counters["memory_MB_bound_card"] = static_cast<double>(boundCard - emptyCard) / 1024.0;
}
BENCHMARK(BM_EnterProductionAndMoveToTheLastOf100000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
