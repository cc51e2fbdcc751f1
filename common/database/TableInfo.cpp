/*
 * Reads a table's column descriptions from a short-lived record set and answers questions about
 * them by index or name. Open fills m_arrFields with FieldInfo objects owned by the table;
 * CloseRecordSet frees them, and both the destructor and a reload go through it. The index-based
 * getters rely on Field for the range check, so a bad index yields an empty, zero or FALSE answer.
 * Until Open has succeeded or CopyTable has filled the table, it has no columns.
 */
#include "common/database/TableInfo.h"

#include <algorithm>

#include "common/database/DBInfo.h"
#include "platform/data/ComError.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"

namespace {

struct TypeNameRow {
    BYTE type;
    const char* name;
};

// The names of the ADO types; those between asterisks are types the system cannot write.
const TypeNameRow kTypeNames[] = {
    {2, "16位整数"},
    {3, "整形"},
    {20, "整形"},
    {4, "单精度"},
    {5, "双精度"},
    {7, "日期"},
    {133, "日期"},
    {8, "字符串"},
    {129, "字符串"},
    {130, "字符串"},
    {200, "字符串"},
    {202, "字符串"},
    {11, "布尔"},
    {14, "十进制数"},
    {16, "8位整数"},
    {17, "8位无符号整数"},
    {18, "16位无符号整数"},
    {19, "32位无符号整数"},
    {128, "字节"},
    {134, "时间"},
    {135, "日期时间"},
    {201, "图像"},
    {203, "图像"},
    {205, "图像"},
    {0, "*adEmpty 不支持写*"},
    {6, "*adCurrency 不支持写*"},
    {9, "*adIDispatch 不支持写*"},
    {10, "*adError 不支持写*"},
    {12, "*adVariant 不支持写*"},
    {13, "*adIUnknown 不支持写*"},
    {21, "*adUnsignedBigInt 不支持写*"},
    {64, "*adFileTime 不支持写*"},
    {72, "*adGUID 不支持写*"},
    {131, "*adNumeric 不支持写*"},
    {132, "*adUserDefined 不支持写*"},
    {136, "*adChapter 不支持写*"},
    {138, "*adPropVariant 不支持写*"},
    {139, "*adVarNumeric 不支持写*"},
    {204, "*adVarBinary 不支持写*"},
};

// The types named without asterisks in kTypeNames, less 128 and the three picture types.
constexpr BYTE kStringCompatible[] = {2,  3,  4,  5,   7,   8,   11,  14,  16,  17,
                                      18, 19, 20, 129, 130, 133, 134, 135, 200, 202};

}  // namespace

CTableInfo::CTableInfo() = default;

CTableInfo::~CTableInfo() {
    CloseRecordSet();
    m_strName.clear();
    m_pConnection.reset();
}

// m_bOpened means that the columns are loaded, not that a cursor is open: the record set is closed
// again before returning. Name and connection must both be set first.
BOOL CTableInfo::Open(BOOL bReload) {
    if (m_strName.empty() || !m_pConnection)
        return FALSE;
    if (m_bOpened && !bReload)
        return TRUE;
    CloseRecordSet();
    try {
        auto recordset = std::make_shared<Recordset>();
        // adCmdTable has the name taken as a table name rather than as a command text.
        recordset->Open(_variant_t(m_strName), m_pConnection, adOpenKeyset, adLockOptimistic,
                        adCmdTable);
        auto fields = recordset->GetFields();
        for (short i = 0; i < fields->GetCount(); ++i) {
            auto field = fields->GetItem(_variant_t(i));
            auto* info = new FieldInfo;
            info->m_strName = field->GetName();
            // Keeps the low byte, which is enough for the codes in kTypeNames; the highest there
            // is 205.
            info->m_byType = static_cast<BYTE>(field->GetType() & 0xFF);
            const long attributes = field->GetAttributes();
            info->m_nFixed = attributes & adFldFixed;
            // The flags are stored as masked bits, not as 0 or 1, so the getters compare with
            // zero. Attributes 0x24 give m_nFixed 0, m_nUpdatable 4 and m_nNullable 32. A column
            // whose updatability is unknown counts as writable.
            info->m_nUpdatable =
                (attributes & adFldUnknownUpdatable) ? 1 : (attributes & adFldUpdatable);
            info->m_nNullable = attributes & adFldIsNullable;
            info->m_nDefinedSize = static_cast<int>(field->GetDefinedSize());
            m_arrFields.Add(info);
        }
        recordset->Close();
        m_bOpened = 1;
        return TRUE;
    } catch (_com_error& e) {
        CDBInfo::GenerateProviderError(m_pConnection);
        CDBInfo::GenerateComError(e);
        // A partial column list would pass for the table's columns.
        CloseRecordSet();
        return FALSE;
    }
}

