/*
 * Keeps the photographs of a card object, one slot per record, and draws or prints the picture of
 * the chosen record. m_arrImages and m_arrValues run in parallel under the record number. The
 * slots own their pictures, while m_pCurImage merely points at one of them and must be cleared
 * when that picture goes. SetCurDrawField picks the picture for OnDraw and SetCurPrintField the
 * one for OnPrint, so each has to run before its drawing call. Look settings live on the object
 * and are handed on to the pictures when they are made, commanded or drawn.
 */
#include "objects/DynamicImage.h"

#include <cstdlib>

#include "common/imaging/GDIHelper.h"
#include "objects/RecordFields.h"
#include "platform/gdi/DC.h"
#include "platform/ui/PromptService.h"

using namespace MenuItems;

namespace {

const CSize DefaultPhotoSize(100, 100);

CString OutOfMemoryText() {
    return CString::FromUTF8("内存不足,请修改虚拟内存选项");
}

// The look toggles of the object and the member each one switches.
struct LookToggle {
    // The member pointer lets HandleCommand flip any of these flags with one loop, so a new on/off
    // look needs just a new table row.
    UINT id;
    int CDynamicImage::*member;
};

const LookToggle LookToggles[] = {
    {ID_IMAGE_TRANSPARENT, &CDynamicImage::m_bTransparent},
    {ID_IMAGE_KEEPASPECT, &CDynamicImage::m_bKeepAspect},
    {ID_IMAGE_ROUNDCORNER, &CDynamicImage::m_bRoundCorner},
};

// Tells commands that concern the whole object from those for one record's picture. The
// transparent range is named apart because it picks a colour and has no flag in the table.
bool IsLookCommand(UINT id) {
    for (const LookToggle& t : LookToggles)
        if (t.id == id)
            return true;
    return id == ID_IMAGE_TRANSPARENT_RANGE;
}

}  // namespace

const CRuntimeClass* CDynamicImage::GetThisClass() {
    static const CRuntimeClass type{"CDynamicImage", ObjectSchema, CBaseObject::GetThisClass()};
    return &type;
}

CDynamicImage::CDynamicImage(IObjectView* parent) : CBaseObject(parent) {
    m_byType = CardObjectDynamicImage;
}

// A virtual call in a destructor stays in this class, so this runs the FreeFiled below. If
// m_strFileName is set, m_pOwnTable must still be alive here.
CDynamicImage::~CDynamicImage() {
    FreeFiled();
}

void CDynamicImage::Destory() {
    FreeFiled();
    m_strFieldName.clear();
    m_strFolder.clear();
    m_strFormat.clear();
    CBaseObject::Destory();
}

// Both arrays grow together, so one index is valid in both. With 2 slots and record 4, slots 2, 3
// and 4 are added; a negative record adds nothing.
void CDynamicImage::GrowSlots(int record) {
    while (m_arrImages.GetSize() <= record) {
        m_arrImages.Add(nullptr);
        m_arrValues.Add(CString());
    }
}

void CDynamicImage::DestroyPicture(int slot) {
    CStaticImage* picture = m_arrImages[slot];
    if (!picture)
        return;
    // Cleared before the delete, otherwise OnDraw would follow a pointer to a freed picture.
    if (picture == m_pCurImage)
        m_pCurImage = nullptr;
    picture->Destory();
    delete picture;
    // The slot itself stays, so the numbers of the other records do not shift. RemoveFiled is the
    // one that takes a slot out.
    m_arrImages[slot] = nullptr;
}

// Makes a picture but does not store it: the caller must put it in the slot or it leaks. When the
// cache is full, one of the two outermost loaded pictures is freed first, which may also clear
// m_pCurImage.
CStaticImage* CDynamicImage::CreateNewStaticImage(int record) {
    int loaded = 0, first = -1, last = -1;
    for (int i = 0; i < m_arrImages.GetSize(); ++i) {
        if (!m_arrImages[i])
            continue;
        ++loaded;
        if (first < 0)
            first = i;
        last = i;
    }
    // The end farther from the wanted record goes, and a tie drops the last. With pictures from 3
    // to 7, record 8 gives distances 5 and 1 and frees slot 3; record 2 gives 1 and 5 and frees
    // slot 7.
    if (loaded == m_nRecordCache)
        DestroyPicture(std::abs(record - first) > std::abs(record - last) ? first : last);
    // The nothrow form gives null when memory runs out, which callers test for instead of catching
    // an exception.
    return new (std::nothrow) CStaticImage(nullptr);
}

