#pragma once
// Shared pieces of the test programs.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/CString.h"

// Makes a failed wx assertion fail the running test instead of opening a dialog.
void InstallWxAssertHandler();

// A fresh folder under the system's temporary folder, removed with all it holds.
class CTempFolder {
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    CString PathString() const { return CString::FromUTF8(m_path); }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Whole-file helpers for fixtures.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool PathExists(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);

// Lets the display and the event loop catch up with what a test did to a window.
void SettleWindowEvents();

// Runs a command through the shell; its standard output, or nullopt when it failed.
std::optional<std::string> RunCommand(const std::string& command);

// A UTF-8 literal as text.
inline CString U8(const char* utf8) {
    return CString::FromUTF8(utf8);
}
