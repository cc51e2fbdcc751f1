/*
 * Turns command ids into changes of the print settings and an answer about which run to start. The
 * settings are held by reference, so a switch made here shows at once in the caller's object, and
 * IsChecked reads the marks back from the same fields. Settings commands answer None, while print
 * and preview commands also record whether they cover the batch or the current card. Of all the
 * settings, the side mode alone passes through the profile.
 */
#include "app/production/printing/PrintCommands.h"

#include "app/res/Resource.h"
#include "app/workspace/document/VellinoDoc.h"
#include "platform/devices/InstalledPrinters.h"
#include "platform/ui/ProfileStore.h"
#include "platform/ui/PromptService.h"

namespace {

const char* const kCustomStandard = "SelDefineSize";
const char* const kSideSection = "Settings";
const char* const kSideEntry = "DOUBLEPAGE";

}  // namespace

CPrintCommands::CPrintCommands(const CVellinoDoc& doc, SPrintSettings& settings)
    : m_doc(doc), m_settings(settings) {}

PrintRun CPrintCommands::OnCommand(int id) {
    // The generic id is replaced by a concrete one first, so the tests below need no case of their
    // own for it.
    if (id == ID_FILE_PRINT)
        id = m_settings.m_bBatch ? ID_PRINT_BATCH : ID_PRINT_CURRENT;
    if (id == ID_PRINT_CURRENT || id == ID_PRINT_BATCH || id == ID_FILE_PRINT_PREVIEW ||
        id == ID_PREVIEW_ALL) {
        m_settings.m_bBatch = id == ID_PRINT_BATCH || id == ID_PREVIEW_ALL;
        return id == ID_PRINT_CURRENT || id == ID_PRINT_BATCH ? PrintRun::Print : PrintRun::Preview;
    }
    // The side ids must be consecutive and in the order of PrintSideMode: the second id minus the
    // first gives 1, PrintSideBack.
    if (id >= ID_PRINT_FRONT_ONLY && id <= ID_PRINT_BOTH_SIDES) {
        m_settings.m_nPrintSide = id - ID_PRINT_FRONT_ONLY;
    } else if (id == ID_LAMINATION_ADAPTIVE) {
        // A custom size is refused before the switch is touched, so m_bLamination keeps its former
        // value.
        if (m_doc.m_strStandard == CString::FromUTF8(kCustomStandard))
            AfxMessageBox(CString::FromUTF8("自定义尺寸不能层压打印"), MB_OK);
        else
            m_settings.m_bLamination = 1;
    } else if (id == ID_LAMINATION_NONE) {
        m_settings.m_bLamination = 0;
    } else if (id == ID_POSITIONING_LINES) {
        m_settings.m_bPositioningLines = !m_settings.m_bPositioningLines;
    } else if (id == ID_CUTTING_LINES) {
        m_settings.m_bCuttingLines = !m_settings.m_bCuttingLines;
    }
    return PrintRun::None;
}

std::optional<bool> CPrintCommands::IsChecked(int id) const {
    if (id >= ID_PRINT_FRONT_ONLY && id <= ID_PRINT_BOTH_SIDES)
        return m_settings.m_nPrintSide == id - ID_PRINT_FRONT_ONLY;
    if (id == ID_LAMINATION_ADAPTIVE)
        return m_settings.m_bLamination != 0;
    if (id == ID_LAMINATION_NONE)
        return m_settings.m_bLamination == 0;
    if (id == ID_POSITIONING_LINES)
        return m_settings.m_bPositioningLines != 0;
    if (id == ID_CUTTING_LINES)
        return m_settings.m_bCuttingLines != 0;
    return std::nullopt;
}

void CPrintCommands::LoadSideMode(SPrintSettings& settings) {
    // Front is the default when the profile has no entry.
    settings.m_nPrintSide = TheProfile().GetProfileInt(kSideSection, kSideEntry, PrintSideFront);
}

void CPrintCommands::SaveSideMode(const SPrintSettings& settings) {
    TheProfile().WriteProfileInt(kSideSection, kSideEntry, settings.m_nPrintSide);
}

BOOL CPrintCommands::CheckPrinter() {
    if (CountInstalledPrinters() > 0)
        return TRUE;
    AfxMessageBox(CString::FromUTF8("没有安装打印机"), MB_OK);
    return FALSE;
}
