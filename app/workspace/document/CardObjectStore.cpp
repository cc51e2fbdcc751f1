/*
 * Holds the objects of both card sides and the edits made to them: creation, stacking order,
 * alignment, copy, paste, delete and drawing. List order is drawing order, with the background and
 * two rulers in front and no-print areas at the end, and other code finds the fixed items by
 * index. The side lists and m_deleted own their objects, while m_selection and m_copied hold plain
 * pointers to them. Deleted objects therefore stay alive until FreeDeleted, and m_nFocused, an
 * index into the current side, must follow insertions and removals.
 */
#include "app/workspace/document/CardObjectStore.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/workspace/document/VellinoDoc.h"
#include "objects/AutoNum.h"
#include "objects/BackGround.h"
#include "objects/DynamicBarCode.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "objects/NoPrintArea.h"
#include "objects/Ruler.h"
#include "objects/SimpleObj.h"
#include "objects/Stamp.h"
#include "objects/StaticBarCode.h"
#include "objects/StaticImage.h"
#include "objects/StaticText.h"
#include "platform/ui/PromptService.h"

namespace {

constexpr int kPasteStep = 4;

// Gives each constructor the same plain function type, so that the table below can hold it.
template <class T>
CBaseObject* Make(IObjectView* parent) {
    return new T(parent);
}

// A range of type codes, both ends included, built by one class.
struct ObjectKind {
    BYTE first;
    BYTE last;
    CBaseObject* (*make)(IObjectView*);
};

constexpr ObjectKind kObjectKinds[] = {
    {CardObjectStaticText, CardObjectStaticText, Make<CStaticText>},
    {CardObjectDynamicText, CardObjectDynamicText, Make<CDynamicText>},
    {CardObjectStaticImage, CardObjectStaticImage, Make<CStaticImage>},
    {CardObjectDynamicImage, CardObjectDynamicImage, Make<CDynamicImage>},
    {CardObjectStamp, CardObjectStamp, Make<CStamp>},
    {CardObjectEllipse, CardObjectRisingLine, Make<CSimpleObj>},
    {CardObjectNoPrintArea, CardObjectNoPrintArea, Make<CNoPrintArea>},
    {CardObjectStaticBarCode, CardObjectStaticBarCode, Make<CStaticBarCode>},
    {CardObjectDynamicBarCode, CardObjectDynamicBarCode, Make<CDynamicBarCode>},
    {CardObjectAutoNum, CardObjectAutoNum, Make<CAutoNum>},
};

void ShowOutOfMemory() {
    AfxMessageBox(wxString::FromUTF8("内存不足,请修改虚拟内存选项"), MB_OK);
}

CBaseObject* Item(const CPtrArray& list, int index) {
    return CCardObjectStore::At(list, index);
}

// Also the insertion point for new objects; without a no-print area it is the end of the list.
int FirstNoPrintArea(const CPtrArray& list) {
    for (int i = kFixedItemCount; i < list.GetSize(); ++i)
        if (Item(list, i)->m_byType == CardObjectNoPrintArea)
            return i;
    return list.GetSize();
}

// Frees the objects first and then cuts the list, so the list must not be used in between.
// Pointers to them in other lists are for the caller to clear.
void FreeItemsFrom(CPtrArray& list, int first) {
    for (int i = first; i < list.GetSize(); ++i)
        FreeCardObject(Item(list, i));
    if (first < list.GetSize())
        list.RemoveAt(first, list.GetSize() - first);
}

void SetKeptInCard(CBaseObject* object, CRect rect, const CRect& card) {
    KeepRectInCard(rect, card);
    object->SetRect(rect, 1);
}

}  // namespace

int CCardObjectStore::IndexOf(const CPtrArray& list, const void* item) {
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == item)
            return i;
    return -1;
}

// Shifts a rectangle that has left the card back until 4 units of it overlap, without changing its
// size. On a card from 0 to 850, a rectangle from 900 to 1000 has its left edge beyond 846, so it
// moves by -54 to 846-946. The first test that matches decides the one shift made.
void KeepRectInCard(CRect& rect, const CRect& card) {
    constexpr LONG kInside = 4;
    if (rect.right < card.left + kInside)
        rect.OffsetRect(card.left + kInside - rect.right, 0);
    else if (rect.left > card.right - kInside)
        rect.OffsetRect(card.right - kInside - rect.left, 0);
    else if (rect.top > card.bottom - kInside)
        rect.OffsetRect(0, card.bottom - kInside - rect.top);
    else if (rect.bottom < card.top + kInside)
        rect.OffsetRect(0, card.top + kInside - rect.bottom);
}