// Invalidates FieldInfo pointers obtained from Field. Safe to repeat, as the array is emptied
// after the deletes.
void CTableInfo::CloseRecordSet() {
    for (void* p : m_arrFields)
        delete static_cast<FieldInfo*>(p);
    m_arrFields.RemoveAll();
    m_bOpened = 0;
}

// Gives the target its own copies of the columns. The target keeps its connection, and its
// m_bOpened stays 0, so a later Open(FALSE) with a connection reads the columns afresh. The target
// must be another object, because its columns are freed before copying starts.
void CTableInfo::CopyTable(CTableInfo* pTarget) {
    if (!pTarget)
        return;
    pTarget->CloseRecordSet();
    pTarget->m_strName = m_strName;
    for (void* p : m_arrFields)
        pTarget->m_arrFields.Add(new FieldInfo(*static_cast<FieldInfo*>(p)));
}

const FieldInfo* CTableInfo::Field(int i) const {
    if (i < 0 || i >= m_arrFields.GetSize())
        return nullptr;
    return static_cast<const FieldInfo*>(m_arrFields[i]);
}

CString CTableInfo::GetFiledName(int i) const {
    return Field(i) ? Field(i)->m_strName : CString();
}

BYTE CTableInfo::GetFiledType(int i) const {
    return Field(i) ? Field(i)->m_byType : 0;
}

int CTableInfo::GetFiledLength(int i) const {
    return Field(i) ? Field(i)->m_nDefinedSize : 0;
}

// Variable means that the fixed-length flag is clear; a bad index gives FALSE.
BOOL CTableInfo::IsFiledVar(int i) const {
    return Field(i) && Field(i)->m_nFixed == 0;
}

BOOL CTableInfo::IsFiledCanWrite(int i) const {
    return Field(i) && Field(i)->m_nUpdatable > 0;
}

BOOL CTableInfo::IsFiledCanBeNull(int i) const {
    return Field(i) && Field(i)->m_nNullable > 0;
}

// Compares without regard to case and looks only at columns already loaded.
BOOL CTableInfo::IsFieldExits(const CString& name) const {
    const CString lowered = name.Lower();
    for (void* p : m_arrFields) {
        if (static_cast<FieldInfo*>(p)->m_strName.Lower() == lowered)
            return TRUE;
    }
    return FALSE;
}

BOOL CTableInfo::IsImageField(int i) const {
    // The leading :: picks the free function; without it the name would resolve to this member.
    return Field(i) && ::IsImageField(Field(i)->m_byType);
}

BOOL CTableInfo::IsFieldStringCompitable(int i) const {
    return Field(i) && std::find(std::begin(kStringCompatible), std::end(kStringCompatible),
                                 Field(i)->m_byType) != std::end(kStringCompatible);
}

// A code absent from the table, such as 15, gives "*未知*".
CString CTableInfo::TypeName(BYTE type) {
    for (const auto& row : kTypeNames) {
        if (row.type == type)
            return CString::FromUTF8(row.name);
    }
    return CString::FromUTF8("*未知*");
}
