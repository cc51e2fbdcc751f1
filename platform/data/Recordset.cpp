/*
 * Runs a query and lets a cursor walk and edit its rows. When PlanKeys finds one base table with a
 * key, ReadKeys loads the keys and the first rows' short values, and ColumnValue reads from the
 * packed store, the page cache or the database by key; otherwise the rows are held whole and
 * read-only. SetColumnValue and AddNew gather values in m_changes until Update writes them, and a
 * move saves them before it leaves the row. m_position indexes m_keys or m_rows, and moves and
 * edits raise m_serial so that copies taken from the row can be seen to be stale.
 */
#include "platform/data/Recordset.h"

#include <algorithm>
#include <unordered_map>

#include "platform/data/ComError.h"
#include "platform/data/Command.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/ProviderError.h"
#include "platform/data/SqlText.h"
#include "platform/data/StoredCell.h"

namespace {

// Rows are read in pages of ten; a cursor walking forward reads twenty pages at a time.
constexpr long kPageRows = 10;
// Twenty pages of ten rows make one query of up to 200 keys.
constexpr long kPagesAhead = 20;
// At most 64 pages, or 640 rows, stay cached. This must not fall below kPagesAhead, or a single
// read ahead would push out the very page it was asked for.
constexpr std::size_t kPagesKept = 64;
// The short values of the rows are held up to this many bytes; later rows are read in pages.
constexpr std::size_t kStoreBudget = 32u << 20;
// Rows without a key are held whole, up to this many bytes; a source with more (or one that
// never ends, a recursive view) is refused rather than filling the memory.
constexpr std::size_t kWholeRowsBudget = 256u << 20;

// An estimate for the whole-rows budget: the variant itself plus its text at wchar_t width or its
// raw bytes. Whatever the allocator adds is not counted.
std::size_t HeldBytes(const _variant_t& value) {
    std::size_t bytes = sizeof(_variant_t);
    if (value.IsText())
        bytes += value.TextValue().length() * sizeof(wchar_t);
    else if (value.IsBytes())
        bytes += value.Bytes().size();
    return bytes;
}

// Integer keys compare as 64-bit values whatever width the engine read them with.
_variant_t NormaliseKey(const _variant_t& key) {
    if (key.IsInteger())
        return _variant_t(static_cast<long long>(key.IntegerValue()));
    return key;
}

// The prefix keeps kinds of key apart in the hash map of FetchRows: the number 5 becomes "i5" and
// the text "5" becomes "s5". Each byte of a binary key becomes one wide character.
std::wstring KeyText(const _variant_t& key) {
    if (key.IsInteger())
        return L"i" + std::to_wstring(key.IntegerValue());
    if (key.IsBytes())
        return L"b" + std::wstring(key.Bytes().begin(), key.Bytes().end());
    return L"s" + key.ToString().ToStdWstring();
}

[[noreturn]] void NotUpdatable() {
    ThrowComError(adErrFeatureNotAvailable,
                  "Current Recordset does not support updating. This may be a limitation of the "
                  "provider, or of "
                  "the selected locktype.");
}

bool IsIntegerType(int t) {
    return t == adSmallInt || t == adInteger || t == adTinyInt || t == adUnsignedTinyInt ||
           t == adUnsignedSmallInt || t == adUnsignedInt || t == adBigInt || t == adUnsignedBigInt;
}
// Currency and decimal types count as real too, so ConvertForColumn turns their values into
// doubles.
bool IsRealType(int t) {
    return t == adSingle || t == adDouble || t == adCurrency || t == adDecimal || t == adNumeric ||
           t == adVarNumeric;
}
bool IsDateType(int t) {
    return t == adDate || t == adDBDate || t == adDBTime || t == adDBTimeStamp;
}
bool IsBinaryType(int t) {
    return t == adBinary || t == adVarBinary || t == adLongVarBinary;
}
bool IsTextType(int t) {
    return t == adBSTR || t == adChar || t == adWChar || t == adVarChar || t == adVarWChar ||
           t == adLongVarChar || t == adLongVarWChar;
}

// A change that met more than its one row, and was undone.
CString TooManyRows(const char* change) {
    return CString(
               "Key column information is insufficient or incorrect. Too many rows were "
               "affected by ") +
           change + ". The change was undone.";
}

// Three give "?, ?, ?"; zero gives an empty text, which is why InsertRow has a separate statement
// for a row without values.
CString JoinPlaceholders(std::size_t n) {
    CString out;
    for (std::size_t i = 0; i < n; ++i)
        out += i ? ", ?" : "?";
    return out;
}

}  // namespace

