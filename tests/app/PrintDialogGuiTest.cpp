// The operator's real print on a copy of the sample: F9 into production, record 7, fronts
// only, a click on "打印当前", GTK's print dialog offers the tests' CUPS card printer, a click
// on its Print button, and the queue writes that record's card (read back by poppler and
// zxing-cpp).

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/timer.h>

#include <algorithm>
#include <filesystem>

#include "app/production/CreateCardView.h"
#include "app/res/Resource.h"
#include "app/workspace/frame/MainFrame.h"
#include "tests/app/ProgramFixture.h"
#include "tests/app/RibbonButtons.h"
#include "tests/support/CupsQueue.h"
#include "tests/support/PdfReading.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRecord = 7;

GtkPrintUnixDialog* ShownPrintDialog() {
    GList* windows = gtk_window_list_toplevels();
    GtkPrintUnixDialog* found = nullptr;
    for (GList* w = windows; w && !found; w = w->next) {
        if (GTK_IS_PRINT_UNIX_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            found = GTK_PRINT_UNIX_DIALOG(w->data);
    }
    g_list_free(windows);
    return found;
}

// Works the dialog from inside its own event loop, as the operator would: once it shows a
// printer, keeps a screenshot and clicks Print when that printer is the card printer, or
// cancels it when none comes within the time.
class CPrintDialogOperator : public wxTimer {
public:
    explicit CPrintDialogOperator(std::string printer) : m_printer(std::move(printer)) {
        Start(100);
    }

    void Notify() override {
        GtkPrintUnixDialog* dialog = ShownPrintDialog();
        if (!dialog)
            return;
        GtkPrinter* selected = gtk_print_unix_dialog_get_selected_printer(dialog);
        GtkWidget* print = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        if (++m_ticks > 300) {
            Stop();
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            return;
        }
        if (!selected || !print || !gtk_widget_is_sensitive(print))
            return;
        // A few rounds of the dialog's loop draw what it now shows before the screenshot.
        if (++m_readyTicks < 5)
            return;
        Stop();
        m_selected = gtk_printer_get_name(selected);
        const fs::path folder(VELLINO_ARTEFACT_DIR);
        fs::create_directories(folder);
        RunCommand("xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >'" +
                   (folder / "print-dialog.png").string() + "' 2>/dev/null");
        if (m_selected != m_printer) {
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            return;
        }
        GtkAllocation button;
        gtk_widget_get_allocation(print, &button);
        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(print), &x, &y);
        RunCommand("xdotool mousemove " + std::to_string(x + button.x + button.width / 2) + " " +
                   std::to_string(y + button.y + button.height / 2) + " click 1");
        m_clicked = true;
    }

    std::string m_printer;
    std::string m_selected;
    bool m_clicked = false;
    int m_ticks = 0;
    int m_readyTicks = 0;
};

class PrintDialogGuiTest : public CProgramFixture {};

TEST_F(PrintDialogGuiTest, TheCurrentCardGoesThroughThePrintDialogToTheCardPrinter) {
    std::string why;
    const std::optional<CupsTestQueue> queue = FindCupsTestQueue(why);
    if (!queue)
        GTEST_SKIP() << why;
    CCreateCardView* view = StartOnSampleInProduction();
    ASSERT_NE(view, nullptr) << "F9 did not enter production";
    for (int i = 1; i < kRecord; ++i)
        Send(ID_RECORD_NEXT);
    ASSERT_EQ(view->GetCurrentRecordIndex(), kRecord - 1);
    Send(ID_PRINT_FRONT_ONLY);

    const std::vector<std::string> before = FolderEntries(queue->output);
    wxRibbonButtonBar* bar =
        FindRibbonButtonBar(m_app->GetMainFrame()->GetRibbonBar(), ID_PRINT_CURRENT);
    ASSERT_TRUE(bar && bar->IsShownOnScreen());
    CPrintDialogOperator dialogOperator(queue->name);
    ClickAt(RibbonButtonCentre(bar, ID_PRINT_CURRENT));
    ASSERT_EQ(dialogOperator.m_selected, queue->name) << "the dialog did not offer the printer";
    ASSERT_TRUE(dialogOperator.m_clicked);

    std::string job;
    for (int i = 0; i < 600 && job.empty(); ++i) {
        job = NewJobFile(*queue, before);
        Settle(5);
    }
    ASSERT_FALSE(job.empty()) << "no job came out in " << queue->output;
    const std::vector<PdfPageSize> pages = PdfPageSizes(job);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(std::max(pages[0].widthMm, pages[0].heightMm), 85.6, 0.1);
    EXPECT_NEAR(std::min(pages[0].widthMm, pages[0].heightMm), 54, 0.1);
    const std::string number =
        Sqlite("SELECT 编号 FROM 员工 ORDER BY ID LIMIT 1 OFFSET " + std::to_string(kRecord - 1));
    CTempFolder renders;
    const std::vector<std::string> codes = ReadCode128OnPages(job, renders.Path(), 300);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0] + "\n", number) << "the card of record " << kRecord;
}

}  // namespace
