#pragma once
// The basic shapes: ellipse, rectangle, triangle and the four lines, whose ends may carry
// arrowheads. The factory gives the shape its type code after construction.

#include <array>

#include "objects/BaseObject.h"

class CSimpleObj : public CBaseObject {
public:
    struct OBJDRAW {
        BYTE byType = 0;
        CRect rect;
        int bStartArrow = 0, bEndArrow = 0;
        int nStartSize = 0, nEndSize = 0;
        COLORREF crStart = 0, crEnd = 0;
    };
    using ArrowPolygon = std::array<CPoint, 4>;

    explicit CSimpleObj(IObjectView* parent = nullptr) : CBaseObject(parent) {}
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

    void DrawSimpleObj(CDC* dc, OBJDRAW* draw);
    // The arrowhead polygons of a line drawing: start first; FALSE where the end has none.
    static BOOL StartArrow(const OBJDRAW& draw, ArrowPolygon& polygon);
    static BOOL EndArrow(const OBJDRAW& draw, ArrowPolygon& polygon);

    void OnDraw(CDC* dc) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    CSize GetDefaultSize() override;
    int Copy(CBaseObject* source) override;
    int SaveToDoc(IStorage* storage, int& counter, int keepModified) override;
    int LoadFromDoc(IStorage* storage, CString streamName, float version) override;
    void WriteRecord(CRecordWriter& out) const override;
    BOOL ReadRecord(CRecordReader& in) override;

    int m_bStartArrow = 0;
    int m_bEndArrow = 0;
    int m_nStartArrowSize = 5;
    int m_nEndArrowSize = 5;
    COLORREF m_crStartArrow = 0;
    COLORREF m_crEndArrow = 0;
    COLORREF m_crFill = RGB(255, 255, 255);
    int m_nPenWidth = 1;

private:
    OBJDRAW Description() const;
};
