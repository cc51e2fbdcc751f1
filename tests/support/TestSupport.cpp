/*
 * Gives the test programs their temporary folders, whole-file reading and writing, shell commands,
 * and a bridge from wx assertions to GoogleTest failures. The helpers report trouble in different
 * ways: creating a folder or writing a file throws, a failed command gives nullopt, and a file
 * that cannot be opened for reading gives an empty string.
 */
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    // Reports the failure at the place of the assertion, not here, and lets the test run on.
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assertion failed in " << func.utf8_string() << ": " << cond.utf8_string() << " "
        << msg.utf8_string();
}

}  // namespace

void InstallWxAssertHandler() {
    wxSetAssertHandler(FailOnAssert);
}

CTempFolder::CTempFolder() {
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, which afterwards holds
    // the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "vellino-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

CTempFolder::~CTempFolder() {
    std::error_code ec;
    // A test may have taken rights away from its folder, and without them its contents could not
    // be removed. Both calls use an error code because a destructor must not throw.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

bool PathExists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // Directory iteration has no fixed order, and sorting makes listings comparable between calls.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> RunCommand(const std::string& command) {
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string out;
    std::array<char, 65536> buffer;
    // Appends by length, so zero bytes in binary output such as a rendered page are kept.
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.append(buffer.data(), n);
    // Output of a command that ended with an error is dropped, so callers never parse a partial
    // answer.
    return pclose(pipe) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

void SettleWindowEvents() {
    // Twenty rounds of at least 10 ms, as replies from the display may arrive only after an
    // earlier yield has returned.
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
}