void FreeCardObject(CBaseObject* object) {
    if (!object)
        return;
    object->Destory();
    delete object;
}

CCardObjectStore::~CCardObjectStore() {
    DestroyAll();
}

void CCardObjectStore::Init(IObjectView* parent, const CRect* card) {
    // Releases the objects of an earlier Init, so it may be called again on a store in use.
    DestroyAll();
    m_pCurrent = &m_front;
    CRect rect = card ? *card : CRect();
    try {
        for (CPtrArray* side : {&m_front, &m_back}) {
            auto* background = new CBackGround(parent);
            background->SetRect(rect, 0);
            if (side == &m_front)
                background->m_rcCanvas = rect;
            // The order background, ruler, ruler is relied on by index in DrawObjects, PlaceRulers
            // and the document file code.
            side->Add(background);
            side->Add(new CRuler(parent, &rect));
            side->Add(new CRuler(parent, &rect));
        }
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
    }
    m_nFocused = -1;
}

// Creates the object, puts it into the current side and makes it the focused one. An unknown type
// or a lack of memory gives null and leaves list and focus unchanged.
CBaseObject* CCardObjectStore::CreateObject(BYTE type, IObjectView* parent) {
    for (const ObjectKind& kind : kObjectKinds) {
        if (type < kind.first || type > kind.last)
            continue;
        CBaseObject* object = nullptr;
        try {
            object = kind.make(parent);
        } catch (const std::bad_alloc&) {
            ShowOutOfMemory();
            return nullptr;
        }
        // Set here because one class can serve several codes: CSimpleObj covers the whole range
        // from ellipse to rising line.
        object->m_byType = type;
        m_nFocused = InsertObject(object);
        return object;
    }
    return nullptr;
}

// New objects go in front of the no-print areas, so these stay on top. With the first area at
// index 5, the object takes 5 and the area moves to 6.
int CCardObjectStore::InsertObject(CBaseObject* object) {
    if (!object || !m_pCurrent)
        return -1;
    const int at = FirstNoPrintArea(*m_pCurrent);
    m_pCurrent->InsertAt(at, object);
    return at;
}

void CCardObjectStore::FreeDeleted() {
    for (void* item : m_deleted)
        FreeCardObject(static_cast<CBaseObject*>(item));
    m_deleted.RemoveAll();
    // Copied entries may point to objects just freed, so the copy list cannot outlive them.
    m_copied.RemoveAll();
}

// Empties both sides but keeps the fixed items, so the store can be used on without a new Init.
void CCardObjectStore::RemoveAllObjects() {
    FreeItemsFrom(m_front, kFixedItemCount);
    FreeItemsFrom(m_back, kFixedItemCount);
    m_selection.RemoveAll();
    m_nFocused = -1;
    FreeDeleted();
}

void CCardObjectStore::DestroyAll() {
    FreeItemsFrom(m_front, 0);
    FreeItemsFrom(m_back, 0);
    m_selection.RemoveAll();
    m_nFocused = -1;
    FreeDeleted();
}

void CCardObjectStore::ChangeZOrder(UINT command) {
    // Fixed items keep their indexes and no-print areas their place at the end, so neither can be
    // restacked.
    if (!m_pCurrent || m_nFocused < kFixedItemCount || m_nFocused >= m_pCurrent->GetSize())
        return;
    void* object = (*m_pCurrent)[m_nFocused];
    if (static_cast<CBaseObject*>(object)->m_byType == CardObjectNoPrintArea)
        return;
    if (command == ID_ZORDER_TOP) {
        const int top = FirstNoPrintArea(*m_pCurrent);
        // Inserting before removing keeps top valid. With objects at 3, 4 and 5 and the focus on
        // 3, top is 6; the copy goes in at 6, removing 3 shifts it down, and it ends at 5.
        m_pCurrent->InsertAt(top, object);
        m_pCurrent->RemoveAt(m_nFocused);
        m_nFocused = top - 1;
    } else if (command == ID_ZORDER_BOTTOM) {
        // Removal comes first here; the index removed is never below kFixedItemCount, so the
        // insertion point stays valid.
        m_pCurrent->RemoveAt(m_nFocused);
        m_pCurrent->InsertAt(kFixedItemCount, object);
        m_nFocused = kFixedItemCount;
    }
}

