#pragma once
// Both side lists of a card document, the selection, the copy buffer and the deleted
// objects, with the operations the editing commands perform on them. Each side list holds
// its background at 0, the two rulers at 1 and 2, then the design objects bottom first
// with the no-print areas on top.

#include "platform/core/Arrays.h"
#include "platform/core/Rect.h"
#include "platform/core/WinTypes.h"

class CBaseObject;
class CDC;
class CVellinoDoc;
class IObjectView;

inline constexpr UINT ID_ALIGN_HSPACE = 4084;
inline constexpr UINT ID_ALIGN_VSPACE = 4085;
inline constexpr UINT ID_ALIGN_LEFT = 4086;
inline constexpr UINT ID_ALIGN_RIGHT = 4087;
inline constexpr UINT ID_ALIGN_TOP = 4089;
inline constexpr UINT ID_ALIGN_BOTTOM = 4090;
inline constexpr UINT ID_ALIGN_CARD_HCENTRE = 4092;
inline constexpr UINT ID_ALIGN_CARD_VCENTRE = 4093;
inline constexpr UINT ID_ALIGN_HCENTRE = 4094;
inline constexpr UINT ID_ALIGN_VCENTRE = 4095;
inline constexpr UINT ID_ALIGN_COLOUR = 4096;
inline constexpr UINT ID_ALIGN_FONT = 4097;
inline constexpr UINT ID_CENTRE_HORIZONTAL = 4098;
inline constexpr UINT ID_CENTRE_VERTICAL = 4099;
inline constexpr UINT ID_CENTRE_BOTH = 4100;
inline constexpr UINT ID_ZORDER_TOP = 4348;
inline constexpr UINT ID_ZORDER_BOTTOM = 4349;

inline constexpr int kFixedItemCount = 3;

// Moves a rectangle so that at least 4 units of it stay inside the card; one
// correction per call.
void KeepRectInCard(CRect& rect, const CRect& card);

struct CCardObjectStore {
    CCardObjectStore() = default;
    ~CCardObjectStore();
    CCardObjectStore(const CCardObjectStore&) = delete;
    CCardObjectStore& operator=(const CCardObjectStore&) = delete;

    CPtrArray m_deleted;
    CPtrArray m_copied;
    CPtrArray m_back;
    CPtrArray m_front;
    CPtrArray m_selection;
    CPtrArray* m_pCurrent = nullptr;
    int m_nFocused = -1;
    int m_nPasteOffset = 4;

    void Init(IObjectView* parent, const CRect* card);
    CBaseObject* CreateObject(BYTE type, IObjectView* parent);
    int InsertObject(CBaseObject* object);
    void RemoveAllObjects();
    void DestroyAll();
    void ChangeZOrder(UINT command);
    void AlignSelection(UINT command, CVellinoDoc* doc, CRect card);
    void CentreOnCard(UINT command);
    BOOL CopySelection();
    void PasteCopied(CVellinoDoc* doc);
    void DeleteSelection();
    void SelectOnly(CBaseObject* object);
    void DrawObjects(CDC* dc, IObjectView* parent, CRect canvas, int zoom, CPoint offset,
                     BOOL rulersOnly);
    void PlaceRulers(CRect rect, float unitsPerMm);

    static CBaseObject* At(const CPtrArray& list, int index) {
        return static_cast<CBaseObject*>(list[index]);
    }
    // The item's index in the list; -1 when the list does not hold it.
    static int IndexOf(const CPtrArray& list, const void* item);

private:
    void ClearSelection();
    void FreeDeleted();
    void AlignEdges(UINT command, const CRect& card);
    void AlignCentres(UINT command, const CRect& card);
    void SpaceEvenly(bool horizontal, const CRect& card);
    void AlignColour();
    void AlignFont();
};

// Frees an object the way every list frees its items.
void FreeCardObject(CBaseObject* object);
