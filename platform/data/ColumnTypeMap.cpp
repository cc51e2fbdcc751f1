/*
 * Turns a declared column type such as "VARCHAR(40)" into an ADO type number, a defined size and a
 * fixed-length flag. The text is upper-cased, its length is cut out and its runs of spaces are
 * collapsed, and only then is the word looked up in a table of exact words. A word the table lacks
 * is judged by the fragments it contains, so a declaration that is not blank gets an answer.
 */
#include "platform/data/ColumnTypeMap.h"

#include "platform/data/AdoTypes.h"

namespace {

// Also the size the fragment rules give, so "MEMO" from the table and "TINYTEXT" from the rules
// report the same length.
constexpr long kLongTextSize = 536870910;
constexpr long kLongBinarySize = 1073741823;

// One exact type word and its answer. The word is compared whole with the normalised declaration,
// so it must be in capitals, with single spaces and no length.
struct TypeWord {
    const char* word;
    int type;
    long size;  // the size without a length in the declaration
    bool fixed;
    // "VARCHAR(40)" reports 40, while "NUMERIC(10,2)" keeps 19 because its row is not sized.
    bool sized;  // a length in the declaration is the defined size
};

// The first matching row wins. A row also shields its word from the fragment rules: without its
// own row "BIGINT" would match "INT" and come out as a four-byte adInteger.
constexpr TypeWord kTypeWords[] = {
    {"INTEGER", adInteger, 4, true, false},
    {"INT", adInteger, 4, true, false},
    {"INT4", adInteger, 4, true, false},
    {"LONG", adInteger, 4, true, false},
    {"COUNTER", adInteger, 4, true, false},
    {"AUTOINCREMENT", adInteger, 4, true, false},
    {"SMALLINT", adSmallInt, 2, true, false},
    {"SHORT", adSmallInt, 2, true, false},
    {"INT2", adSmallInt, 2, true, false},
    {"TINYINT", adUnsignedTinyInt, 1, true, false},
    {"BYTE", adUnsignedTinyInt, 1, true, false},
    {"BIGINT", adBigInt, 8, true, false},
    {"INT8", adBigInt, 8, true, false},
    {"REAL", adSingle, 4, true, false},
    {"SINGLE", adSingle, 4, true, false},
    {"FLOAT4", adSingle, 4, true, false},
    {"FLOAT", adDouble, 8, true, false},
    {"FLOAT8", adDouble, 8, true, false},
    {"DOUBLE", adDouble, 8, true, false},
    {"DOUBLE PRECISION", adDouble, 8, true, false},
    {"NUMERIC", adNumeric, 19, true, false},
    {"DECIMAL", adNumeric, 19, true, false},
    {"MONEY", adCurrency, 8, true, false},
    {"CURRENCY", adCurrency, 8, true, false},
    {"DATETIME", adDate, 8, true, false},
    {"DATE", adDate, 8, true, false},
    {"TIME", adDate, 8, true, false},
    {"TIMESTAMP", adDate, 8, true, false},
    {"BIT", adBoolean, 2, true, false},
    {"BOOLEAN", adBoolean, 2, true, false},
    {"BOOL", adBoolean, 2, true, false},
    {"SERIAL", adInteger, 4, true, false},
    {"YESNO", adBoolean, 2, true, false},
    {"LOGICAL", adBoolean, 2, true, false},
    {"VARCHAR", adVarWChar, 255, false, true},
    {"NVARCHAR", adVarWChar, 255, false, true},
    {"VARCHAR2", adVarWChar, 255, false, true},
    {"CHARACTER VARYING", adVarWChar, 255, false, true},
    {"VARYING CHARACTER", adVarWChar, 255, false, true},
    {"NATIONAL VARCHAR", adVarWChar, 255, false, true},
    {"CHAR", adWChar, 1, true, true},
    {"BPCHAR", adWChar, 1, true, true},
    {"NCHAR", adWChar, 1, true, true},
    {"CHARACTER", adWChar, 1, true, true},
    {"NATIONAL CHARACTER", adWChar, 1, true, true},
    {"TEXT", adLongVarWChar, kLongTextSize, false, false},
    {"MEMO", adLongVarWChar, kLongTextSize, false, false},
    {"LONGTEXT", adLongVarWChar, kLongTextSize, false, false},
    {"LONGCHAR", adLongVarWChar, kLongTextSize, false, false},
    {"NTEXT", adLongVarWChar, kLongTextSize, false, false},
    {"CLOB", adLongVarWChar, kLongTextSize, false, false},
    {"BLOB", adLongVarBinary, kLongBinarySize, false, false},
    {"IMAGE", adLongVarBinary, kLongBinarySize, false, false},
    {"LONGBINARY", adLongVarBinary, kLongBinarySize, false, false},
    {"OLEOBJECT", adLongVarBinary, kLongBinarySize, false, false},
    {"GENERAL", adLongVarBinary, kLongBinarySize, false, false},
    {"BYTEA", adLongVarBinary, kLongBinarySize, false, false},
    {"VARBINARY", adVarBinary, 510, false, true},
    {"BINARY", adBinary, 510, true, true},
    {"GUID", adGUID, 16, true, false},
    {"UNIQUEIDENTIFIER", adGUID, 16, true, false},
};

}  // namespace

// A blank declaration returns false and leaves out untouched.
bool AdoTypeFromDeclared(const CString& declared, AdoColumnType& out) {
    CString word = declared.Upper().Strip(wxString::both);
    if (word.empty())
        return false;
    // -1 means no length was given. Later tests ask for a length above zero, so "VARCHAR" and
    // "VARCHAR(0)" both get the row's 255.
    long length = -1;
    const int open = word.Find('(');
    if (open != wxNOT_FOUND) {
        // Only the first number counts: "NUMERIC(10,2)" yields 10 from the cut at the comma,
        // "VARCHAR(40)" yields 40 from the cut at the bracket.
        word.Mid(static_cast<std::size_t>(open) + 1)
            .BeforeFirst(',')
            .BeforeFirst(')')
            .Strip(wxString::both)
            .ToLong(&length);
        word = word.Left(static_cast<std::size_t>(open)).Strip(wxString::both);
    }
    // One pass only halves a run of spaces (four become two), so it repeats until no pair is left;
    // otherwise "DOUBLE   PRECISION" would miss its row.
    while (word.Replace("  ", " ")) {
    }
    // Access writes TEXT(n) for a text of at most n characters.
    if (word == "TEXT" && length > 0)
        word = "VARCHAR";
    for (const auto& row : kTypeWords) {
        if (word != row.word)
            continue;
        out = {row.type, row.sized && length > 0 ? length : row.size, row.fixed};
        return true;
    }
    // SQLite's affinity rules for the words it does not know.
    if (word.Contains("INT"))
        out = {adInteger, 4, true};
    else if (word.Contains("CHAR") || word.Contains("CLOB") || word.Contains("TEXT"))
        out = length > 0 ? AdoColumnType{adVarWChar, length, false}
                         : AdoColumnType{adLongVarWChar, kLongTextSize, false};
    else if (word.Contains("BLOB"))
        out = {adLongVarBinary, kLongBinarySize, false};
    else if (word.Contains("REAL") || word.Contains("FLOA") || word.Contains("DOUB"))
        out = {adDouble, 8, true};
    else
        out = {adNumeric, 19, true};
    // The first fragment that matches decides: "FLOATING POINT" contains "INT" and so becomes
    // adInteger before "FLOA" is looked for.
    return true;
}
