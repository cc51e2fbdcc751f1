#pragma once
// A new folder, removed with everything in it when the object goes: a private one under
// the system's temporary folder, or one at a given path that must not exist yet.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class CScratchFolder {
public:
    CScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vellino-sample-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    explicit CScratchFolder(const std::filesystem::path& path) {
        std::error_code error;
        if (std::filesystem::create_directory(path, error))
            m_path = path.string();
    }
    ~CScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    bool IsOk() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
