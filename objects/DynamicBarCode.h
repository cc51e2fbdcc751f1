#pragma once
// A barcode whose content comes from a column of the document's table: a placeholder
// barcode while designing, the barcode of the record shown in card production, and one
// made afresh from the printed record for each card printed.

#include "objects/BoundObject.h"
#include "objects/StaticBarCode.h"

class CDynamicBarCode : public TBoundObject<CStaticBarCode> {
public:
    explicit CDynamicBarCode(IObjectView* parent = nullptr);
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

    void Update() override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void WriteRecord(CRecordWriter& out) const override;
    BOOL ReadRecord(CRecordReader& in) override;
};