// Finds the outermost edge of the selection, then moves each object to it. Lefts of 120, 80 and
// 200 give 80, so the moves are -40, 0 and -120.
void CCardObjectStore::AlignEdges(UINT command, const CRect& card) {
    // Starts at the opposite card edge, which also limits the result: if every left edge lies
    // beyond card.right, the objects align to card.right.
    LONG edge = 0;
    switch (command) {
        case ID_ALIGN_LEFT:
            edge = card.right;
            break;
        case ID_ALIGN_RIGHT:
            edge = card.left;
            break;
        case ID_ALIGN_TOP:
            edge = card.bottom;
            break;
        default:
            edge = card.top;
            break;
    }
    for (void* item : m_selection) {
        const CRect r = static_cast<CBaseObject*>(item)->GetRect();
        switch (command) {
            case ID_ALIGN_LEFT:
                edge = std::min(edge, r.left);
                break;
            case ID_ALIGN_RIGHT:
                edge = std::max(edge, r.right);
                break;
            case ID_ALIGN_TOP:
                edge = std::min(edge, r.top);
                break;
            default:
                edge = std::max(edge, r.bottom);
                break;
        }
    }
    for (void* item : m_selection) {
        auto* object = static_cast<CBaseObject*>(item);
        CRect r = object->GetRect();
        switch (command) {
            case ID_ALIGN_LEFT:
                r.OffsetRect(edge - r.left, 0);
                break;
            case ID_ALIGN_RIGHT:
                r.OffsetRect(edge - r.right, 0);
                break;
            case ID_ALIGN_TOP:
                r.OffsetRect(0, edge - r.top);
                break;
            default:
                r.OffsetRect(0, edge - r.bottom);
                break;
        }
        SetKeptInCard(object, r, card);
    }
}

void CCardObjectStore::AlignCentres(UINT command, const CRect& card) {
    if (m_selection.IsEmpty())
        return;
    // Serves the two card commands as it is; the other two replace it by the centre of a leading
    // object.
    CPoint centre = card.CenterPoint();
    if (command == ID_ALIGN_HCENTRE || command == ID_ALIGN_VCENTRE) {
        const bool row = command == ID_ALIGN_HCENTRE;
        // The leader is the leftmost object for a row and the topmost for a column. The strict
        // comparison lets the earlier selected one win a tie.
        CBaseObject* leader = At(m_selection, 0);
        for (void* item : m_selection) {
            const CRect r = static_cast<CBaseObject*>(item)->GetRect();
            const CRect l = leader->GetRect();
            if (row ? r.left < l.left : r.top < l.top)
                leader = static_cast<CBaseObject*>(item);
        }
        centre = leader->GetRect().CenterPoint();
    }
    // Lining up in a row means equal vertical centres, so the horizontal-centre command moves
    // objects up or down.
    const bool moveVertically = command == ID_ALIGN_HCENTRE || command == ID_ALIGN_CARD_VCENTRE;
    for (void* item : m_selection) {
        auto* object = static_cast<CBaseObject*>(item);
        CRect r = object->GetRect();
        const CPoint c = r.CenterPoint();
        if (moveVertically)
            r.OffsetRect(0, centre.y - c.y);
        else
            r.OffsetRect(centre.x - c.x, 0);
        SetKeptInCard(object, r, card);
    }
}

// Takes the gap between the first two objects and repeats it for the rest; those two stay in
// place. With 0-100, 130-200 and 300-350 the gap is 30, and the third moves by 200 + 30 - 300 =
// -70 to 230. Overlapping objects give a negative gap, which is repeated likewise.
void CCardObjectStore::SpaceEvenly(bool horizontal, const CRect& card) {
    if (m_selection.GetSize() < 3)
        return;
    auto lead = [horizontal](CBaseObject* o) {
        return horizontal ? o->GetRect().left : o->GetRect().top;
    };
    auto trail = [horizontal](CBaseObject* o) {
        return horizontal ? o->GetRect().right : o->GetRect().bottom;
    };
    CPtrArray sorted;
    // An insertion sort by leading edge; the <= keeps objects with equal edges in selection order.
    for (void* item : m_selection) {
        int at = 0;
        while (at < sorted.GetSize() &&
               lead(At(sorted, at)) <= lead(static_cast<CBaseObject*>(item)))
            ++at;
        sorted.InsertAt(at, item);
    }
    const LONG gap = lead(At(sorted, 1)) - trail(At(sorted, 0));
    for (int i = 2; i < sorted.GetSize(); ++i) {
        CBaseObject* object = At(sorted, i);
        // The previous object has already been moved, so its trailing edge is the new one.
        const LONG move = trail(At(sorted, i - 1)) + gap - lead(object);
        CRect r = object->GetRect();
        if (horizontal)
            r.OffsetRect(move, 0);
        else
            r.OffsetRect(0, move);
        SetKeptInCard(object, r, card);
    }
}

