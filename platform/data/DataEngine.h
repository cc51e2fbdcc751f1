#pragma once
// What every back end offers the ADO layer: statements with positional parameters,
// results with their column metadata in ADO's terms, the table list and the key of a
// table. Record sets, fields and commands are built once on top of it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/CString.h"
#include "platform/data/AdoTypes.h"
#include "platform/data/Dialect.h"
#include "platform/data/Variant.h"

struct ColumnInfo {
    CString name;
    int type = adVarWChar;  // DataTypeEnum
    long definedSize = 0;
    long attributes = 0;  // FieldAttributeEnum bits
    CString baseTable;    // empty for computed columns
    CString baseColumn;
};

class IResultReader {
public:
    virtual ~IResultReader() = default;
    virtual const std::vector<ColumnInfo>& Columns() const = 0;
    // Steps to the next row; false after the last.
    virtual bool Next() = 0;
    // The value of column i in the current row, each column read at most once, in order.
    virtual _variant_t Value(int i) = 0;
    // The same value in its stored form, appended to a record set's row store.
    virtual void AppendValue(int i, std::string& store);
};

struct TableEntry {
    CString name;
    CString type;  // "TABLE", "VIEW", ...
};

using Parameters_t = std::vector<_variant_t>;

class IDataEngine {
public:
    virtual ~IDataEngine() = default;

    virtual std::unique_ptr<IResultReader> Query(const CString& sql,
                                                 const Parameters_t& params) = 0;
    // Runs a statement that returns no rows; the count of rows it changed.
    virtual long Execute(const CString& sql, const Parameters_t& params) = 0;
    // Runs a change meant for exactly one row; when it changes another number of rows
    // it is undone before anything is committed. The count of rows it changed.
    virtual long ExecuteForOneRow(const CString& sql, const Parameters_t& params) = 0;
    virtual std::vector<TableEntry> Tables() = 0;
    // The column expression that identifies a row of the table, when it has one.
    virtual std::optional<CString> KeyColumn(const CString& table) = 0;

    // One transaction at a time: the statements between BeginTrans and CommitTrans are
    // kept together, or undone together by RollbackTrans. Engines without transactions
    // raise adErrFeatureNotAvailable.
    virtual bool HasTransactions() const { return true; }
    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void RollbackTrans() = 0;

    virtual bool IsReadOnly() const = 0;
    virtual const CDialect& Dialect() const = 0;
    // The provider's own expanded form of the connection string.
    virtual CString ConnectionString() const = 0;
};