void Recordset::Open(const _variant_t& source, const _ConnectionPtr& connection,
                     CursorTypeEnum cursor, LockTypeEnum lock, long options) {
    OpenSource(source.ToString(), {}, connection, cursor, lock, options);
}

void Recordset::Open(const _CommandPtr& command, CursorTypeEnum cursor, LockTypeEnum lock) {
    if (!command)
        ThrowComError(adErrInvalidArgument,
                      "Arguments are of the wrong type, are out of acceptable range, or are in "
                      "conflict with one another.");
    OpenSource(command->GetCommandText(), command->GetParameters()->Values(),
               command->GetActiveConnection(), cursor, lock, command->GetCommandType());
}

// The statement runs once for its columns, and that reader stays open while keys are tried,
// because ReadWholeRows takes the rows from it if no key plan works. m_open is set only after all
// reading has succeeded, so a failure on the way leaves the record set closed.
void Recordset::OpenSource(const CString& source, const Parameters_t& params,
                           const _ConnectionPtr& connection, CursorTypeEnum cursor,
                           LockTypeEnum lock, long options) {
    if (m_open)
        ThrowComError(adErrObjectOpen, "Operation is not allowed when the object is open.");
    if (!connection || connection->GetState() != adStateOpen)
        ThrowComError(adErrObjectClosed,
                      "The connection cannot be used to perform this operation. It is either "
                      "closed or invalid in "
                      "this context.");
    IDataEngine& engine = connection->Engine();
    const bool isTable = (options & (adCmdTable | adCmdTableDirect)) != 0;
    const CString sql = isTable ? "SELECT * FROM " + engine.Dialect().TableName(source) : source;
    auto reader = engine.Query(sql, params);
    // PlanKeys and ReadKeys reach the engine through m_connection and look at m_columns, so both
    // are set before them.
    m_connection = connection;
    m_columns = reader->Columns();
    // The cursor type is only kept for GetCursorType and does not alter how the record set moves.
    // The lock does matter: left unspecified it becomes read-only, and RequireUpdatable then
    // refuses changes.
    m_cursor = cursor == adOpenUnspecified ? adOpenForwardOnly : cursor;
    m_lock = lock == adLockUnspecified ? adLockReadOnly : lock;
    m_plan = PlanKeys(sql, isTable, source);
    // Numbers the short columns in order and leaves -1 for long ones. Columns id, memo (long) and
    // name get 0, -1 and 1, with m_storedColumns ending at 2.
    m_storedIndex.assign(m_columns.size(), -1);
    m_storedColumns = 0;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (!IsLongDataType(m_columns[i].type))
            m_storedIndex[i] = static_cast<int>(m_storedColumns++);
    }
    std::optional<std::vector<_variant_t>> keys;
    if (m_plan)
        keys = ReadKeys(*m_plan, sql, isTable, params);
    if (keys) {
        m_keys = std::move(*keys);
    } else {
        // Without a plan the record set counts and reads m_rows instead of m_keys, and
        // RequireUpdatable refuses every change.
        m_plan.reset();
        ReadWholeRows(*reader);
    }
    reader.reset();
    m_open = true;
    m_position = 0;
    BuildFields();
    // The object must be owned by a shared_ptr here, or shared_from_this throws.
    connection->Track(shared_from_this());
}

// The total is checked after each row, so a source that never ends is stopped as soon as it passes
// the budget, at most one row beyond it.
void Recordset::ReadWholeRows(IResultReader& reader) {
    const int n = static_cast<int>(m_columns.size());
    std::size_t held = 0;
    while (reader.Next()) {
        Row row;
        row.reserve(m_columns.size());
        held += sizeof(Row);
        for (int i = 0; i < n; ++i) {
            row.push_back(reader.Value(i));
            held += HeldBytes(row.back());
        }
        m_rows.push_back(std::move(row));
        if (held > kWholeRowsBudget) {
            // The memory is given back before the error is raised, as the Recordset object may
            // live on after the failed opening.
            m_rows.clear();
            m_rows.shrink_to_fit();
            RaiseProviderError(*m_connection->GetErrors(), E_FAIL_HR,
                               {{CString::Format("The rows of this source take more than %zu MB "
                                                 "and have no key to read them by, more than a "
                                                 "record set holds (a recursive view may never "
                                                 "end). Open a table or a query with fewer rows.",
                                                 kWholeRowsBudget >> 20),
                                 "", 0}},
                               "ADODB.Recordset");
        }
    }
}

