#pragma once
// The base of every card design object: the state all objects share, the geometry the
// design view edits them by, the base stream record and the protocol by which each
// object saves itself into, loads itself from and is removed from its side storage.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "objects/CardObjectType.h"
#include "objects/ObjectMenu.h"
#include "objects/ObjectView.h"
#include "objects/RuntimeClass.h"
#include "platform/core/CString.h"
#include "platform/core/LogFont.h"
#include "platform/core/RecordReader.h"
#include "platform/core/RecordWriter.h"
#include "platform/core/Rect.h"
#include "platform/data/AdoPointers.h"
#include "platform/storage/IStorage.h"

class CDC;
class CPrintInfo;

enum CardDrawMode : int {
    DrawModeProduction = 0,
    DrawModeDesign = 1,
};

enum DragMode : BYTE {
    DragModeTop = 0,
    DragModeBottom = 1,
    DragModeLeft = 2,
    DragModeRight = 3,
    DragModeTopLeft = 4,
    DragModeBottomLeft = 5,
    DragModeTopRight = 6,
    DragModeBottomRight = 7,
    DragModeMove = 8,
    DragModeRubberBand = 9,
    DragModeNone = 10,
};

enum DragResult : BYTE {
    DragResultRefuse = 0,
    DragResultFrame = 1,
};

// Stream modes of the save and load protocol.
inline constexpr DWORD ObjectStreamWriteMode = 0x1011;  // STGM_CREATE|SHARE_EXCLUSIVE|WRITE
inline constexpr DWORD ObjectStreamReadMode = 0x10;     // STGM_SHARE_EXCLUSIVE|READ

inline constexpr int BaseRecordSize = 84;
// No box lies more than ten metres from the card's corner: a record that says so is damaged.
inline constexpr LONG MaxBoxCoordinate = 100000;

class CBaseObject {
public:
    explicit CBaseObject(IObjectView* parent = nullptr);
    virtual ~CBaseObject();
    static const CRuntimeClass* GetThisClass();
    virtual const CRuntimeClass* GetRuntimeClass() const { return GetThisClass(); }
    BOOL IsKindOf(const CRuntimeClass* type) const {
        return GetRuntimeClass()->IsDerivedFrom(type);
    }
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

    virtual void SetFont(LOGFONTA font);
    virtual void SetColor(COLORREF colour);
    virtual void Update() {}
    virtual void Destory();
    virtual int SetCurDrawField(int record);
    virtual int SetCurPrintField(int record);
    virtual int FreeFiled() { return 1; }
    virtual int LoadFiled(_RecordsetPtr records, int record, int force);
    virtual int RemoveFromDoc(IStorage* storage, int keepName);
    virtual int SaveToDoc(IStorage* storage, int& counter, int keepModified);
    virtual int LoadFromDoc(IStorage* storage, CString streamName, float version);
    // The streams of its side storage that the object's record and pictures live in.
    virtual void AddStreamNames(std::set<CString>& names) const;
    // Takes every setting the source stores, so that a paste equals its source.
    virtual int Copy(CBaseObject* source);
    virtual CSize GetDefaultSize();
    virtual int HandleCommand(UINT id, void* data);
    virtual BYTE GetDragMode(CPoint pt);
    virtual IObjectMenu* OnContextMenu(IObjectMenu* menu);
    // The class's whole record; a short or damaged record gives FALSE.
    virtual BOOL LoadFromStream(IStream* stream);
    virtual BOOL SaveToStream(IStream* stream);
    virtual BYTE GetDragOper(CRect bounds, CRect* proposed, BYTE dragMode);
    virtual int SetRect(CRect rect, int force);
    virtual CRect GetRect() { return m_rect; }
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnDraw(CDC* dc);
    virtual int HitTest(CRect rect);
    virtual int HitTest(CPoint pt);
    virtual UINT GetCursor(CPoint) { return 0; }

    void SetDrawMode(int mode) { m_nDrawMode = mode; }
    void SetDrawProperty(int zoom, CPoint offset);
    void SetParent(IObjectView* parent) { m_pParent = parent; }
    void SetSelect(int selected) { m_bSelected = selected; }
    void SetRevertPrint(int revert) { m_bRevertPrint = revert; }
    void ResetContrast(int scale);
    void Adjust(CRect* prc) const;
    static void RevertRect(CRect* prc, CRect centre);
    CRect GetClipingRect(CRect rc, CDC* dc);
    CRect GetClipingRect2(CRect rc, CDC* dc) { return GetClipingRect(rc, dc); }
    int IsDanymicImage() const { return m_byType == CardObjectDynamicImage; }
    int IsDanymicObject() const;

    // The class's record in and out of bytes; the stream functions above wrap these.
    virtual void WriteRecord(CRecordWriter& out) const;
    virtual BOOL ReadRecord(CRecordReader& in);
    void WriteBaseRecord(CRecordWriter& out) const;
    BOOL ReadBaseRecord(CRecordReader& in);
    // The scale a record stores; a negative one is damage (0 leaves the rectangle be).
    static BOOL ReadScale(CRecordReader& in, std::int32_t& scale);
    // A box more than MaxBoxCoordinate from the card's corner is damage.
    static BOOL ReadBox(CRecordReader& in, CRect& box);
    static bool WithinReach(const CRect& box);

    _ConnectionPtr m_pConnection;
    CRect m_rcCanvas;
    COLORREF m_crColor = 0;
    LOGFONTA m_logFont{};
    BYTE m_byType = CardObjectNone;
    int m_bSelected = 0;
    int m_bModified = 1;
    int m_bFrontSide = 0;
    CString m_strStreamName;
    int m_nDrawRecord = -1;
    int m_nPrintRecord = -1;
    int m_nRecordCache = 3;
    int m_nScale = 6;
    int m_bRectSet = 0;
    CRect m_rect{-1, -1, -1, -1};
    int m_nDrawMode = DrawModeDesign;
    int m_bRevertPrint = 0;
    int m_nZoom = 100;
    CPoint m_ptCanvasOffset;
    IObjectView* m_pParent;
    int m_nFontPoints = 0;
    // Set when the document opened without being able to read the object's stream: saves
    // keep that stream as it is instead of writing the construction defaults over it.
    int m_bLoadFailed = 0;
    // Streams of the side as the open read them, written back wherever a save's target
    // lacks them, since the file they came from may be gone by then: an unread object's
    // record, and on a side's background the streams that nothing of the side names.
    std::map<CString, std::string> m_keptStreams;
    // On a side's background: the entries of its object list whose type codes no object
    // has (code, stream name), written back after the objects.
    std::vector<std::pair<BYTE, CString>> m_keptEntries;

protected:
    // The save and load protocol shared by every class that keeps one stream.
    int SaveRecordToDoc(IStorage* storage, int& counter, int keepModified);
    int LoadRecordFromDoc(IStorage* storage, const CString& streamName);
    // The record as a stream of fixed name (the document's own streams); a damaged
    // record changes nothing.
    int SaveNamedRecord(IStorage* storage, const CString& name, int keepModified);
    int LoadNamedRecord(IStorage* storage, const CString& name);
    // Base copy without the virtual dispatch the classes add.
    void CopyBase(const CBaseObject& source);

    // The rectangle's edges from its top-left corner, clockwise.
    void DrawOutline(CDC* dc) const;
    void Full2Zoom(CPoint& pt) const;
    CPoint GetCanvasOrg() const;
    CPoint GetViewPortOrg() const;
};