CStaticImage* CDynamicImage::MakeRecordPicture(int record) {
    GrowSlots(record);
    CStaticImage* picture = CreateNewStaticImage(record);
    if (!picture)
        return nullptr;
    picture->Reset();
    picture->SetRect(m_rect, 0);
    picture->m_rcCanvas = m_rcCanvas;
    picture->m_bKeepAspect = m_bKeepAspect;
    picture->m_bTransparent = m_bTransparent;
    picture->m_bRoundCorner = m_bRoundCorner;
    m_arrImages[record] = picture;
    return picture;
}

// Returns 1 even if the slot is empty; the current picture is then null and OnDraw falls back to
// the placeholder. A record out of range clears the current picture but leaves m_nDrawRecord as it
// was.
int CDynamicImage::SetCurDrawField(int record) {
    if (record < 0 || record >= m_arrImages.GetSize()) {
        m_pCurImage = nullptr;
        return 0;
    }
    m_pCurImage = m_arrImages[record];
    m_nDrawRecord = record;
    return 1;
}

int CDynamicImage::SetCurPrintField(int record) {
    if (record < 0 || record >= m_arrImages.GetSize())
        return 0;
    m_nPrintRecord = record;
    return 1;
}

// Drops the pictures and the texts of all records, but keeps the column binding, so LoadFiled can
// fill the slots again.
int CDynamicImage::FreeFiled() {
    for (int i = 0; i < m_arrImages.GetSize(); ++i)
        DestroyPicture(i);
    m_arrImages.RemoveAll();
    m_arrValues.RemoveAll();
    m_pCurImage = nullptr;
    if (!m_strFileName.empty() && m_pOwnTable)
        m_pOwnTable->CloseRecordSet();
    return 1;
}

// The removed record's successors move down by one; the draw and print records follow
// the records they name, so the shown picture stays the one of the draw record.
void CDynamicImage::RemoveFiled(int record) {
    if (record < 0 || record >= m_arrImages.GetSize())
        return;
    DestroyPicture(record);
    m_arrImages.RemoveAt(record);
    m_arrValues.RemoveAt(record);
    if (record < m_nDrawRecord)
        --m_nDrawRecord;
    if (record < m_nPrintRecord)
        --m_nPrintRecord;
    // When the drawn record itself was removed, its successor now has that number and becomes
    // current. If it was the last one, the number is past the end and nothing is current.
    const bool drawn = m_nDrawRecord >= 0 && m_nDrawRecord < m_arrImages.GetSize();
    m_pCurImage = drawn ? m_arrImages[m_nDrawRecord] : nullptr;
}

// Applies the object's background removal and angle to a freshly loaded or revisited picture. It
// works on the pixels, so loaders copy the image to m_imageUnedited before calling it.
void CDynamicImage::EnhanceImage(CStaticImage* p) {
    if (!p)
        return;
    if (m_bEnhancedTrans) {
        const COLORREF back = p->m_crEnhancedBack;
        // Without stored points, the background is sampled near both top corners, 10 pixels in. An
        // image 200 wide gets (190, 10) and (10, 10).
        if (p->m_arrSeedPoints.IsEmpty()) {
            const int w = p->m_image.GetSize().cx;
            p->m_arrSeedPoints.Add(CPoint(w - 10, 10));
            p->m_arrSeedPoints.Add(CPoint(10, 10));
            p->m_bEnhancedTrans = 1;
            p->SetImageBitModified(1);
        }
        for (const CPoint& pt : p->m_arrSeedPoints) {
            // Skips points outside the image on the left or top. An image 8 wide gives x = -2 for
            // the first default point, which is passed over here.
            if (pt.x <= 0 || pt.y <= 0)
                continue;
            p->m_bEnhancedTrans = 1;
            p->m_image.GetPhotoHead(pt.x, pt.y, GetRValue(back), GetGValue(back), GetBValue(back),
                                    p->m_nEnhancedRange);
        }
    }
    DynamicRotate(p);
    // After a load from a file, the path therefore remains in m_strFilePath and m_arrValues, not
    // in m_strSourcePath.
    p->m_strSourcePath.clear();
}

// A null argument means the current picture. One already marked as rotated is left alone, so that
// repeated calls do not turn it further.
void CDynamicImage::DynamicRotate(CStaticImage* p) {
    if (!p)
        p = m_pCurImage;
    if (!p || p->m_bRotated)
        return;
    p->Rotate(m_nAngle);
    // The picture takes the object's box again after turning, and the scale is worked out after
    // that because the box has changed.
    p->m_rect = m_rect;
    p->OnSetScale();
}

