/*
 * Reads up to a single closing character: from "a]]b] c" with "]" it returns "a]b" and leaves i at
 * the space.
 */
#include "platform/data/DelimitedText.h"

CString ReadDelimited(const CString& text, std::size_t& i, wchar_t close) {
    CString out;
    while (i < text.length()) {
        if (text[i] == close) {
            if (i + 1 < text.length() && text[i + 1] == close) {
                out += close;
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        out += text[i++];
    }
    // Without a closing character the rest of the text is returned and i stands at its end.
    return out;
}
