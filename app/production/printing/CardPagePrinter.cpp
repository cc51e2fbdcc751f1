#include "app/production/printing/CardPagePrinter.h"

#include "app/production/RecordSources.h"
#include "app/production/printing/LaminationSheet.h"
#include "app/production/printing/PrintMark.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/BaseObject.h"
#include "platform/data/ComError.h"
#include "platform/data/Recordset.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/Rgn.h"

namespace {

bool Holds(const SDataBase& source, const CBaseObject* object) {
    for (const void* item : source.m_arrObjects) {
        if (item == object)
            return true;
    }
    return false;
}

// The record a source's list gives for a record index; the index itself past the list.
int ListEntry(const SDataBase* source, int record) {
    if (!source || record < 0 || record >= source->m_arrPositions.GetSize())
        return record;
    return static_cast<int>(source->m_arrPositions[record]);
}

}  // namespace

void LoadCurrentRecords(CRecordSources& sources) {
    for (int s = 0; s < sources.GetSize(); ++s) {
        const SDataBase& source = *sources.GetAt(s);
        if (!source.HasCurrentRecord())
            continue;
        try {
            sources.MoveToCurrent(s);
        } catch (const _com_error&) {
            continue;
        }
        sources.LoadRecord(s, source.m_nCurrentIndex, FALSE, TRUE);
    }
}

int GetCurrentIndexOfObject(const CRecordSources* sources, const CBaseObject* object) {
    if (!sources)
        return 0;
    for (int s = 0; s < sources->GetSize(); ++s) {
        if (Holds(*sources->GetAt(s), object))
            return sources->GetAt(s)->m_nCurrentIndex;
    }
    return 0;
}

CCardPagePrinter::CCardPagePrinter(CVellinoDoc& doc, CRecordSources* sources,
                                   const SPrintSettings& settings, BOOL writeMarks)
    : m_doc(doc), m_pSources(sources), m_settings(settings), m_bWriteMarks(writeMarks) {}

int CCardPagePrinter::CardsOnPage() const {
    return m_settings.m_bLamination ? CLaminationSheet::GetCardsPerSheet(m_doc.m_strStandard) : 1;
}

// The card index the page's cards count from; with both sides a front and its back share
// it, so the page's index is halved by CardIndex.
int CCardPagePrinter::FirstCard(int page) const {
    if (!m_settings.m_bLamination || !m_settings.m_bBatch)
        return page - 1;
    const int n = CardsOnPage();
    int base = (page - 1) * n;
    if (m_settings.m_nPrintSide == PrintSideBoth && page % 2 == 0)
        base -= n;
    return base;
}

int CCardPagePrinter::CardIndexOfSlot(int page, int slot) const {
    const int base = FirstCard(page);
    int offset = slot;
    if (m_settings.m_bLamination) {
        const CLaminationSheet sheet(m_doc.m_strStandard, m_doc.m_byOrientation, m_doc.m_rcCard);
        offset = sheet.GetSlotOffset(slot, !IsFrontPage(m_settings, page));
    }
    return (m_settings.m_nPrintSide == PrintSideBoth ? base / 2 : base) + offset;
}

// A source without records stands on no record (-1) and so never reaches a card.
BOOL CCardPagePrinter::Reaches(int s, int k) const {
    const SDataBase& source = *m_pSources->GetAt(s);
    if (source.m_nRecordCount <= 0 || source.m_nCurrentIndex < 0)
        return FALSE;
    const int r = source.m_nCurrentIndex + k;
    return r >= 0 && r < source.m_nRecordCount;
}

BOOL CCardPagePrinter::LoadCard(int k) {
    if (!m_pSources || m_pSources->GetSize() == 0)
        return TRUE;
    BOOL bound = FALSE;
    for (int s = 0; s < m_pSources->GetSize(); ++s) {
        SDataBase& source = *m_pSources->GetAt(s);
        if (m_settings.m_bBatch && source.m_nRecordCount > 0)
            source.m_nCurrentIndex = 0;
        if (!Reaches(s, k))
            continue;
        const int q = ListEntry(&source, source.m_nCurrentIndex + k);
        try {
            source.m_pRecordset->MoveFirst();
            source.m_pRecordset->Move(q);
        } catch (const _com_error&) {
            continue;
        }
        m_pSources->LoadRecord(s, q, FALSE, TRUE);
        if (s == 0)
            bound = TRUE;
    }
    return bound;
}

int CCardPagePrinter::SourceOf(const CBaseObject* object) const {
    if (!m_pSources)
        return -1;
    for (int s = 0; s < m_pSources->GetSize(); ++s) {
        if (Holds(*m_pSources->GetAt(s), object))
            return s;
    }
    return -1;
}

