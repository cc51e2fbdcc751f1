#pragma once
// The print mark of a printed record: the mark table that "printflag.ini" names gets the
// mark value and the print time on the rows of the record's key; without a mark table the
// record's own column "打印标识" is set to 1.

#include <optional>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CDialect;
class CVellinoDoc;
struct SDataBase;

struct SPrintMarkColumns {
    CString m_strTable;
    CString m_strKey;
    CString m_strMark;
    CString m_strTime;
};

struct SPrintMarkStatement {
    CString m_strText;
    BOOL m_bWithTime = FALSE;  // parameters: mark, then the time when set, then the key
};

// The update of the mark table; columns the table lacks or the settings leave unnamed are
// left out, and without the mark or the key column there is nothing to write.
std::optional<SPrintMarkStatement> PrintMarkStatement(const CDialect& dialect,
                                                      const SPrintMarkColumns& columns,
                                                      const std::vector<CString>& tableColumns);

// Marks the record the source stands on; FALSE when nothing was written. Database errors
// end the mark quietly: printing goes on.
BOOL WritePrintMark(CVellinoDoc& doc, const SDataBase& source);
