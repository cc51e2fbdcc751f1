/*
 * Sets up a new card design, creates objects on it and passes draw modes to them. OnNewDocument
 * reads the default size from the profile and gives the object store the card rectangle;
 * CreateCardObject later fits each new object into that same rectangle. The zoom is read from the
 * profile at construction and written back at destruction, so the profile must still be usable
 * when the last document goes.
 */
#include "app/workspace/VellinoDoc.h"

#include <algorithm>

#include "app/workspace/PropertyPane.h"
#include "app/workspace/VellinoView.h"
#include "objects/BaseObject.h"
#include "platform/storage/StructuredStorage.h"
#include "platform/ui/ProfileStore.h"
#include "platform/ui/PromptService.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVellinoDoc, wxDocument);

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kScaleRate = "SCALERATE";
constexpr const char* kContrast = "ContrastV4";
constexpr const char* kDefaultSize = "DEFAULT SIZE";
constexpr int kDefaultScaleRate = 100;
constexpr int kDefaultCardWidth = 540;
constexpr int kDefaultCardHeight = 856;
constexpr float kNewVersion = 3.1f;

}  // namespace

CString OpenFailedMessage(const CString& path) {
    return wxString::FromUTF8("无法打开文件") + path + wxString::FromUTF8("或不是合法的文件");
}

CVellinoDoc::CVellinoDoc()
    : m_nScaleRate(TheProfile().GetProfileInt(kSettings, kScaleRate, kDefaultScaleRate)) {}

CVellinoDoc::~CVellinoDoc() {
    TheProfile().WriteProfileInt(kSettings, kScaleRate, m_nScaleRate);
}

// Null when no design view is attached or the view is no IObjectView, so Init and CreateObject can
// be handed a null parent.
IObjectView* CVellinoDoc::DesignParent() const {
    return dynamic_cast<IObjectView*>(m_pDesignView);
}

// Appends without clearing out: front objects come first, then back ones.
void CVellinoDoc::GetAllObjects(CPtrArray& out) const {
    out.Append(m_objects.m_front);
    out.Append(m_objects.m_back);
}

void CVellinoDoc::RefreshPropertyPane() {
    if (IPropertyPane* pane = ThePropertyPane())
        pane->ShowObjectProperties(
            m_objects.m_selection.IsEmpty() ? nullptr : &m_objects.m_selection, 0);
}

bool CVellinoDoc::OnNewDocument() {
    if (!wxDocument::OnNewDocument())
        return false;
    RefreshPropertyPane();
    m_nCardWidth = TheProfile().GetProfileInt(kDefaultSize, "WIDTH", kDefaultCardWidth);
    m_nCardHeight = TheProfile().GetProfileInt(kDefaultSize, "HEIGHT", kDefaultCardHeight);
    m_byOrientation = 1;
    // Height and width are swapped on purpose of the layout: the defaults 540 and 856 give a card
    // 856 units across and 540 down.
    m_rcCard = CRect(0, 0, m_nCardHeight, m_nCardWidth);
    m_strStandard = TheProfile().GetProfileString(kDefaultSize, "STANDARD", "CR-80");
    m_fVersion = kNewVersion;
    m_bFrontSide = 1;
    // The store gets the address of m_rcCard, not its values, so the rectangle is filled in first.
    m_objects.Init(DesignParent(), &m_rcCard);
    // Ten units to the millimetre make the default card 85.6 by 54 mm.
    m_fUnitsPerMm = 10.0f;
    m_byReservedA = m_byReservedB = 0;
    UpdateAllViews();
    return true;
}

CBaseObject* CVellinoDoc::CreateCardObject(BYTE type, CBaseObject* source, const CPoint* centre) {
    CBaseObject* object = m_objects.CreateObject(type, DesignParent());
    if (!object)
        return nullptr;
    object->ResetContrast(std::max(1, TheProfile().GetProfileInt(kSettings, kContrast, 1)));
    if (source)
        object->Copy(source);
    const CPoint c = centre ? *centre : m_rcCard.CenterPoint();
    const CSize size = object->GetDefaultSize();
    // Each half is rounded down, so an odd size loses a unit: 101 becomes 50 + 50 = 100.
    CRect r(c.x - size.cx / 2, c.y - size.cy / 2, c.x + size.cx / 2, c.y + size.cy / 2);
    // Trim to the card's size before shifting; a wider rectangle would be pushed out on the left
    // again by the right-edge shift. On a card starting at 0, a 200-wide object centred at 10
    // spans -90 to 110 and is moved to 0 to 200.
    if (r.Width() > m_rcCard.Width())
        r.right = r.left + m_rcCard.Width();
    if (r.Height() > m_rcCard.Height())
        r.bottom = r.top + m_rcCard.Height();
    if (r.left < m_rcCard.left)
        r.OffsetRect(m_rcCard.left - r.left, 0);
    if (r.right > m_rcCard.right)
        r.OffsetRect(m_rcCard.right - r.right, 0);
    if (r.top < m_rcCard.top)
        r.OffsetRect(0, m_rcCard.top - r.top);
    if (r.bottom > m_rcCard.bottom)
        r.OffsetRect(0, m_rcCard.bottom - r.bottom);
    r.NormalizeRect();
    object->SetRect(r, 0);
    object->m_rcCanvas = m_rcCard;
    if (!m_bLoading)
        m_objects.SelectOnly(object);
    object->m_bFrontSide = m_bFrontSide;
    UpdateAllViews();
    Modify(true);
    return object;
}

void CVellinoDoc::SetObjectsDrawMode(int mode) {
    // The first kFixedItemCount entries of each side are passed over, and the side not being shown
    // is changed too.
    for (CPtrArray* side : {&m_objects.m_front, &m_objects.m_back})
        for (int i = kFixedItemCount; i < side->GetSize(); ++i) {
            CBaseObject* object = CCardObjectStore::At(*side, i);
            object->SetDrawMode(mode);
            object->Update();
        }
    UpdateAllViews();
}

bool CVellinoDoc::DoOpenDocument(const wxString& path) {
    if (StgIsStorageFile(path) == StgResult::Ok)
        return true;
    Prompts().MessageBox(OpenFailedMessage(path), wxString::FromUTF8("打开文件错误"), MB_OK);
    return false;
}
