#pragma once
// Loads a shared library at run time and finds its entry points, standing in for
// LoadLibrary and GetProcAddress. The library is released exactly once.

#include <string>

#include "platform/core/CString.h"

class CDynamicLibrary {
public:
    CDynamicLibrary() = default;
    explicit CDynamicLibrary(const CString& path) { Load(path); }
    ~CDynamicLibrary() { Unload(); }
    CDynamicLibrary(const CDynamicLibrary&) = delete;
    CDynamicLibrary& operator=(const CDynamicLibrary&) = delete;

    bool Load(const CString& path);
    void Unload();
    bool IsLoaded() const { return m_handle != nullptr; }

    // The loader's reason for the last failed Load.
    const std::string& Error() const { return m_error; }

    template <typename Fn>
    Fn Entry(const char* name) const {
        return reinterpret_cast<Fn>(Symbol(name));
    }

private:
    void* Symbol(const char* name) const;

    void* m_handle = nullptr;
    std::string m_error;
};