// Swaps width and height around the fixed top left corner; other angles change nothing. The box
// (10, 20, 110, 70) becomes (10, 20, 60, 120). m_nAngle is not touched here.
void CDynamicImage::Rotate(int angle) {
    if (angle != 90 && angle != 270)
        return;
    const CRect r = m_rect;
    m_rect = CRect(r.left, r.top, r.left + r.Height(), r.top + r.Width());
}

int CDynamicImage::HandleCommand(UINT id, void* data) {
    int handled = 0;
    for (const LookToggle& t : LookToggles) {
        if (t.id != id)
            continue;
        this->*t.member = !(this->*t.member);
        handled = 1;
    }
    if (id == ID_IMAGE_TRANSPARENT_RANGE) {
        COLORREF chosen = m_crTransparent;
        // Cancelling the colour dialog leaves both the colour and the modified state unchanged.
        if (Prompts().ChooseColour(m_crTransparent, chosen)) {
            m_crTransparent = chosen;
            // The caller receives the address of the member, not a copy, so it is valid only as
            // long as this object.
            if (data)
                *static_cast<void**>(data) = &m_crTransparent;
            handled = 1;
        }
    }
    // Every loaded picture gets the command too, even one this object did not handle; the return
    // value speaks for the object alone.
    for (CStaticImage* picture : m_arrImages)
        if (picture)
            picture->HandleCommand(id, data);
    if (handled)
        m_bModified = 1;
    return handled;
}

// Runs a command on the photo of the drawn record during production. Look commands go to the whole
// object instead, so all records keep the same look. It returns 0 without a bound column or a draw
// record.
int CDynamicImage::HandDynamicCommand(UINT id, void* data) {
    if (m_strFieldName.empty() || m_nDrawRecord < 0)
        return 0;
    if (IsLookCommand(id))
        return HandleCommand(id, data);
    GrowSlots(m_nDrawRecord);
    if (!m_arrImages[m_nDrawRecord]) {
        CStaticImage* picture = CreateNewStaticImage(m_nDrawRecord);
        if (!picture) {
            AfxMessageBox(OutOfMemoryText(), MB_OK);
            return 0;
        }
        picture->Reset();
        m_arrImages[m_nDrawRecord] = picture;
    }
    m_pCurImage = m_arrImages[m_nDrawRecord];
    const int result = m_pCurImage->HandleCommand(id, data);
    if (!result)
        return result;
    // What must be saved depends on the storage mode: a full path needs the new file's path, while
    // a file name keeps its name and needs the picture written again.
    if (id == ID_IMAGE_OPEN && m_byStorage == PhotoStorageFullPath)
        m_pCurImage->m_strSourcePath = m_pCurImage->GetFilePath();
    else if (id == ID_IMAGE_OPEN && m_byStorage == PhotoStorageFileName)
        m_pCurImage->SetImageBitModified(1);
    else if ((id == ID_IMAGE_CAPTURE || id == ID_IMAGE_PASTE) &&
             m_byStorage == PhotoStorageFullPath) {
        // A captured or pasted photo did not come from the file the record named, so the old path
        // and text are dropped and the picture is marked for saving.
        m_pCurImage->m_strSourcePath.clear();
        m_arrValues[m_nDrawRecord].clear();
        m_pCurImage->SetImageBitModified(1);
    }
    return result;
}

IObjectMenu* CDynamicImage::OnContextMenu(IObjectMenu* menu) {
    IObjectMenu* popup = CBaseObject::OnContextMenu(menu);
    if (!popup)
        return popup;
    const struct {
        UINT id;
        int on;
    } checks[] = {{ID_IMAGE_KEEPASPECT, m_bKeepAspect},
                  {ID_IMAGE_TRANSPARENT, m_bTransparent},
                  {ID_IMAGE_ROUNDCORNER, m_bRoundCorner}};
    for (const auto& c : checks)
        popup->CheckMenuItem(c.id, MF_BYCOMMAND | (c.on ? MF_CHECKED : MF_UNCHECKED));
    return popup;
}

IObjectMenu* CDynamicImage::OnDynamicContextMenu(IObjectMenu* menu) {
    if (m_pCurImage)
        return m_pCurImage->OnContextMenu(menu);
    return menu ? menu->GetSubMenu(CardObjectStaticImage) : nullptr;
}

// Moves the loaded pictures along with the object, and reports a change if the object or any
// picture changed.
int CDynamicImage::SetRect(CRect rect, int) {
    int changed = CBaseObject::SetRect(rect, 0);
    for (CStaticImage* picture : m_arrImages)
        if (picture && picture->SetRect(rect, 0))
            changed = 1;
    return changed;
}

