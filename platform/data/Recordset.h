#pragma once
// An ADO record set with the behaviour of a static cursor: the row count is known on
// opening, every position can be reached directly, a row that was edited is saved when
// the cursor leaves it. Opening reads every row's key and, up to a budget, its short
// values packed; rows past the budget are read a page at a time, long values when they
// are asked for.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/AdoPointers.h"
#include "platform/data/AdoTypes.h"
#include "platform/data/DataEngine.h"
#include "platform/data/Variant.h"

class Recordset : public std::enable_shared_from_this<Recordset> {
public:
    Recordset() = default;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // source: command text, or a table name with adCmdTable.
    void Open(const _variant_t& source, const _ConnectionPtr& connection,
              CursorTypeEnum cursor = adOpenStatic, LockTypeEnum lock = adLockReadOnly,
              long options = adCmdText);
    // The command's text and parameters on its connection.
    void Open(const _CommandPtr& command, CursorTypeEnum cursor = adOpenStatic,
              LockTypeEnum lock = adLockReadOnly);
    // Rows handed in whole (schema results), read-only.
    void OpenRows(const _ConnectionPtr& connection, std::vector<ColumnInfo> columns,
                  std::vector<std::vector<_variant_t>> rows);
    void Close();
    long GetState() const { return m_open ? adStateOpen : adStateClosed; }

    void PutCursorLocation(CursorLocationEnum location) { m_location = location; }
    CursorLocationEnum GetCursorLocation() const { return m_location; }
    void PutCacheSize(long size) { m_cacheSize = size > 0 ? size : 1; }
    long GetCacheSize() const { return m_cacheSize; }
    CursorTypeEnum GetCursorType() const { return m_cursor; }
    LockTypeEnum GetLockType() const { return m_lock; }
    _ConnectionPtr GetActiveConnection() const { return m_connection; }

    long GetRecordCount() const;
    bool GetadoEOF() const;
    bool GetBOF() const;
    EditModeEnum GetEditMode() const { return m_edit; }
    // The current row, counted from 0; -1 before the first, the count after the last.
    long GetAbsolutePosition() const { return m_position; }

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // n rows on from the current row (back for negative n).
    void Move(long n);

    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete(AffectEnum affect = adAffectCurrent);
    void UpdateBatch(AffectEnum affect = adAffectAll);

    FieldsPtr GetFields() const;
    _variant_t GetCollect(const _variant_t& index) const;
    void PutCollect(const _variant_t& index, const _variant_t& value);

    // For Field: the current row's value of column i and its changes.
    _variant_t ColumnValue(int i);
    void SetColumnValue(int i, const _variant_t& value);
    // Changes every time the current row or its values change.
    long RowSerial() const { return m_serial; }

private:
    struct KeyPlan {
        CString table;                     // the base table, delimited
        CString key;                       // the key column expression
        std::vector<CString> baseColumns;  // delimited, one per field
    };
    using Row = std::vector<_variant_t>;

    void OpenSource(const CString& source, const Parameters_t& params,
                    const _ConnectionPtr& connection, CursorTypeEnum cursor, LockTypeEnum lock,
                    long options);
    std::optional<KeyPlan> PlanKeys(const CString& sql, bool isTable, const CString& table);
    std::optional<std::vector<_variant_t>> ReadKeys(const KeyPlan& plan, const CString& sql,
                                                    bool isTable, const Parameters_t& params);
    // The rows of a source without keys, held whole within a budget.
    void ReadWholeRows(IResultReader& reader);
    void BuildFields();
    void RequireOpen() const;
    void RequireCurrent() const;
    void RequireUpdatable() const;
    void SavePendingEdit();
    void MoveTo(long position);

    void StoreRow(long position, const Row& row);
    _variant_t StoredValue(long position, int column);
    const Row& PageRow(long position);
    std::vector<Row> FetchRows(long first, long count);
    _variant_t LongValue(long position, int column);
    _variant_t ConvertForColumn(int column, const _variant_t& value) const;
    _variant_t InsertRow();
    void UpdateRow();
    void ForgetPages() {
        m_pages.clear();
        m_pageOrder.clear();
        m_nextPage = -1;
    }

    bool m_open = false;
    _ConnectionPtr m_connection;
    CursorTypeEnum m_cursor = adOpenStatic;
    LockTypeEnum m_lock = adLockReadOnly;
    CursorLocationEnum m_location = adUseServer;
    long m_cacheSize = 1;
    std::vector<ColumnInfo> m_columns;
    FieldsPtr m_fields;

    std::optional<KeyPlan> m_plan;  // none: the rows are held whole and read-only
    std::vector<_variant_t> m_keys;
    std::string m_store;                    // the short values of the first rows, packed
    std::vector<std::uint32_t> m_storedAt;  // where each held row starts in m_store
    std::vector<int> m_storedIndex;         // a column's place among the short ones, or -1
    std::size_t m_storedColumns = 0;
    Row m_unpacked;  // the current row's short values
    long m_unpackedSerial = -1;
    std::vector<Row> m_rows;
    std::map<long, std::vector<Row>> m_pages;  // page number -> rows
    std::deque<long> m_pageOrder;
    long m_nextPage = -1;  // the page after the last one read
    long m_longRow = -1;
    int m_longColumn = -1;
    _variant_t m_longValue;

    long m_position = -1;
    bool m_currentDeleted = false;
    EditModeEnum m_edit = adEditNone;
    std::map<int, _variant_t> m_changes;
    long m_positionBeforeAdd = -1;
    long m_serial = 0;
};
