#pragma once
// A running number on a card: counted from record to record in card production, with a
// minimum number of digits, an upper limit, optional text before and after, and
// optionally written into a column of the record produced.

#include "objects/DynamicText.h"

class CAutoNum : public CDynamicText {
public:
    explicit CAutoNum(IObjectView* parent = nullptr);
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

    void Update() override;
    int LoadFiled(_RecordsetPtr records, int record, int force) override;
    int Copy(CBaseObject* source) override;
    CString GetEmptyLabel() override;
    void WriteRecord(CRecordWriter& out) const override;

    // The text of a record made from the numbering settings alone.
    CString NumberText(int record) const;

    int m_bPrefix = 0;
    int m_bSuffix = 0;
    CString m_strPrefix;
    CString m_strSuffix;
    int m_nMax = 99;
    int m_nDigits = 2;
    int m_nStart = 1;
    int m_bWriteBack = 0;
    CString m_strWriteField;
    // Carries the step in documents: "0", the default, stands for a step of 1.
    CString m_strReserved = "0";
    int m_nStep = 1;

protected:
    BOOL ReadVersionedRecord(CRecordReader& in, float version) override;

private:
    static CString StepText(int step);
    static int StepFromText(const CString& text);
};
