#pragma once
// One page of a print run of card production: one card, or a laminated sheet of cards.
// Moves the record sources onto each card's record, prints the card side's objects, ends
// the chip's card, writes the print mark and puts the sources back on their current
// records; the objects, the inputs and the record sets keep the page's records until the
// run's owner loads the current ones again (LoadCurrentRecords). It draws through any CDC (printer,
// preview, PDF file, a recording in tests), and a page printed twice comes out the same.

#include "app/production/printing/PrintSettings.h"
#include "platform/core/Arrays.h"
#include "platform/core/WinTypes.h"

class CBaseObject;
class CDC;
class CPrintInfo;
class CRecordSources;
class CVellinoDoc;

// Every source that stands on a record moves its record set there and loads it again.
void LoadCurrentRecords(CRecordSources& sources);

// The current record index of the first source whose objects hold the object; 0 when none.
int GetCurrentIndexOfObject(const CRecordSources* sources, const CBaseObject* object);

class CCardPagePrinter {
public:
    // sources: null when production has none. writeMarks: the print-mark switch is on and
    // no preview is open.
    CCardPagePrinter(CVellinoDoc& doc, CRecordSources* sources, const SPrintSettings& settings,
                     BOOL writeMarks);

    // Prints page info->m_nCurPage; clears info->m_bContinuePrinting and returns FALSE when
    // the chip's end step stops the run.
    BOOL PrintPage(CDC* dc, CPrintInfo* info);
    // The card index that slot s of page p (from 1) carries, counted from the sources'
    // current records (from the first record in a batch).
    int CardIndexOfSlot(int page, int slot) const;
    int CardsOnPage() const;

private:
    struct SPrintItem {
        CBaseObject* object;
        int record;  // the index into its source's records
    };

    int FirstCard(int page) const;
    // Every source that reaches card k stands on and loads its record; TRUE when the bound
    // table does, or when there is no source at all.
    BOOL LoadCard(int k);
    BOOL Reaches(int source, int k) const;
    int SourceOf(const CBaseObject* object) const;
    void BuildPrintList(BOOL front, int k, CArrayOf<SPrintItem>& list) const;
    void PrintItems(CDC* dc, CPrintInfo* info, const CArrayOf<SPrintItem>& list) const;
    int PrintRecord(const SPrintItem& item) const;
    void PutSourcesBack();

    CVellinoDoc& m_doc;
    CRecordSources* m_pSources;
    SPrintSettings m_settings;
    BOOL m_bWriteMarks;
};
