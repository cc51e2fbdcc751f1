#pragma once
// The framework's print protocol over the production view: wxPrinter and wxPrintPreview
// ask this printout for the pages, and each page is drawn by the view's page code through
// our CDC on the printout's wxDC. The preview may draw a page several times and in any
// order; the page code leaves nothing behind that would change a page drawn again.

#include <wx/print.h>

#include "platform/gdi/PrintInfo.h"

class CCreateCardView;

class CCardPrintout : public wxPrintout {
public:
    // printerRun: the print data of the wxPrinter that prints this printout, whose run
    // then prints on the card's exact paper.
    CCardPrintout(CCreateCardView& view, BOOL preview, const wxPrintData* printerRun = nullptr);

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* selectionFrom, int* selectionTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void OnEndPrinting() override;

private:
    CCreateCardView& m_view;
    CPrintInfo m_info;
    const wxPrintData* m_pPrinterRun;
};

// The preview of a production view: its print button starts the view's own print command,
// and closing it ends the run.
class CCardPrintPreview : public wxPrintPreview {
public:
    CCardPrintPreview(CCreateCardView& view, wxPrintData* data);
    bool Print(bool interactive) override;

private:
    CCreateCardView& m_view;
};

// The preview's frame; closing it ends the preview run of the view.
class CCardPreviewFrame : public wxPreviewFrame {
public:
    CCardPreviewFrame(CCardPrintPreview* preview, wxWindow* parent, CCreateCardView& view);

private:
    void OnCloseWindow(wxCloseEvent& event);

    CCreateCardView& m_view;
};
