/*
 * Reads the print mark settings from one section of an ini file in the program folder into the
 * document, then opens the mark table they name on the document's own connection and publishes the
 * outcome in the main frame's flag.
 */
#include "app/workspace/document/PrintFlagSettings.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/MainFrame.h"
#include "common/ProgramFolder.h"
#include "platform/ui/PrivateProfile.h"

namespace {

constexpr const char* kSection = "打印标识";
constexpr DWORD kValueSize = 1024;

CString ReadValue(const char* key) {
    return GetPrivateProfileString(CString::FromUTF8(kSection), CString::FromUTF8(key), CString(),
                                   kValueSize, PrintFlagFilePath());
}

// The signed decimal number at the start of the text, as the C library reads it; 0 when
// the text does not start with one.
int LeadingNumber(const CString& text) {
    // Text after the digits is ignored, so "12abc" gives 12; the clamp turns 3000000000 into
    // 2147483647 instead of letting the cast wrap it.
    const long long value = std::strtoll(text.utf8_string().c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

CString PrintFlagFilePath() {
    return GetExeFolder() + "printflag.ini";
}

void CVellinoDoc::ReadPrintFlagSettings() {
    m_strFlagTable = ReadValue("打印标识表");
    m_strFlagKeyField = ReadValue("打印标识字段");
    m_strFlagField = ReadValue("存储标识字段");
    m_strFlagKeyType = ReadValue("打印标识字段类型");
    m_nFlagValue = LeadingNumber(ReadValue("已打印标记"));
    m_strFlagTimeField = ReadValue("打印时间");
    // Without a table name or key column no table is opened, and the main frame's flag keeps its
    // earlier value.
    if (m_strFlagTable.empty() || m_strFlagKeyField.empty())
        return;
    m_flagTable.m_strName = m_strFlagTable;
    m_flagTable.m_pConnection = m_dbInfo.GetConnectionPrt();
    CMainFrame::m_bPrintFlag = m_flagTable.Open(TRUE);
}
