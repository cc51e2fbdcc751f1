/*
 * Lists the ADO constants as unscoped enumerations, so they convert to the plain integers that ADO
 * uses. The numbers are ADO's own and must not be renumbered.
 */
#pragma once
// ADO's enumerations with their ADO values, as the database code is written in them.

#include "platform/core/WinTypes.h"

using HRESULT = std::int32_t;

enum DataTypeEnum : int {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adIDispatch = 9,
    adError = 10,
    adBoolean = 11,
    adVariant = 12,
    adIUnknown = 13,
    adDecimal = 14,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adUnsignedSmallInt = 18,
    adUnsignedInt = 19,
    adBigInt = 20,
    adUnsignedBigInt = 21,
    adFileTime = 64,
    adGUID = 72,
    adBinary = 128,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adUserDefined = 132,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adChapter = 136,
    adPropVariant = 138,
    adVarNumeric = 139,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
    adLongVarBinary = 205,
};

// Bit flags that combine in one value, such as 0x20 | 0x40 for a field that accepts and may hold
// nulls. adFldUnspecified has every bit set, so compare for it before testing single bits.
enum FieldAttributeEnum : long {
    adFldUnspecified = -1,
    adFldMayDefer = 0x2,
    adFldUpdatable = 0x4,
    adFldUnknownUpdatable = 0x8,
    adFldFixed = 0x10,
    adFldIsNullable = 0x20,
    adFldMayBeNull = 0x40,
    adFldLong = 0x80,
    adFldRowID = 0x100,
    adFldKeyColumn = 0x8000,
};

enum CursorTypeEnum : int {
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3,
};

enum LockTypeEnum : int {
    adLockUnspecified = -1,
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4,
};

// Not one plain list: adExecuteNoRecords is an option bit added to a command type, so adCmdText
// with it is 129.
enum CommandTypeEnum : long {
    adCmdUnspecified = -1,
    adCmdUnknown = 8,
    adCmdText = 1,
    adCmdTable = 2,
    adCmdStoredProc = 4,
    adCmdTableDirect = 512,
    adExecuteNoRecords = 128,
};

enum CursorLocationEnum : int {
    adUseServer = 2,
    adUseClient = 3,
};

// adModeReadWrite is adModeRead and adModeWrite combined (1 | 2).
enum ConnectModeEnum : int {
    adModeUnknown = 0,
    adModeRead = 1,
    adModeWrite = 2,
    adModeReadWrite = 3,
    adModeShareExclusive = 12,
};

// ADO states are bits, with closed as the absence of any.
enum ObjectStateEnum : long {
    adStateClosed = 0,
    adStateOpen = 1,
};

// adEditAdd marks a new record not yet saved, adEditInProgress a changed existing one.
enum EditModeEnum : int {
    adEditNone = 0,
    adEditInProgress = 1,
    adEditAdd = 2,
};

enum SchemaEnum : int {
    adSchemaTables = 20,
    adSchemaColumns = 4,
};

enum AffectEnum : int {
    adAffectCurrent = 1,
    adAffectGroup = 2,
    adAffectAll = 3,
};

enum ParameterDirectionEnum : int {
    adParamInput = 1,
};

// Long data: the long text and long binary types, read on demand.
constexpr bool IsLongDataType(int type) {
    // True for 201, 203 and 205 only; the ordinary variable-length types 200, 202 and 204 are not
    // long data.
    return type == adLongVarChar || type == adLongVarWChar || type == adLongVarBinary;
}
