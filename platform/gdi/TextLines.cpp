/*
 * Turns a text into the lines to be drawn. BreakLines cuts it at line breaks and, when wrapping,
 * hands each paragraph to WrapLine, which packs the pieces from Tokens onto lines by the caller's
 * measure function. StripPrefixes stands apart: BreakLines keeps "&" marks and measures them, so
 * they have to be stripped beforehand.
 */
#include "platform/gdi/TextLines.h"

namespace {

bool IsWide(wxUniChar c) {
    return c.GetValue() >= 0x2E80;
}
bool IsSpace(wxUniChar c) {
    return c == ' ' || c == '\t';
}

// Pieces that may not be split: a word with its trailing spaces, or one wide character.
std::vector<CString> Tokens(const CString& line) {
    std::vector<CString> tokens;
    CString current;
    bool inSpaces = false;
    for (wxUniChar c : line) {
        if (IsWide(c)) {
            if (!current.empty())
                tokens.push_back(current);
            tokens.emplace_back(c);
            current.clear();
            // Without this reset, a letter after "space, wide character" would push an empty
            // token.
            inSpaces = false;
        } else if (IsSpace(c)) {
            current += c;
            inSpaces = true;
        } else {
            // The first letter after spaces closes the token: "ab  cd" gives "ab  " and "cd",
            // while leading spaces form a token of their own.
            if (inSpaces) {
                tokens.push_back(current);
                current.clear();
                inSpaces = false;
            }
            current += c;
        }
    }
    if (!current.empty())
        tokens.push_back(current);
    return tokens;
}

CString TrimSpacesRight(CString s) {
    while (!s.empty() && IsSpace(s.Last()))
        s.RemoveLast();
    return s;
}

void WrapLine(const CString& line, double maxWidth,
              const std::function<double(const CString&)>& measure, std::vector<CString>& out) {
    CString current;
    for (const CString& token : Tokens(line)) {
        const CString candidate = current + token;
        // Trailing spaces do not count against the width. With one unit per character and maxWidth
        // 5, "ab cd ef" gives "ab cd" and "ef". The empty check lets an overlong word start its
        // line.
        if (!current.empty() && measure(TrimSpacesRight(candidate)) > maxWidth) {
            out.push_back(TrimSpacesRight(current));
            current = token;
        } else {
            current = candidate;
        }
    }
    // An empty paragraph has no tokens and still yields one empty line, so blank lines survive.
    out.push_back(TrimSpacesRight(current));
}

}  // namespace

CString StripPrefixes(const CString& text) {
    CString out;
    for (auto it = text.begin(); it != text.end(); ++it) {
        if (*it == '&') {
            auto next = it + 1;
            if (next == text.end())
                break;
            if (*next == '&') {
                out += '&';
                // Skips the second "&", so it cannot start another mark: "&&&x" becomes "&x".
                it = next;
            }
            continue;
        }
        out += *it;
    }
    return out;
}

std::vector<CString> BreakLines(const CString& text, bool singleLine, bool wrap, double maxWidth,
                                const std::function<double(const CString&)>& measure) {
    std::vector<CString> lines;
    if (singleLine) {
        CString joined = text;
        // Line breaks vanish without a space: "a\r\nb" becomes "ab".
        joined.Replace("\r", "");
        joined.Replace("\n", "");
        lines.push_back(joined);
        return lines;
    }
    CString current;
    auto flush = [&] {
        if (wrap)
            WrapLine(current, maxWidth, measure, lines);
        else
            lines.push_back(current);
        current.clear();
    };
    for (auto it = text.begin(); it != text.end(); ++it) {
        if (*it == '\r') {
            if (it + 1 != text.end() && *(it + 1) == '\n')
                ++it;
            flush();
        } else if (*it == '\n') {
            flush();
        } else {
            current += *it;
        }
    }
    // Runs even when nothing follows the last break: "a\n" gives "a" and an empty line.
    flush();
    return lines;
}