CSize CDynamicImage::GetDefaultSize() {
    // A negative left edge means the object has not been placed yet, so the default of 100 by 100
    // applies.
    return m_rect.left < 0 ? DefaultPhotoSize : m_rect.Size();
}

int CDynamicImage::Copy(CBaseObject* source) {
    // The separate table is the source document's; the paste's own comes by its name.
    if (const auto* image = dynamic_cast<const CDynamicImage*>(source))
        StoredFields(*this) = StoredFields(*image);
    return CBaseObject::Copy(source);
}

void CDynamicImage::DrawPlaceholder(CDC* dc) {
    CRgn region;
    if (m_bRoundCorner) {
        // The divisor is held to at least 1, so a stored 0 or negative value cannot reach the
        // region code.
        CGDIHelper::CreateRoundRectRgn(GetClipingRect(m_rect, dc), region,
                                       std::max(m_nRoundDivisor, 1));
        dc->SelectClipRgn(&region);
    }
    CRect target = m_rect;
    CGDIHelper::DrawDynamicImage(dc, target);
    // The clip is lifted again so that the pattern and whatever is drawn next are not cut to the
    // round corners.
    if (m_bRoundCorner)
        dc->SelectClipRgn(nullptr, RGN_COPY);
}

void CDynamicImage::DrawAntiFake(CDC* dc) {
    const BOOL oneColour = m_byAntiFakeColorful == 0;
    if (m_byAntiFake == AntiFakeLine)
        CGDIHelper::DrawAntiFakeLine(*dc, m_rect, m_crAntiFake, m_bAntiFakeAlternate, oneColour);
    else if (m_byAntiFake == AntiFakeSine)
        CGDIHelper::DrawAntiFakeSin(*dc, m_rect, m_crAntiFake, m_bAntiFakeAlternate, oneColour);
}

void CDynamicImage::OnDraw(CDC* dc) {
    if (!dc)
        return;
    if (m_pCurImage && m_nDrawMode == DrawModeProduction) {
        // Settings changed since the picture was made are passed on at each draw, because the
        // picture draws from its own members.
        m_pCurImage->SetParent(m_pParent);
        m_pCurImage->m_bEnhancedTrans = m_bEnhancedTrans;
        m_pCurImage->m_nRoundDivisor = m_nRoundDivisor;
        m_pCurImage->m_nZoom = m_nZoom;
        m_pCurImage->m_crKeyHigh = m_crKeyHigh;
        m_pCurImage->m_crKeyLow = m_crKeyLow;
        m_pCurImage->OnDraw(dc);
    } else {
        DrawPlaceholder(dc);
    }
    // Drawn after the photo or placeholder so that the pattern lies on top of it.
    DrawAntiFake(dc);
    CBaseObject::OnDraw(dc);
}

// Uses the print record's slot, independent of m_pCurImage. A record without a loaded picture
// prints nothing, not the placeholder.
void CDynamicImage::OnPrint(CDC* dc, CPrintInfo* info) {
    if (!dc || m_nPrintRecord < 0 || m_nPrintRecord >= m_arrImages.GetSize())
        return;
    CStaticImage* picture = m_arrImages[m_nPrintRecord];
    if (!picture)
        return;
    picture->SetParent(m_pParent);
    picture->SetRevertPrint(m_bRevertPrint);
    picture->m_rcCanvas = m_rcCanvas;
    picture->OnPrint(dc, info);
}

void CDynamicImage::WriteRecord(CRecordWriter& out) const {
    out.Write(static_cast<std::int32_t>(m_nScale));
    // The order of the fields comes from StoredFields, which ReadRecord shares, so a change there
    // alters writing and reading together.
    WriteFields(out, StoredFields(*this));
}

BOOL CDynamicImage::ReadRecord(CRecordReader& in) {
    std::int32_t scale = 0;
    const CRect box = m_rect;
    if (!ReadScale(in, scale) || !ReadFields(in, StoredFields(*this)))
        return FALSE;
    // The fields were read straight into the members, so a box out of reach has already replaced
    // the old one and is put back here.
    if (!WithinReach(m_rect)) {
        m_rect = box;
        return FALSE;
    }
    m_nScale = scale;
    return TRUE;
}

int CDynamicImage::SaveToDoc(IStorage* storage, int& counter, int keepModified) {
    return SaveRecordToDoc(storage, counter, keepModified);
}

int CDynamicImage::LoadFromDoc(IStorage* storage, CString streamName, float) {
    if (!LoadRecordFromDoc(storage, streamName))
        return 0;
    m_bModified = 0;
    return 1;
}
