/*
 * Makes a running GTK print job use a custom paper size given in fractions of a millimetre. One
 * part answers GTK's request for the setup of a page; the other tells the wx printout the matching
 * page size, so that layout and paper agree.
 */
#include "platform/gdi/PrinterPaper.h"

#include <gtk/gtk.h>
#include <wx/gtk/print.h>
#include <wx/prntbase.h>

#include <cmath>

namespace {

constexpr double kMmPerInch = 25.4;

void OnRequestPageSetup(GtkPrintOperation*, GtkPrintContext*, gint, GtkPageSetup* setup,
                        gpointer paper) {
    // The setup takes a copy, so the same paper serves page after page.
    gtk_page_setup_set_paper_size(setup, static_cast<GtkPaperSize*>(paper));
}

void FreePaper(gpointer paper, GClosure*) {
    gtk_paper_size_free(static_cast<GtkPaperSize*>(paper));
}

}  // namespace

void PrintOnExactPaper(wxPrintout& printout, const wxPrintData& run, double widthMm,
                       double heightMm) {
    // The printer's run shares its native data with every copy of its print data.
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(run.GetNativeData());
    GtkPrintOperation* job = native ? native->GetPrintJob() : nullptr;
    if (!job || !native->GetPrintContext() || printout.IsPreview())
        return;
    // GTK's paper stands upright and its orientation turns it.
    GtkPageSetup* setup = gtk_print_context_get_page_setup(native->GetPrintContext());
    const GtkPageOrientation turn = gtk_page_setup_get_orientation(setup);
    const bool turned =
        turn == GTK_PAGE_ORIENTATION_LANDSCAPE || turn == GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE;
    // An 85.6 by 54 mm page in landscape is therefore described as paper 54 wide and 85.6 high.
    GtkPaperSize* paper =
        gtk_paper_size_new_custom("vellino-card", "Card", turned ? heightMm : widthMm,
                                  turned ? widthMm : heightMm, GTK_UNIT_MM);
    // The signal connection owns the paper from here on, and FreePaper releases it when the
    // handler goes away.
    g_signal_connect_data(job, "request-page-setup", G_CALLBACK(OnRequestPageSetup), paper,
                          FreePaper, GConnectFlags(0));
    int dpiX = 0, dpiY = 0;
    printout.GetPPIPrinter(&dpiX, &dpiY);
    // At 300 dpi, 85.6 mm gives 1011 pixels. The size in millimetres below takes whole numbers, so
    // there it becomes 86.
    const int w = static_cast<int>(std::lround(widthMm / kMmPerInch * dpiX));
    const int h = static_cast<int>(std::lround(heightMm / kMmPerInch * dpiY));
    printout.SetPageSizePixels(w, h);
    printout.SetPaperRectPixels(wxRect(0, 0, w, h));
    printout.SetPageSizeMM(static_cast<int>(std::lround(widthMm)),
                           static_cast<int>(std::lround(heightMm)));
}
