/*
 * Answers a few questions about command text by scanning it, without a parser: whether it yields
 * rows, and whether it is a plain SELECT over one table. Keyword searches run on a blanked,
 * upper-cased copy of the same length as the text, so a position found in the copy can be used on
 * the original. A shape that SingleSourceTable does not recognise gives none instead of a guess.
 */
#include "platform/data/SqlText.h"

#include <cwctype>

#include "platform/data/DelimitedText.h"

namespace {

// The text with quoted parts and delimited names blanked out, upper-cased, so that
// keywords are found only where they are keywords.
CString KeywordView(const CString& sql) {
    // One character goes out for each one read; dropping quoted text would shift the positions by
    // which SingleSourceTable cuts the name from the original. A doubled quote, as in 'it''s',
    // closes and at once reopens, so it stays blank.
    CString out;
    wchar_t closing = 0;
    for (wchar_t c : sql) {
        if (closing) {
            out += ' ';
            if (c == closing)
                closing = 0;
            continue;
        }
        if (c == L'\'' || c == L'"' || c == L'`')
            closing = c;
        if (c == L'[')
            closing = L']';
        out += closing ? L' ' : static_cast<wchar_t>(std::towupper(c));
    }
    return out;
}

CString FirstWord(const CString& sql) {
    std::size_t i = 0;
    while (i < sql.length() && (std::iswspace(sql[i]) || sql[i] == '('))
        ++i;
    CString word;
    while (i < sql.length() && std::iswalpha(sql[i]))
        word += static_cast<wchar_t>(std::towupper(sql[i++]));
    return word;
}

bool HasKeyword(const CString& view, const char* keyword) {
    // The added spaces let a keyword at either end of the text match. A separator is needed on
    // both sides, so INTO is not found in INTO_LOG.
    const CString padded = " " + view + " ";
    for (wchar_t c : CString(" \t\r\n(),")) {
        const CString k = CString(c) + keyword;
        for (wchar_t d : CString(" \t\r\n(),")) {
            if (padded.Contains(k + CString(d)))
                return true;
        }
    }
    return false;
}

}  // namespace

bool ReturnsRows(const CString& sql) {
    const CString word = FirstWord(sql);
    if (word == "SELECT")
        return !HasKeyword(KeywordView(sql), "INTO");
    return word == "WITH" || word == "VALUES" || word == "PRAGMA" || word == "SHOW" ||
           word == "EXPLAIN";
}

std::optional<CString> SelectTail(const CString& sql) {
    std::size_t i = 0;
    while (i < sql.length() && std::iswspace(sql[i]))
        ++i;
    if (sql.Mid(i, 6).Upper() != "SELECT")
        return std::nullopt;
    i += 6;
    // SELECTED is another word and is refused; a bare SELECT passes with an empty tail.
    if (i < sql.length() && !std::iswspace(sql[i]))
        return std::nullopt;
    return sql.Mid(i);
}

std::optional<CString> SingleSourceTable(const CString& sql) {
    if (!SelectTail(sql))
        return std::nullopt;
    const CString view = KeywordView(sql);
    for (const char* refused :
         {"JOIN", "UNION", "DISTINCT", "GROUP", "TOP", "INTERSECT", "EXCEPT"}) {
        if (HasKeyword(view, refused))
            return std::nullopt;
    }
    // One SELECT only: the leading one.
    if (view.Mid(static_cast<std::size_t>(view.Find("SELECT")) + 6).Contains("SELECT"))
        return std::nullopt;
    int from = view.Find(" FROM ");
    if (from == wxNOT_FOUND)
        return std::nullopt;
    // In "SELECT a FROM t WHERE b=1" the match is at 8, so the name starts at 8 + 6 = 14; it is
    // read from sql to keep its case.
    std::size_t i = static_cast<std::size_t>(from) + 6;
    while (i < sql.length() && std::iswspace(sql[i]))
        ++i;
    CString name;
    if (i < sql.length() && (sql[i] == '[' || sql[i] == '"' || sql[i] == '`')) {
        const wchar_t close = sql[i] == '[' ? L']' : static_cast<wchar_t>(sql[i]);
        ++i;
        name = ReadDelimited(sql, i, close);
    } else {
        while (i < sql.length() && (std::iswalnum(sql[i]) || sql[i] == '_' || sql[i] == '$'))
            name += sql[i++];
    }
    if (name.empty())
        return std::nullopt;
    // What follows the table: nothing, a condition or an order; not an alias or a list.
    const CString rest = view.Mid(i).Strip(wxString::both);
    // "FROM t u", "FROM t, u" and "FROM main.t" leave "U", ", U" and ".T" here, so they give none.
    if (!rest.empty() && !rest.StartsWith("WHERE ") && !rest.StartsWith("ORDER ") && rest != ";")
        return std::nullopt;
    return name;
}
