#pragma once
// One table of a database connection: its name and its columns with their ADO type,
// defined size and attribute flags, read once through a record set and kept.

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/data/AdoPointers.h"

struct FieldInfo {
    CString m_strName;
    BYTE m_byType = 0;
    int m_nDefinedSize = 0;
    int m_nFixed = 0;
    int m_nUpdatable = 0;
    int m_nNullable = 0;
};

class CTableInfo {
public:
    CTableInfo();
    virtual ~CTableInfo();
    CTableInfo(const CTableInfo&) = delete;
    CTableInfo& operator=(const CTableInfo&) = delete;

    BOOL Open(BOOL bReload);
    void CloseRecordSet();
    void CopyTable(CTableInfo* pTarget);

    int GetFiledCount() const { return m_arrFields.GetSize(); }
    CString GetFiledName(int i) const;
    BYTE GetFiledType(int i) const;
    int GetFiledLength(int i) const;
    BOOL IsFiledVar(int i) const;
    BOOL IsFiledCanWrite(int i) const;
    BOOL IsFiledCanBeNull(int i) const;
    BOOL IsFieldExits(const CString& name) const;
    BOOL IsImageField(int i) const;
    BOOL IsFieldStringCompitable(int i) const;
    static CString TypeName(BYTE type);

    CString m_strName;
    _ConnectionPtr m_pConnection;

private:
    const FieldInfo* Field(int i) const;

    int m_bOpened = 0;
    CPtrArray m_arrFields;
};
