#pragma once
// The parallel port the magnetic-stripe encoder listens on: a device (or a FIFO or file
// in tests) that must already exist, held exclusively while it is open.

#include <string_view>

#include "platform/core/CString.h"

inline constexpr const char* kDefaultParallelPort = "/dev/lp0";

class CParallelPort {
public:
    CParallelPort() = default;
    ~CParallelPort() { Close(); }
    CParallelPort(const CParallelPort&) = delete;
    CParallelPort& operator=(const CParallelPort&) = delete;

    // Fails when the path does not exist (nothing is created), nobody reads a FIFO, or
    // another program holds the port.
    bool Open(const CString& path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // Writes all the bytes, continuing short writes; false when the port stops taking them.
    bool Write(std::string_view bytes);

private:
    int m_fd = -1;
};
