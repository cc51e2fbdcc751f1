/*
 * Registers the program for its document type by writing a MIME package, an icon, a desktop entry
 * and a default-application line below the user's data and configuration folders. RegisterFileType
 * runs these steps in turn, building each text first and passing it to WriteIfChanged, whose
 * changed flag decides whether a desktop database tool is started. A failed step makes the result
 * false but does not stop the later ones.
 */
#include "app/workspace/application/FileAssociation.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include "app/res/ProgramIcon.h"
#include "app/res/Resource.h"
#include "app/res/StringTable.h"
#include "platform/core/Arrays.h"
#include "platform/devices/Process.h"

namespace {

// A relative value counts as unset: "share" in the variable still yields the fallback below the
// home folder.
CString XdgFolder(const char* variable, const char* fallback) {
    CString value;
    if (wxGetEnv(variable, &value) && wxFileName(value).IsAbsolute())
        return value;
    return wxGetHomeDir() + "/" + fallback;
}

// Testing for existence first makes a missing file a plain false, with no open error logged.
bool ReadWholeFile(const CString& path, CString& text) {
    wxFFile file;
    if (!wxFileExists(path) || !file.Open(path, "rb"))
        return false;
    return file.ReadAll(&text, wxConvUTF8);
}

// Writes beside the target and renames over it, so a reader never sees half a file.
// Returns whether the file now holds the text, and sets changed when it was rewritten.
bool WriteIfChanged(const CString& path, const CString& text, bool& changed) {
    // Reset on entry, so callers can share one flag between calls without seeing an earlier
    // result.
    changed = false;
    CString current;
    if (ReadWholeFile(path, current) && current == text)
        return true;
    // The result is not checked: if the folder is still missing, opening the temporary file fails
    // below.
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const CString temporary = path + ".tmp";
    {
        wxFFile file(temporary, "wb");
        // Close is part of the test because buffered text may fail to reach the disk only then;
        // the rename must not replace a good file with a short one.
        if (!file.IsOpened() || !file.Write(text, wxConvUTF8) || !file.Close()) {
            wxRemoveFile(temporary);
            return false;
        }
    }
    if (!wxRenameFile(temporary, path, true)) {
        wxRemoveFile(temporary);
        return false;
    }
    changed = true;
    return true;
}

CString MimePackage() {
    return wxString::FromUTF8(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-qelmap\">\n"
        "    <comment>Card design</comment>\n"
        "    <comment xml:lang=\"zh_CN\">卡片设计图</comment>\n"
        "    <sub-class-of type=\"application/x-ole-storage\"/>\n"
        "    <glob pattern=\"*.qelmap\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

// Percent signs in the program path are doubled by the quoting, which leaves the final %f as the
// only field code, standing for the file to open.
CString DesktopEntry(const CString& programPath, const CString& iconPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           LoadResString(IDR_MAINFRAME) +
           "\n"
           "Exec=" +
           DesktopExecQuote(programPath) +
           " %f\n"
           "Icon=" +
           iconPath +
           "\n"
           "MimeType=" +
           kQelmapMimeType +
           ";\n"
           "Terminal=false\n"
           "Categories=Office;Graphics;\n";
}

// mimeapps.list with our type's default set to our entry; every other line kept.
CString DefaultApplications(const CString& current) {
    const CString section = "[Default Applications]";
    const CString ourLine = CString(kQelmapMimeType) + "=" + kDesktopEntryName;
    // The '\0' escape character turns escaping off, here and in wxJoin, so backslashes in other
    // programs' lines survive unchanged.
    wxArrayString lines = wxSplit(current, '\n', '\0');
    // A final newline yields an empty last item. Dropping it balances the newline added at the
    // end; otherwise the text would grow by a line at each start and never compare equal.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    bool inSection = false;
    bool placed = false;
    wxArrayString out;
    for (const wxString& line : lines) {
        const wxString trimmed = wxString(line).Trim(true).Trim(false);
        if (trimmed.StartsWith("[")) {
            // The section is ending without our type, so our line goes in just before the next
            // heading.
            if (inSection && !placed) {
                out.Add(ourLine);
                placed = true;
            }
            inSection = trimmed == section;
        } else if (inSection && trimmed.BeforeFirst('=').Trim() == kQelmapMimeType) {
            // The first entry for our type is replaced where it stands; duplicates after it are
            // dropped.
            if (!placed)
                out.Add(ourLine);
            placed = true;
            continue;
        }
        out.Add(line);
    }
    if (!placed) {
        // Still unplaced and outside the section means the heading never occurred, so it is added
        // too. An empty list becomes just the heading and our line.
        if (!inSection) {
            out.Add(section);
        }
        out.Add(ourLine);
    }
    return wxJoin(out, '\n', '\0') + "\n";
}

// Nothing about the tool's start is reported back, so a missing tool does not make the
// registration fail.
void Refresh(const char* tool, const CString& folder) {
    CStringArray argv;
    argv.Add(tool);
    argv.Add(folder);
    StartProcess(argv);
}

}  // namespace

FileAssociationPaths DefaultFileAssociationPaths() {
    return {XdgFolder("XDG_DATA_HOME", ".local/share"), XdgFolder("XDG_CONFIG_HOME", ".config")};
}

// For example, C:\a\b.ocx becomes "C:\\a\\b.ocx".
CString QuotePathForRegistration(CString path) {
    CString quoted = "\"";
    for (wxUniChar c : path) {
        quoted += c;
        if (c == '\\')
            quoted += '\\';
    }
    return quoted + "\"";
}

CString DesktopExecQuote(const CString& programPath) {
    // Inside the quotes, " ` $ and \ take a backslash; the key file's own escaping then
    // doubles every backslash, and % is doubled for the field codes.
    CString quoted = "\"";
    for (wxUniChar c : programPath) {
        if (c == '"' || c == '`' || c == '$') {
            quoted += "\\\\";
        } else if (c == '\\') {
            // One backslash becomes four: reading the key halves them to two, and the quoting rule
            // leaves one.
            quoted += "\\\\\\\\";
            continue;
        } else if (c == '%') {
            quoted += '%';
        }
        quoted += c;
    }
    return quoted + "\"";
}

bool RegisterFileType(const CString& programPath, const FileAssociationPaths& paths) {
    wxLogNull quiet;  // start-up goes on whatever fails here, without pop-ups
    bool ok = true;
    bool changed = false;

    const CString mimeFolder = paths.dataFolder + "/mime";
    // Unlike &&, &= still makes the call when ok is already false.
    ok &= WriteIfChanged(mimeFolder + "/packages/vellino-qelmap.xml", MimePackage(), changed);
    if (changed)
        Refresh("update-mime-database", mimeFolder);

    const CString iconPath = paths.dataFolder + "/icons/hicolor/48x48/apps/vellino.png";
    // Only existence is tested, so an icon already there is kept whatever it shows.
    if (!wxFileExists(iconPath)) {
        wxFileName::Mkdir(wxFileName(iconPath).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        ok &= ProgramIconImage(48).SaveFile(iconPath, wxBITMAP_TYPE_PNG);
    }

    const CString applications = paths.dataFolder + "/applications";
    // The entry holds the program's path, so starting the program from a new place rewrites it and
    // refreshes the database.
    ok &= WriteIfChanged(applications + "/" + kDesktopEntryName,
                         DesktopEntry(programPath, iconPath), changed);
    if (changed)
        Refresh("update-desktop-database", applications);

    const CString mimeApps = paths.configFolder + "/mimeapps.list";
    CString current;
    ReadWholeFile(mimeApps, current);
    ok &= WriteIfChanged(mimeApps, DefaultApplications(current), changed);
    return ok;
}