// Takes over finished rows without running a query. Each row needs one value per column, since
// ColumnValue indexes it by column number. The connection may be null; BuildFields then uses a
// default dialect.
void Recordset::OpenRows(const _ConnectionPtr& connection, std::vector<ColumnInfo> columns,
                         std::vector<std::vector<_variant_t>> rows) {
    if (m_open)
        ThrowComError(adErrObjectOpen, "Operation is not allowed when the object is open.");
    m_connection = connection;
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    m_cursor = adOpenStatic;
    m_lock = adLockReadOnly;
    m_open = true;
    m_position = 0;
    BuildFields();
    if (connection)
        connection->Track(shared_from_this());
}

// Decides whether rows can be found again by key. It gives up, and the rows are then held whole,
// when the columns come from different tables, the statement is not over a single table, or the
// engine reports no key for it.
std::optional<Recordset::KeyPlan> Recordset::PlanKeys(const CString& sql, bool isTable,
                                                      const CString& table) {
    IDataEngine& engine = m_connection->Engine();
    const CDialect& dialect = engine.Dialect();
    CString base;
    // True when result labels are taken as the table's own column names: at once for a table, and
    // for a statement only after the probe below has confirmed them.
    bool labelsAreColumns = isTable;
    if (isTable) {
        base = dialect.BareTableName(table);
    } else {
        for (const auto& c : m_columns) {
            // One column of unknown origin, such as an expression, discards what the driver said
            // about the others, and the statement text decides instead.
            if (c.baseTable.empty() || c.baseColumn.empty()) {
                base.clear();
                break;
            }
            if (base.empty())
                base = c.baseTable;
            if (base != c.baseTable)
                return std::nullopt;
        }
        // The text must pass even when the driver names one base table for all columns, because
        // ReadKeys later rebuilds the statement around that table.
        if (!SingleSourceTable(sql))
            return std::nullopt;
        if (base.empty()) {
            // The driver does not say where columns come from: a plain SELECT over one
            // table whose result columns all carry the table's own column names.
            base = *SingleSourceTable(sql);
            labelsAreColumns = true;
        }
    }
    if (base.empty() || m_columns.empty())
        return std::nullopt;
    const auto key = engine.KeyColumn(base);
    if (!key)
        return std::nullopt;
    KeyPlan plan;
    plan.table = dialect.QuoteIdentifier(base);
    plan.key = *key;
    if (labelsAreColumns && !isTable) {
        // The condition is false for every row, so the probe returns the table's column list
        // without any data. A label that is not among them, such as an alias, ends the plan.
        auto probe = engine.Query("SELECT * FROM " + plan.table + " WHERE 1 = 0", {});
        for (const auto& c : m_columns) {
            const auto& own = probe->Columns();
            if (std::none_of(own.begin(), own.end(), [&](const ColumnInfo& o) {
                    return dialect.SameIdentifier(o.name, c.name);
                }))
                return std::nullopt;
        }
    }
    // Kept in the order of m_columns, so a field's index also finds its column name in the
    // statements built later.
    for (const auto& c : m_columns)
        plan.baseColumns.push_back(dialect.QuoteIdentifier(
            labelsAreColumns || c.baseColumn.empty() ? c.name : c.baseColumn));
    return plan;
}