void CCardObjectStore::AlignColour() {
    if (m_selection.IsEmpty())
        return;
    // The dialog opens with the common colour, or 0 if the selection is mixed. Once reset to 0 it
    // cannot return to another colour.
    COLORREF preset = At(m_selection, 0)->m_crColor;
    for (void* item : m_selection)
        if (static_cast<CBaseObject*>(item)->m_crColor != preset)
            preset = 0;
    COLORREF chosen = preset;
    if (!Prompts().ChooseColour(preset, chosen))
        return;
    for (void* item : m_selection)
        static_cast<CBaseObject*>(item)->SetColor(chosen);
}

void CCardObjectStore::AlignFont() {
    if (m_selection.IsEmpty())
        return;
    const LOGFONTA* preset = nullptr;
    bool same = true;
    for (void* item : m_selection) {
        auto* object = static_cast<CBaseObject*>(item);
        // Only the two text types decide which font the dialog starts with; the chosen font is
        // then passed to every selected object.
        if (object->m_byType != CardObjectStaticText && object->m_byType != CardObjectDynamicText)
            continue;
        if (!preset)
            preset = &object->m_logFont;
        else if (std::memcmp(preset, &object->m_logFont, sizeof(LOGFONTA)) != 0)
            same = false;
    }
    // The dialog shows screen fonts with effects; without a common font it starts blank.
    LOGFONTA chosen = preset && same ? *preset : LOGFONTA{};
    // The dialog call needs a colour argument, but the colour is not applied to the objects.
    COLORREF colour = 0;
    if (!Prompts().ChooseFont(chosen, colour))
        return;
    for (void* item : m_selection)
        static_cast<CBaseObject*>(item)->SetFont(chosen);
}

void CCardObjectStore::AlignSelection(UINT command, CVellinoDoc*, CRect card) {
    switch (command) {
        case ID_ALIGN_LEFT:
        case ID_ALIGN_RIGHT:
        case ID_ALIGN_TOP:
        case ID_ALIGN_BOTTOM:
            AlignEdges(command, card);
            break;
        case ID_ALIGN_HCENTRE:
        case ID_ALIGN_VCENTRE:
        case ID_ALIGN_CARD_HCENTRE:
        case ID_ALIGN_CARD_VCENTRE:
            AlignCentres(command, card);
            break;
        case ID_CENTRE_HORIZONTAL:
        case ID_CENTRE_VERTICAL:
        case ID_CENTRE_BOTH:
            CentreOnCard(command);
            break;
        case ID_ALIGN_HSPACE:
            SpaceEvenly(true, card);
            break;
        case ID_ALIGN_VSPACE:
            SpaceEvenly(false, card);
            break;
        case ID_ALIGN_COLOUR:
            AlignColour();
            break;
        case ID_ALIGN_FONT:
            AlignFont();
            break;
        default:
            break;
    }
    // The focus is dropped whatever the command was, even when a dialog was cancelled.
    m_nFocused = -1;
}

void CCardObjectStore::CentreOnCard(UINT command) {
    const bool across = command == ID_CENTRE_HORIZONTAL || command == ID_CENTRE_BOTH;
    const bool down = command == ID_CENTRE_VERTICAL || command == ID_CENTRE_BOTH;
    for (void* item : m_selection) {
        auto* object = static_cast<CBaseObject*>(item);
        // Centres within the object's own canvas, which DrawObjects refreshes, and not within a
        // card rectangle passed in.
        const CRect canvas = object->m_rcCanvas;
        CRect r = object->GetRect();
        // Size is taken before the edges change, since moving left alone would alter the width.
        const LONG w = r.Width(), h = r.Height();
        if (across) {
            // A canvas 850 wide and an object 200 wide give a left edge of 325.
            r.left = (canvas.Width() - w) / 2;
            r.right = r.left + w;
        }
        if (down) {
            r.top = (canvas.Height() - h) / 2;
            r.bottom = r.top + h;
        }
        object->SetRect(r, 0);
    }
    m_nFocused = -1;
}

