#pragma once
// The contact IC chip of a card design: a fixed text or a column's value written to a
// chip of a chosen type while the card passes the card printer's encoding station.
// The reader/writer and the card printer are vendor libraries loaded at run time. The
// document owns one and keeps it in "IC.ini".

#include "objects/BaseObject.h"
#include "platform/core/Arrays.h"
#include "platform/devices/DynamicLibrary.h"
#include "platform/devices/IcCardApi.h"

class CTableInfo;

using HANDLE = iccard::Handle;

class CICCard : public CBaseObject {
public:
    CICCard();
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }
    ~CICCard() override;

    void Destory() override;
    int SetCurPrintField(int record) override;
    int FreeFiled() override;
    int LoadFiled(_RecordsetPtr records, int record, int force) override;
    int RemoveFromDoc(IStorage*, int) override { return 1; }
    int SaveToDoc(IStorage* storage, int& counter, int keepModified) override;
    int LoadFromDoc(IStorage* storage, CString streamName, float version) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void WriteRecord(CRecordWriter& out) const override;
    BOOL ReadRecord(CRecordReader& in) override;

    int EndPrint(CDC* dc, CPrintInfo* info);
    int CanWriteCard() const { return m_nChipType > 0; }
    void SetDeviceHandle(HANDLE device) { m_hDevice = device; }
    static CString GetICCardName(int code);
    static int FeedCard();
    static int EjectCard();
    static int ToPrintMode();
    void OnSetOption(CTableInfo*) {}

    // The folder the reader and card-printer libraries are loaded from: the program
    // folder unless set (tests and demonstrations point it at the simulators).
    static void SetLibraryFolder(const CString& folder);
    // Opens the reader on a port and uses its handle; CloseReader closes what this opened.
    BOOL OpenReader(short port, long baud);
    void CloseReader();

    int m_bContinuePrint = 0;
    int m_bEnabled = 0;
    int m_bFixedText = 0;
    CString m_strText;
    CStringArray m_arrValues;
    int m_nChipType = 0;
    int m_nOffset = 0;
    int m_nZone = 0;
    HANDLE m_hDevice = nullptr;
    int m_bHex = 0;

protected:
    int IsCardValid();
    int WriteData(BYTE* data, BYTE count);

private:
    bool IsEncoding(const CPrintInfo* info) const;
    bool LoadReader();
    // The bytes to write for the print record; false when the step is to end.
    bool CardData(std::string& bytes);

    CDynamicLibrary m_reader;
    bool m_bReaderOpened = false;
    bool m_bJobCancelled = false;
};