// Tries twice: first the keys with the short values, then the keys alone. Each attempt starts with
// an empty key list and store, so nothing half read survives a failure. If both fail, the result
// is empty and OpenSource falls back to whole rows.
std::optional<std::vector<_variant_t>> Recordset::ReadKeys(const KeyPlan& plan, const CString& sql,
                                                           bool isTable,
                                                           const Parameters_t& params) {
    IDataEngine& engine = m_connection->Engine();
    const CDialect& dialect = engine.Dialect();
    // The key of every row in the order of the statement's own rows, with the values of
    // the short columns while they fit the row store; long values stay in the database.
    CString shortColumns;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_storedIndex[i] < 0)
            continue;
        shortColumns +=
            ", " + (isTable ? plan.baseColumns[i] : dialect.QuoteIdentifier(m_columns[i].name));
    }
    // A statement is wrapped as a subquery with the key added in front as k__, so its own
    // conditions still choose the rows. The short columns are then picked from it by their result
    // labels, while a table is read directly by its column names.
    const CString from = isTable ? " FROM " + plan.table
                                 : " FROM (SELECT " + plan.table + "." + plan.key + " AS k__, " +
                                       *SelectTail(sql) + ") q__";
    const CString key = isTable ? plan.key : CString("k__");
    for (const bool withValues : {true, false}) {
        try {
            std::vector<_variant_t> keys;
            m_store.clear();
            m_storedAt.clear();
            auto reader =
                engine.Query("SELECT " + key + (withValues ? shortColumns : CString()) + from,
                             isTable ? Parameters_t{} : params);
            const int stored = withValues ? static_cast<int>(m_storedColumns) : 0;
            while (reader->Next()) {
                keys.push_back(NormaliseKey(reader->Value(0)));
                // Once the store has passed its budget it does not shrink within this loop, so the
                // rows with values are always the first ones. That lets m_storedAt be indexed by
                // position and its size mark where paging starts.
                if (stored == 0 || m_store.size() > kStoreBudget)
                    continue;
                m_storedAt.push_back(static_cast<std::uint32_t>(m_store.size()));
                for (int j = 1; j <= stored; ++j)
                    reader->AppendValue(j, m_store);
            }
            return keys;
        } catch (const _com_error&) {
            // Names the statement cannot select again, or no keys at all: try less.
            m_connection->GetErrors()->Clear();
        }
    }
    m_store.clear();
    m_storedAt.clear();
    return std::nullopt;
}

// Appends the row's short values to m_store and points the position at them; the bytes of an
// earlier copy stay behind unused. A position past the end of m_storedAt is ignored, since it
// would leave a gap in the run of stored rows.
void Recordset::StoreRow(long position, const Row& row) {
    if (position > static_cast<long>(m_storedAt.size()))
        return;
    const auto at = static_cast<std::uint32_t>(m_store.size());
    std::string scratch;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_storedIndex[i] >= 0)
            AppendCell(m_store, CellOfVariant(row[i], scratch));
    }
    if (position == static_cast<long>(m_storedAt.size()))
        m_storedAt.push_back(at);
    else
        m_storedAt[static_cast<std::size_t>(position)] = at;
}

// Works for the cursor's row only: the unpacked copy is tagged with m_serial, not with the
// position, so asking for another position without a change of serial would return the wrong row.
_variant_t Recordset::StoredValue(long position, int column) {
    // The row is unpacked once when the cursor reaches it; its fields are read from that.
    if (m_unpackedSerial != m_serial) {
        std::size_t at = m_storedAt[static_cast<std::size_t>(position)];
        m_unpacked.assign(m_columns.size(), _variant_t::Null());
        // Cells carry no offsets of their own here, so they are read in the same column order in
        // which ReadKeys and StoreRow wrote them. Long columns stay Null.
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            if (m_storedIndex[i] >= 0)
                m_unpacked[i] = VariantOfCell(ReadCell(m_store, at), m_columns[i].type);
        }
        m_unpackedSerial = m_serial;
    }
    return m_unpacked[static_cast<std::size_t>(column)];
}

void Recordset::BuildFields() {
    // Fields refer back through a weak pointer, so they do not keep the record set alive.
    m_fields =
        std::make_shared<Fields>(m_connection ? m_connection->Engine().Dialect() : CDialect());
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        m_fields->Add(std::make_shared<Field>(weak_from_this(), static_cast<int>(i), m_columns[i]));
}

// A pending edit is dropped, not saved. Closing a second time raises the closed error. Raising
// m_serial makes the unpacked row stale, so a later opening cannot return values from this one.
void Recordset::Close() {
    RequireOpen();
    m_open = false;
    m_plan.reset();
    m_keys.clear();
    m_rows.clear();
    m_store.clear();
    m_storedAt.clear();
    ForgetPages();
    m_longRow = -1;
    m_longValue = _variant_t();
    m_changes.clear();
    m_edit = adEditNone;
    m_position = -1;
    m_currentDeleted = false;
    ++m_serial;
    m_connection.reset();
}

