#pragma once
// Helpers that walk text as its GBK bytes, as the object records store it.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

// TRUE when any GBK byte of the text is a lead byte.
BOOL containChinese(const CString& text);

// The character whose GBK bytes start at byte i. For a multibyte character, i is moved
// to its last byte, so that the caller's i + 1 reaches the next character. An i outside
// the text gives an empty result.
CString GetCharPos(const CString& text, int& i);

// GBK bytes to wide text and back, in new arrays the caller frees with delete[]; len
// receives the count of units including the terminating NUL.
wchar_t* CharToWChar(const char* text, int& len);
char* WCharToChar(const wchar_t* text, int& len);
