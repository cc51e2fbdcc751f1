#pragma once
// The paper of a run on GTK's printer, to the tenth of a millimetre: wx hands GTK its paper
// in whole millimetres, which would print an 85.6 mm card on 85 mm.

class wxPrintData;
class wxPrintout;

// Called when the run of a wxPrinter begins (OnPreparePrinting), with the printer's print
// data: every page comes out on paper of this size, in millimetres as the page lies, and
// the printout measures its pages by it. Does nothing outside such a run.
void PrintOnExactPaper(wxPrintout& printout, const wxPrintData& run, double widthMm,
                       double heightMm);