void Recordset::RequireOpen() const {
    if (!m_open)
        ThrowComError(adErrObjectClosed, "Operation is not allowed when the object is closed.");
}

// A row being added counts as current although it has no position yet. After a delete m_position
// already points at the following row, so the flag is needed to stop reads from silently using
// that row.
void Recordset::RequireCurrent() const {
    RequireOpen();
    if (m_edit == adEditAdd)
        return;
    if (m_currentDeleted || m_position < 0 || m_position >= GetRecordCount())
        ThrowComError(adErrNoCurrentRecord,
                      "Either BOF or EOF is True, or the current record has been deleted. "
                      "Requested operation "
                      "requires a current record.");
}

// Changes need three things: a lock other than read-only, a key plan to address the row by, and an
// engine that accepts writes.
void Recordset::RequireUpdatable() const {
    RequireOpen();
    if (m_lock == adLockReadOnly || !m_plan || m_connection->Engine().IsReadOnly())
        NotUpdatable();
}

long Recordset::GetRecordCount() const {
    RequireOpen();
    return static_cast<long>(m_plan ? m_keys.size() : m_rows.size());
}

// A pending new row counts as a row, so neither end is reported while adding. An empty record set
// is at both ends at once, wherever m_position stands.
bool Recordset::GetadoEOF() const {
    RequireOpen();
    if (m_edit == adEditAdd)
        return false;
    return GetRecordCount() == 0 || m_position >= GetRecordCount();
}

bool Recordset::GetBOF() const {
    RequireOpen();
    if (m_edit == adEditAdd)
        return false;
    return GetRecordCount() == 0 || m_position < 0;
}

void Recordset::SavePendingEdit() {
    if (m_edit != adEditNone)
        Update();
}

// Saves first, so if the save throws, the cursor stays on the edited row. The position is then
// held between -1 and the row count: with 5 rows, a target of 12 becomes 5, the end.
void Recordset::MoveTo(long position) {
    SavePendingEdit();
    m_position = std::clamp(position, -1L, GetRecordCount());
    m_currentDeleted = false;
    ++m_serial;
}

void Recordset::MoveFirst() {
    RequireOpen();
    MoveTo(0);
}

void Recordset::MoveLast() {
    RequireOpen();
    // Saved before the count is read, because a pending new row adds one: with 5 rows and one
    // being added, the last position is 5, not 4.
    SavePendingEdit();
    MoveTo(GetRecordCount() - 1);
}

void Recordset::MoveNext() {
    RequireOpen();
    // At the end there is no current row, so RequireCurrent is called for the error it raises;
    // MovePrevious does the same at the beginning.
    if (GetadoEOF())
        RequireCurrent();
    Move(1);
}

void Recordset::MovePrevious() {
    RequireOpen();
    if (GetBOF())
        RequireCurrent();
    Move(-1);
}

// After deleting position 4, that position holds the former row 5, so Move(1) must stay at 4 while
// Move(-1) goes to 3. The edit is saved before the target is worked out, since saving a new row
// moves m_position to it.
void Recordset::Move(long n) {
    RequireOpen();
    SavePendingEdit();
    // A deleted row leaves its place between its neighbours.
    const long target = m_currentDeleted && n > 0 ? m_position + n - 1 : m_position + n;
    MoveTo(target);
}

// An earlier edit is saved before the position is noted, because saving an added row moves the
// cursor. Nothing reaches the database until Update.
void Recordset::AddNew() {
    RequireUpdatable();
    SavePendingEdit();
    m_positionBeforeAdd = m_position;
    m_edit = adEditAdd;
    m_changes.clear();
    ++m_serial;
}

void Recordset::CancelUpdate() {
    RequireOpen();
    if (m_edit == adEditAdd)
        m_position = m_positionBeforeAdd;
    m_changes.clear();
    m_edit = adEditNone;
    ++m_serial;
}

