#pragma once
// Starts programs from argument vectors: no shell ever sees an argument, so no name or
// path can add a command.

#include <sys/types.h>
#include <optional>

#include "platform/core/Arrays.h"

struct ProcessOptions {
    bool wait = false;       // block until it ends
    bool hideOutput = true;  // standard output and error to /dev/null
};

// Looks the program up on PATH when it has no "/". Returns the exit status when waited
// for, 0 when started without waiting, and nothing when it could not be started.
std::optional<int> StartProcess(const CStringArray& argv, const ProcessOptions& options = {});
