#pragma once
// Values of a profile file of the program's own (an INI file beside the program, not the
// settings store), read as the system's private-profile functions read them: the file's
// bytes in GBK, section and key names without regard to case, blanks around names and
// values dropped, one pair of quotes around a value dropped, the first match winning.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

// The value, cut to at most size - 1 GBK bytes (never inside a character); the default
// when the file, the section or the key is missing.
CString GetPrivateProfileString(const CString& section, const CString& key,
                                const CString& defaultValue, DWORD size, const CString& path);