// Writes the pending edit, then reads the row back from the database so that defaults and
// conversions made there become visible. Without a pending edit it does nothing.
void Recordset::Update() {
    RequireOpen();
    if (m_edit == adEditNone)
        return;
    RequireUpdatable();
    // On failure nothing below runs: the edit stays pending for another try or a cancel.
    if (m_edit == adEditAdd) {
        const _variant_t key = InsertRow();
        // A new row goes to the end whatever the statement's own order is, so existing positions
        // stay valid.
        m_keys.push_back(key);
        m_position = static_cast<long>(m_keys.size()) - 1;
    } else {
        UpdateRow();
    }
    // The row's page is dropped even for an insert: with 25 rows, page 2 holds five, and the new
    // row at position 25 would need a sixth. Resetting m_nextPage makes the next page read a
    // single page.
    m_pages.erase(m_position / kPageRows);
    m_nextPage = -1;
    // The stored copy of the row takes the values as the database keeps them.
    if (m_position <= static_cast<long>(m_storedAt.size()))
        StoreRow(m_position, FetchRows(m_position, 1).front());
    m_longRow = -1;
    m_changes.clear();
    m_edit = adEditNone;
    m_currentDeleted = false;
    ++m_serial;
}

// No batch is collected: rows are written as the cursor leaves them, so only the current row can
// still be pending.
void Recordset::UpdateBatch(AffectEnum) {
    RequireOpen();
    SavePendingEdit();
}

// While a row is being added this only cancels the add. Otherwise the row is deleted by key, and a
// failure raises before anything held here changes, so the keys and a pending edit remain as they
// were.
void Recordset::Delete(AffectEnum) {
    RequireUpdatable();
    if (m_edit == adEditAdd) {
        CancelUpdate();
        return;
    }
    RequireCurrent();
    IDataEngine& engine = m_connection->Engine();
    const long changed =
        engine.ExecuteForOneRow("DELETE FROM " + m_plan->table + " WHERE " + m_plan->key + " = ?",
                                {m_keys[static_cast<std::size_t>(m_position)]});
    if (changed == 0)
        ThrowComError(adErrRowNotLocated,
                      "Key value for this row was changed or deleted at the data store.");
    if (changed != 1)
        ThrowComError(adErrRowNotLocated, TooManyRows("delete"));
    m_changes.clear();
    m_edit = adEditNone;
    // Keys and store offsets are removed together so that both stay indexed by position. Every
    // later row moves down one, which shifts page boundaries and the remembered long value, so
    // those caches are emptied.
    m_keys.erase(m_keys.begin() + m_position);
    if (m_position < static_cast<long>(m_storedAt.size()))
        m_storedAt.erase(m_storedAt.begin() + m_position);
    ForgetPages();
    m_longRow = -1;
    m_currentDeleted = true;
    ++m_serial;
}

// Inserts only the columns that were set, leaving the others to the database's defaults, and
// returns the key by which the row is found from then on.
_variant_t Recordset::InsertRow() {
    IDataEngine& engine = m_connection->Engine();
    CString columns;
    Parameters_t params;
    std::optional<_variant_t> givenKey;
    for (const auto& [i, value] : m_changes) {
        const CString& column = m_plan->baseColumns[static_cast<std::size_t>(i)];
        columns += columns.empty() ? column : ", " + column;
        params.push_back(value);
        if (column == m_plan->key)
            givenKey = value;
    }
    if (params.empty())
        engine.Execute("INSERT INTO " + m_plan->table + " DEFAULT VALUES", {});
    else
        engine.Execute("INSERT INTO " + m_plan->table + " (" + columns + ") VALUES (" +
                           JoinPlaceholders(params.size()) + ")",
                       params);
    // A key given by the caller is used as it is; only otherwise is the connection asked for the
    // last identity.
    if (givenKey)
        return NormaliseKey(*givenKey);
    auto reader = engine.Query(engine.Dialect().LastIdentityQuery(), {});
    if (!reader->Next())
        ThrowComError(adErrRowNotLocated, "The new row's key cannot be read.");
    return NormaliseKey(reader->Value(0));
}

void Recordset::UpdateRow() {
    if (m_changes.empty())
        return;
    IDataEngine& engine = m_connection->Engine();
    CString assignments;
    Parameters_t params;
    for (const auto& [i, value] : m_changes) {
        if (!assignments.empty())
            assignments += ", ";
        assignments += m_plan->baseColumns[static_cast<std::size_t>(i)] + " = ?";
        params.push_back(value);
    }
    // The key goes last because its placeholder follows those of the assignments, as in "SET a =
    // ?, b = ? WHERE id = ?".
    params.push_back(m_keys[static_cast<std::size_t>(m_position)]);
    const long changed = engine.ExecuteForOneRow(
        "UPDATE " + m_plan->table + " SET " + assignments + " WHERE " + m_plan->key + " = ?",
        params);
    if (changed == 0)
        ThrowComError(adErrRowNotLocated,
                      "Row cannot be located for updating. Some values may have been changed since "
                      "it was last read.");
    if (changed != 1)
        ThrowComError(adErrRowNotLocated, TooManyRows("update"));
}

