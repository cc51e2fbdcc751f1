#pragma once
// A round red seal: a ring, a title along its upper arc with every character turned to
// follow the circle, a star or an emblem in the centre and a subtitle below it.

#include "common/imaging/ImageOper.h"
#include "objects/BaseObject.h"
#include "objects/SealGeometry.h"
#include "platform/core/Arrays.h"

class CStamp : public CBaseObject {
public:
    explicit CStamp(IObjectView* parent = nullptr);
    ~CStamp() override;
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

    void Destory() override;
    int SaveToDoc(IStorage* storage, int& counter, int keepModified) override;
    int LoadFromDoc(IStorage* storage, CString streamName, float version) override;
    int Copy(CBaseObject* source) override;
    CSize GetDefaultSize() override;
    int SetRect(CRect rect, int force) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnDraw(CDC* dc) override;
    void WriteRecord(CRecordWriter& out) const override;
    BOOL ReadRecord(CRecordReader& in) override;

    void DrawCenter(CDC* dc);
    // The settings the seal is laid out from, with the ring rectangle given.
    SealSettings Settings(const CRect& seal) const;
    // The title split into characters, a double-byte one whole, after one empty entry.
    static CStringArray SplitTitle(const CString& title);

    CRect m_rcSeal;
    CString m_strSubTitle;
    int m_nSubTitleHeight = 40;
    int m_nSubTitleWidth = 120;
    LOGFONTA m_logFontSub{};
    CString m_strTitle;
    CStringArray m_arrTitleChars;
    int m_nCharSpacing = 50;
    int m_nCharRotation = 0;
    int m_nBorderWidth = 2;
    int m_nFigureSize = 20;
    CPoint m_ptSubTitleOffset;
    int m_nStampReserved[2] = {};
    int m_bFollowRect = 1;
    int m_nFigureMode = 0;
    int m_nFigureOffsetX = 0;
    int m_nFigureOffsetY = 0;
    CImageOper m_imgCountry;
    CImageOper m_imgPart;
    CImageOper m_imgFigure;

protected:
    void SetCircleText(CString title);

private:
    // The record of documents after this version carries the character rotation.
    static constexpr float CharRotationVersion = 1.0f;
    BOOL ReadVersionedRecord(CRecordReader& in, float version);
    void DrawTitle(CDC* dc, const SealLayout& layout);
    void DrawRing(CDC* dc, const SealLayout& layout);
    void DrawStar(CDC* dc, const CPoint* points);
    CImageOper* FigurePicture();
    void DrawTurned(CDC* dc);
};
