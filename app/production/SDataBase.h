#pragma once
// One record source of card production: a record set over one table that feeds the card,
// with the objects that show its columns and the records the operator steps through.

#include <cstdint>

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/data/AdoPointers.h"

class CTableInfo;

enum RecordSourceKind : std::int32_t {
    RecordSourceBoundTable = 0,
    RecordSourcePhotoTable = 1,
};

struct SDataBase {
    std::int32_t m_nKind = RecordSourceBoundTable;
    _RecordsetPtr m_pRecordset;
    CTableInfo* m_pTableInfo = nullptr;  // not owned
    CString m_strTableName;
    std::int32_t m_nRecordCount = 0;
    std::int32_t m_nCurrentIndex = -1;
    CPtrArray m_arrObjects;  // CBaseObject*, not owned
    CString m_strSQL;
    std::int32_t m_bOpened = 0;
    // Entry i: the offset of the source's i-th record from the record set's first row.
    CArrayOf<std::uint32_t> m_arrPositions;

    bool HasCurrentRecord() const {
        return m_nCurrentIndex >= 0 && m_nCurrentIndex < m_nRecordCount;
    }
};