// Position 237 is slot 7 of page 23, which starts at row 230. The returned reference lasts only
// while its page stays cached, so ColumnValue copies the value out at once.
const Recordset::Row& Recordset::PageRow(long position) {
    const long page = position / kPageRows;
    if (auto it = m_pages.find(page); it != m_pages.end())
        return it->second[static_cast<std::size_t>(position % kPageRows)];
    // Reading on from the last page read takes up to 200 rows; a jump or a step back takes ten.
    // The count is cut at the last row, so the final page may be short.
    const bool forward = page == m_nextPage;
    const long first = page * kPageRows;
    const long count = std::min(kPageRows * (forward ? kPagesAhead : 1), GetRecordCount() - first);
    std::vector<Row> rows = FetchRows(first, count);
    for (long p = 0; p * kPageRows < count; ++p) {
        if (m_pageOrder.size() >= kPagesKept) {
            m_pages.erase(m_pageOrder.front());
            m_pageOrder.pop_front();
        }
        const auto from = rows.begin() + p * kPageRows;
        const auto to = rows.begin() + std::min(count, (p + 1) * kPageRows);
        m_pages[page + p] =
            std::vector<Row>(std::make_move_iterator(from), std::make_move_iterator(to));
        m_pageOrder.push_back(page + p);
    }
    // Rounds up to whole pages: 15 rows from page 23 fill two pages, so the next one is 25.
    m_nextPage = page + (count + kPageRows - 1) / kPageRows;
    return m_pages[page][static_cast<std::size_t>(position % kPageRows)];
}

// Returns exactly count rows in the order of m_keys, whatever order the database answers in. A row
// whose key is no longer found stays all Null, as do long columns, which LongValue reads on
// demand.
std::vector<Recordset::Row> Recordset::FetchRows(long first, long count) {
    CString columns = m_plan->key;
    std::vector<int> read;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (IsLongDataType(m_columns[i].type))
            continue;
        columns += ", " + m_plan->baseColumns[i];
        read.push_back(static_cast<int>(i));
    }
    const Parameters_t keys(m_keys.begin() + first, m_keys.begin() + first + count);
    // Rising whole-number keys without large gaps are read as one range, in key order;
    // any others one by one through IN.
    bool range = !keys.empty() && keys.front().IsInteger();
    for (std::size_t k = 1; range && k < keys.size(); ++k)
        range = keys[k].IsInteger() && keys[k].IntegerValue() > keys[k - 1].IntegerValue();
    // Four keys 10, 11, 13, 14 span 4, below 8, and are read as a range; 1, 5, 9, 20 span 19 and
    // go through IN. The limit keeps a range from dragging in many rows that are not wanted.
    range = range && keys.back().IntegerValue() - keys.front().IntegerValue() < 2 * count;
    const CString select = "SELECT " + columns + " FROM " + m_plan->table + " WHERE " + m_plan->key;
    auto reader =
        range ? m_connection->Engine().Query(select + " BETWEEN ? AND ? ORDER BY " + m_plan->key,
                                             {keys.front(), keys.back()})
              : m_connection->Engine().Query(select + " IN (" + JoinPlaceholders(keys.size()) + ")",
                                             keys);
    std::vector<Row> rows(static_cast<std::size_t>(count),
                          Row(m_columns.size(), _variant_t::Null()));
    std::unordered_map<std::wstring, std::size_t> slot;
    if (!range) {
        for (std::size_t k = 0; k < keys.size(); ++k)
            slot.emplace(KeyText(keys[k]), k);
    }
    // Rows and keys both rise, so one forward pass matches them. With keys 10, 12, 13, a database
    // row 11 matches nothing and is skipped, and 12 then takes slot 1.
    std::size_t next = 0;
    while (reader->Next()) {
        const _variant_t key = NormaliseKey(reader->Value(0));
        std::size_t at = keys.size();
        if (range) {
            // Rows in the range that are not in this record set are passed over.
            while (next < keys.size() && keys[next].IntegerValue() < key.IntegerValue())
                ++next;
            if (next < keys.size() && keys[next].IntegerValue() == key.IntegerValue())
                at = next++;
        } else if (auto it = slot.find(KeyText(key)); it != slot.end()) {
            at = it->second;
        }
        if (at == keys.size())
            continue;
        Row& row = rows[at];
        // Result column 0 is the key, so the values start at 1; read maps each back to its field.
        for (std::size_t j = 0; j < read.size(); ++j)
            row[static_cast<std::size_t>(read[j])] = reader->Value(static_cast<int>(j) + 1);
    }
    return rows;
}

