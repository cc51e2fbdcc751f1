#pragma once
// The magnetic stripe of a card design: three tracks, each a fixed text or a column of
// the record, framed by start and end texts, sent to the stripe encoder on the parallel
// port while the card is printed. The document owns one and keeps it in "magnet.ini".

#include <array>
#include <map>
#include <string>
#include <vector>

#include "objects/BaseObject.h"
#include "platform/core/Arrays.h"
#include "platform/gdi/PixelBuffer.h"

enum MagnetSide : BYTE {
    MagnetSideNone = 0,
    MagnetSideFront = 1,
    MagnetSideBack = 2,
};

// The icon of the stripe on screen: a picture the main program owns.
using HICON = const CPixelBuffer*;

struct MagnetTrackField {
    CString m_strText;
    WORD m_wDynamic = 0;
};

inline constexpr int MagnetTrackCount = 3;

// Where the settings name the parallel port the encoder listens on.
inline constexpr const char* ParallelPortSection = "Settings";
inline constexpr const char* ParallelPortEntry = "ParallelPort";

class CMagnet : public CBaseObject {
public:
    CMagnet();
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }
    ~CMagnet() override;

    void Destory() override;
    int SetCurPrintField(int record) override;
    int FreeFiled() override;
    int LoadFiled(_RecordsetPtr records, int record, int force) override;
    int RemoveFromDoc(IStorage*, int) override { return 1; }
    int SaveToDoc(IStorage* storage, int& counter, int keepModified) override;
    int LoadFromDoc(IStorage* storage, CString streamName, float version) override;
    int HandleCommand(UINT, void*) override { return 0; }
    BYTE GetDragMode(CPoint) override { return DragModeNone; }
    BYTE GetDragOper(CRect, CRect*, BYTE) override { return DragResultRefuse; }
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnDraw(CDC* dc) override;
    void WriteRecord(CRecordWriter& out) const override;
    BOOL ReadRecord(CRecordReader& in) override;

    void ClearMagnet();
    void SetICon(HICON icon) { m_hIcon = icon; }
    // The writes one printed card sends to the encoder, in order, as GBK bytes.
    std::vector<std::string> EncoderWrites() const;

    BYTE m_bySide = MagnetSideNone;
    MagnetTrackField m_tracks[MagnetTrackCount];
    CString m_strPrefix[MagnetTrackCount];
    CString m_strSuffix[MagnetTrackCount];
    // The tracks' values of the few records loaded last, as other bound objects keep theirs:
    // a table of many records costs no slot for the records never loaded or long passed.
    std::map<int, std::array<CString, MagnetTrackCount>> m_arrValues;
    int m_nRecords = 0;  // one past the highest record loaded
    HICON m_hIcon = nullptr;
};