BOOL CCardObjectStore::CopySelection() {
    if (m_selection.IsEmpty())
        return FALSE;
    // Copies pointers, not objects, so a paste reflects the state of the originals at that time.
    m_copied.Copy(m_selection);
    m_nPasteOffset = kPasteStep;
    return TRUE;
}

// Clones each copied object a little further down and right on each call: by 4 units for the first
// paste after a copy, by 8 for the next. Originals deleted meanwhile can still be cloned, because
// they live until FreeDeleted, which empties m_copied too.
void CCardObjectStore::PasteCopied(CVellinoDoc* doc) {
    CPtrArray clones;
    for (void* item : m_copied) {
        auto* source = static_cast<CBaseObject*>(item);
        CPoint centre = source->GetRect().CenterPoint();
        centre.x += m_nPasteOffset;
        centre.y += m_nPasteOffset;
        if (CBaseObject* clone = doc->CreateCardObject(source->m_byType, source, &centre))
            clones.Add(clone);
    }
    doc->OpenOwnPhotoTables();
    // The selection moves to the clones after all of them exist, so a following move or delete
    // acts on the pasted objects.
    ClearSelection();
    for (void* clone : clones) {
        static_cast<CBaseObject*>(clone)->SetSelect(1);
        m_selection.Add(clone);
    }
    m_nPasteOffset += kPasteStep;
}

void CCardObjectStore::DeleteSelection() {
    if (m_selection.IsEmpty() || !m_pCurrent)
        return;
    // Objects are moved to m_deleted instead of being freed, since m_copied may still point to
    // them.
    for (void* item : m_selection) {
        static_cast<CBaseObject*>(item)->SetSelect(0);
        const int index = IndexOf(*m_pCurrent, item);
        if (index < kFixedItemCount)
            continue;  // on the other side, or a fixed item: never removed here
        m_pCurrent->RemoveAt(index);
        if (index == m_nFocused)
            m_nFocused = -1;
        else if (index < m_nFocused)
            --m_nFocused;  // keep pointing at the same object
        m_deleted.Add(item);
    }
    m_selection.RemoveAll();
}

void CCardObjectStore::ClearSelection() {
    for (void* item : m_selection)
        static_cast<CBaseObject*>(item)->SetSelect(0);
    m_selection.RemoveAll();
}

// Null simply clears the selection.
void CCardObjectStore::SelectOnly(CBaseObject* object) {
    ClearSelection();
    if (!object)
        return;
    m_selection.Add(object);
    object->SetSelect(1);
}

// Draws either the two rulers or the background and the objects, not both. Objects go in list
// order, so later ones cover earlier ones.
void CCardObjectStore::DrawObjects(CDC* dc, IObjectView* parent, CRect canvas, int zoom,
                                   CPoint offset, BOOL rulersOnly) {
    if (!m_pCurrent || m_pCurrent->IsEmpty())
        return;
    auto draw = [&](int index, bool rulers) {
        if (index >= m_pCurrent->GetSize())
            return;
        CBaseObject* object = Item(*m_pCurrent, index);
        // Canvas, mode, zoom and offset are set afresh for each drawing, so OnDraw does not work
        // with values from an earlier one. Rulers keep the parent they were created with.
        object->m_rcCanvas = canvas;
        object->SetDrawMode(DrawModeDesign);
        object->SetDrawProperty(zoom, offset);
        if (!rulers)
            object->SetParent(parent);
        object->OnDraw(dc);
    };
    if (rulersOnly) {
        draw(1, true);
        draw(2, true);
        return;
    }
    draw(0, false);
    for (int i = kFixedItemCount; i < m_pCurrent->GetSize(); ++i)
        draw(i, false);
}

// Lays two strips, 15 units thick and 1 unit away, along the right and bottom edges. For a card
// from 0 to 850 across, the right one spans 851 to 866. The casts rely on Init having put rulers
// at 1 and 2, and a side without its fixed items is passed over.
void CCardObjectStore::PlaceRulers(CRect rect, float unitsPerMm) {
    for (CPtrArray* side : {&m_front, &m_back}) {
        if (side->GetSize() < kFixedItemCount)
            continue;
        static_cast<CRuler*>(Item(*side, 1))
            ->Create(0, CRect(rect.right + 1, rect.top, rect.right + 16, rect.bottom), unitsPerMm);
        static_cast<CRuler*>(Item(*side, 2))
            ->Create(1, CRect(rect.left, rect.bottom + 1, rect.right, rect.bottom + 16),
                     unitsPerMm);
    }
}
