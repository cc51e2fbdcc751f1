#pragma once
// What the print protocol tells the objects about the job they print in.

#include "platform/core/WinTypes.h"

class CPrintInfo {
public:
    BOOL m_bPreview = FALSE;  // the pages go to the print preview, not to a printer
};
