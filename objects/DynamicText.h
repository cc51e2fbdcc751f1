#pragma once
// Text that changes from card to card: bound to a column of the document's table, it
// shows the column's name while designing and the value of the current record in card
// production. Values are held for a few records around the one shown.

#include "objects/BoundObject.h"
#include "objects/StaticText.h"

class CDynamicText : public TBoundObject<CStaticText> {
public:
    explicit CDynamicText(IObjectView* parent = nullptr);
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

    void Update() override;
    int SaveToDoc(IStorage* storage, int& counter, int keepModified) override;
    int LoadFromDoc(IStorage* storage, CString streamName, float version) override;
    CSize GetDefaultSize() override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnDraw(CDC* dc) override;
    CString GetEmptyLabel() override;
    void WriteRecord(CRecordWriter& out) const override;
    BOOL ReadRecord(CRecordReader& in) override;
    using CStaticText::ResetRectByFont;
    virtual void ResetRectByFont();

protected:
    // The record of documents from this version on carries the identity card item.
    static constexpr float IdCardItemVersion = 3.0f;
    // The record this object writes, read as a document of the given version stored it.
    virtual BOOL ReadVersionedRecord(CRecordReader& in, float version);
    // The fields before and after those a derived class inserts after the font.
    void WriteRecordHead(CRecordWriter& out) const;
    void WriteRecordTail(CRecordWriter& out) const;

    struct RecordHead {
        std::int32_t scale = 0;
        COLORREF colour = 0;
        CString text, field;
        std::int32_t fieldLength = 0;
        LOGFONTA font{};
    };
    struct RecordTail {
        std::int32_t rotation = 0, align = 0, wrap = 0, charsPerLine = 0, charExtra = 0;
        std::int32_t idCardItem = -1;
        CRect rect;
    };
    static BOOL ReadRecordHead(CRecordReader& in, RecordHead& head);
    BOOL ReadRecordTail(CRecordReader& in, float version, RecordTail& tail) const;
    void ApplyRecord(const RecordHead& head, const RecordTail& tail);
};