// The background, the card's objects from item 3 on (the rulers left out) and the stripe
// last when it belongs to this side. Objects of a source that does not reach the card stay
// off it: they would show another card's record. A laminated sheet carries no stripe.
void CCardPagePrinter::BuildPrintList(BOOL front, int k, CArrayOf<SPrintItem>& list) const {
    const CPtrArray& side = front ? *m_doc.GetFrontObjects() : *m_doc.GetBackObjects();
    for (int i = 0; i < side.GetSize(); ++i) {
        if (i > 0 && i < kFixedItemCount)
            continue;
        auto* object = static_cast<CBaseObject*>(side.GetAt(i));
        const int s = SourceOf(object);
        if (s >= 0 && !Reaches(s, k))
            continue;
        list.Add({object, GetCurrentIndexOfObject(m_pSources, object) + k});
    }
    const BYTE stripeSide = front ? MagnetSideFront : MagnetSideBack;
    if (m_settings.m_bLamination || m_doc.m_magnet.m_bySide != stripeSide)
        return;
    const bool hasSource = m_pSources && m_pSources->GetSize() > 0;
    list.Add({&m_doc.m_magnet, (hasSource ? m_pSources->GetAt(0)->m_nCurrentIndex : 0) + k});
}

int CCardPagePrinter::PrintRecord(const SPrintItem& item) const {
    if (!m_pSources || m_pSources->GetSize() == 0)
        return item.record;
    const int s = SourceOf(item.object);
    return ListEntry(m_pSources->GetAt(s >= 0 ? s : 0), item.record);
}

void CCardPagePrinter::PrintItems(CDC* dc, CPrintInfo* info,
                                  const CArrayOf<SPrintItem>& list) const {
    for (const SPrintItem& item : list) {
        CBaseObject* object = item.object;
        object->SetDrawMode(DrawModeProduction);
        if (object->m_byType != CardObjectStaticImage)
            object->SetCurPrintField(PrintRecord(item));
        object->SetRevertPrint(0);
        object->OnPrint(dc, info);
    }
}

BOOL CCardPagePrinter::PrintPage(CDC* dc, CPrintInfo* info) {
    const int page = static_cast<int>(info->m_nCurPage);
    const BOOL frontPage = IsFrontPage(m_settings, page);
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_ANISOTROPIC);
    if (!m_settings.m_bLamination) {
        dc->SetWindowExt(m_doc.m_rcCard.Width(), m_doc.m_rcCard.Height());
        dc->SetViewportExt(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    }
    const CLaminationSheet sheet(m_doc.m_strStandard, m_doc.m_byOrientation, m_doc.m_rcCard);
    CRgn clip;
    BOOL completed = TRUE;
    for (int slot = 0; slot < CardsOnPage() && completed; ++slot) {
        const int k = CardIndexOfSlot(page, slot);
        const BOOL found = LoadCard(k);
        if (m_settings.m_bLamination)
            sheet.LayoutSheet(dc, slot, m_settings.m_bPositioningLines, m_settings.m_bCuttingLines,
                              clip);
        if (!found)
            continue;
        CArrayOf<SPrintItem> list;
        BuildPrintList(frontPage, k, list);
        PrintItems(dc, info, list);
        if (page % 2 == 1 && !m_doc.m_icCard.EndPrint(dc, info)) {
            info->m_bContinuePrinting = FALSE;
            completed = FALSE;
        }
    }
    // The mark follows a card that printed whole, on its bound record only.
    const bool marks = m_bWriteMarks && !info->m_bPreview && !m_settings.m_bLamination;
    if (completed && marks && m_pSources && m_pSources->GetSize() > 0 &&
        Reaches(0, CardIndexOfSlot(page, 0)))
        WritePrintMark(m_doc, *m_pSources->GetAt(0));
    dc->SelectClipRgn(nullptr);
    clip.DeleteObject();
    dc->RestoreDC(saved);
    PutSourcesBack();
    return completed;
}

// In a batch every source is back on its first record, else on its current one. Loading
// those records again waits for the end of the run: every card loads its own records, so
// a reload after each page would only be undone by the next.
void CCardPagePrinter::PutSourcesBack() {
    if (!m_pSources || !m_settings.m_bBatch)
        return;
    for (int s = 0; s < m_pSources->GetSize(); ++s) {
        SDataBase& source = *m_pSources->GetAt(s);
        if (source.m_nRecordCount > 0)
            source.m_nCurrentIndex = 0;
    }
}
