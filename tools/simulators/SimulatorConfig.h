#pragma once
// The configuration and call log shared by the device simulators. The file named by
// VELLINO_SIMULATOR_CONFIG holds "key = value" lines ("#" starts a comment):
//   card = 21            chip type code of the inserted IC card (0: none)
//   reader = absent      the IC card reader cannot be opened
//   log = /path/file     every call is appended there, one line each
//   <entry> = 1, 1, 0    the statuses of successive calls of that entry point (the
//                        last one repeats); overrides what the simulated device answers
// The file is read again at every call; a changed file starts the sequences anew.

#include <cstdint>
#include <optional>
#include <string>

namespace simulator {

std::string Setting(const std::string& key, const std::string& fallback = "");

// The next scripted status of an entry point, when the configuration scripts it.
std::optional<std::int16_t> ScriptedStatus(const std::string& entry);

void Log(const std::string& line);

std::string Hex(const unsigned char* bytes, long count);

}  // namespace simulator
