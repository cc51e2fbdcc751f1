#pragma once
// The rules of production's print commands, without a window: which settings each command
// switches and marks, which run it starts, the side mode kept in the profile, and the check
// for a printer before a real print.

#include <optional>

#include "app/production/printing/PrintSettings.h"
#include "platform/core/WinTypes.h"

class CVellinoDoc;

enum class PrintRun { None, Print, Preview };

class CPrintCommands {
public:
    CPrintCommands(const CVellinoDoc& doc, SPrintSettings& settings);

    // Applies command id to the settings and says which run it starts. The framework's print
    // command repeats the mode of the last print or preview.
    PrintRun OnCommand(int id);
    // The mark of a settings command; none for the commands that start a run.
    std::optional<bool> IsChecked(int id) const;

    // The side mode production starts with, and keeps when it ends.
    static void LoadSideMode(SPrintSettings& settings);
    static void SaveSideMode(const SPrintSettings& settings);
    // FALSE, after saying so, when no printer is installed.
    static BOOL CheckPrinter();

private:
    const CVellinoDoc& m_doc;
    SPrintSettings& m_settings;
};