// Remembers one value, the last one asked for, so repeated reads of a field do not query again.
// Update, Delete and Close reset m_longRow because the value or the positions may have changed. A
// row that has gone reads as Null.
_variant_t Recordset::LongValue(long position, int column) {
    if (position == m_longRow && column == m_longColumn)
        return m_longValue;
    auto reader = m_connection->Engine().Query(
        "SELECT " + m_plan->baseColumns[static_cast<std::size_t>(column)] + " FROM " +
            m_plan->table + " WHERE " + m_plan->key + " = ?",
        {m_keys[static_cast<std::size_t>(position)]});
    m_longValue = reader->Next() ? reader->Value(0) : _variant_t::Null();
    m_longRow = position;
    m_longColumn = column;
    return m_longValue;
}

// The order matters: pending changes win over stored values, and a new row must answer Null before
// m_position is used, since during an add that still refers to the row the cursor was on.
_variant_t Recordset::ColumnValue(int i) {
    RequireCurrent();
    if (auto it = m_changes.find(i); it != m_changes.end())
        return it->second;
    if (m_edit == adEditAdd)
        return _variant_t::Null();
    if (!m_plan)
        return m_rows[static_cast<std::size_t>(m_position)][static_cast<std::size_t>(i)];
    if (IsLongDataType(m_columns[static_cast<std::size_t>(i)].type))
        return LongValue(m_position, i);
    if (m_position < static_cast<long>(m_storedAt.size()))
        return StoredValue(m_position, i);
    return PageRow(m_position)[static_cast<std::size_t>(i)];
}

// Brings a value to the column's kind before it becomes pending, so a wrong type is reported at
// the assignment and not at Update. Empty counts as Null.
_variant_t Recordset::ConvertForColumn(int column, const _variant_t& value) const {
    if (value.IsNull() || value.IsEmpty())
        return _variant_t::Null();
    const int type = m_columns[static_cast<std::size_t>(column)].type;
    if (IsIntegerType(type))
        return type == adBigInt ? _variant_t(value.ToInt64()) : _variant_t(value.ToLong());
    if (IsRealType(type))
        return _variant_t(value.ToDouble());
    if (IsDateType(type))
        return _variant_t::Date(value.ToDate());
    if (type == adBoolean)
        return _variant_t(value.ToBool());
    if (IsBinaryType(type)) {
        value.Bytes();  // raises a type mismatch for anything but bytes
        return value;
    }
    if (IsTextType(type))
        return _variant_t(value.ToString());
    return value;
}

void Recordset::SetColumnValue(int i, const _variant_t& value) {
    RequireUpdatable();
    RequireCurrent();
    const ColumnInfo& column = m_columns[static_cast<std::size_t>(i)];
    if (!(column.attributes & (adFldUpdatable | adFldUnknownUpdatable)))
        ThrowComError(adErrFeatureNotAvailable, "Field '" + column.name + "' cannot be updated.");
    // The conversion is evaluated before the map entry is created, so a value that cannot be
    // converted leaves no change behind.
    m_changes[i] = ConvertForColumn(i, value);
    // Only an idle row becomes an edit; during an add the mode must stay adEditAdd, or Update
    // would run an UPDATE instead of an INSERT.
    if (m_edit == adEditNone)
        m_edit = adEditInProgress;
    ++m_serial;
}

FieldsPtr Recordset::GetFields() const {
    RequireOpen();
    return m_fields;
}

_variant_t Recordset::GetCollect(const _variant_t& index) const {
    return GetFields()->GetItem(index)->GetValue();
}

// The value becomes pending on the current row and is written by Update or the next move.
void Recordset::PutCollect(const _variant_t& index, const _variant_t& value) {
    GetFields()->GetItem(index)->PutValue(value);
}
