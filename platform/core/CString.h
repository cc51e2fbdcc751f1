#pragma once
// Text in memory is Unicode: CString is wxString. Bytes cross through GbkCodec.

#include <wx/string.h>

using CString = wxString;
