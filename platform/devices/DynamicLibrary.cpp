/*
 * Wraps dlopen and dlsym around one handle, which Load replaces and Unload releases.
 */
#include "platform/devices/DynamicLibrary.h"

#include <dlfcn.h>

bool CDynamicLibrary::Load(const CString& path) {
    Unload();
    // RTLD_NOW makes unresolved functions fail here rather than at their first call.
    m_handle = dlopen(path.utf8_string().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = dlerror();
        m_error = why ? why : "cannot load library";
        return false;
    }
    m_error.clear();
    return true;
}

void CDynamicLibrary::Unload() {
    if (m_handle)
        dlclose(m_handle);
    // Cleared so that a repeated Unload does nothing.
    m_handle = nullptr;
}

void* CDynamicLibrary::Symbol(const char* name) const {
    return m_handle ? dlsym(m_handle, name) : nullptr;
}
