/*
 * Parses the configuration into a map and answers lookups from it, under one mutex. Setting and
 * ScriptedStatus both refresh the map first, so an edit takes effect at the next call. Log finds
 * its target through Setting, and therefore must not be called while the mutex is held.
 */
#include "SimulatorConfig.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

namespace simulator {
namespace {

struct State {
    std::mutex mutex;
    std::string content;  // the configuration as last read
    std::map<std::string, std::string> values;
    std::map<std::string, std::size_t> calls;  // per entry point, since the file last changed
};

State& TheState() {
    static State state;
    return state;
}

std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return "";
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

// Re-reads the file; the caller holds the lock.
void Refresh(State& state) {
    const char* path = std::getenv("VELLINO_SIMULATOR_CONFIG");
    std::string content;
    if (path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        content = text.str();
    }
    // Unchanged text must return here, since going on would clear the call counts and restart each
    // scripted sequence.
    if (content == state.content && !state.values.empty())
        return;
    state.content = content;
    state.values.clear();
    state.calls.clear();
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line)) {
        // Cuts at the first "#" even inside a value. The split below is at the first "=", so
        // values may contain more of them, and a repeated key keeps its last value.
        line = line.substr(0, line.find('#'));
        const auto eq = line.find('=');
        if (eq != std::string::npos)
            state.values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
}

}  // namespace

// The fallback serves missing keys only; a key with nothing after "=" yields an empty string.
std::string Setting(const std::string& key, const std::string& fallback) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    Refresh(state);
    const auto it = state.values.find(key);
    return it == state.values.end() ? fallback : it->second;
}

std::optional<std::int16_t> ScriptedStatus(const std::string& entry) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    Refresh(state);
    const auto it = state.values.find(entry);
    if (it == state.values.end())
        return std::nullopt;
    std::vector<std::int16_t> statuses;
    std::istringstream items(it->second);
    std::string item;
    while (std::getline(items, item, ','))
        statuses.push_back(static_cast<std::int16_t>(std::atoi(item.c_str())));
    if (statuses.empty())
        return std::nullopt;
    const std::size_t n = state.calls[entry]++;
    // With "1, 1, 0", n runs 0, 1, 2 and gives 1, 1, 0; a fourth call has n = 3, held to index 2,
    // and gives 0 again.
    return statuses[std::min(n, statuses.size() - 1)];
}

void Log(const std::string& line) {
    const std::string path = Setting("log");
    if (path.empty())
        return;
    std::ofstream(path, std::ios::app) << line << "\n";
}

std::string Hex(const unsigned char* bytes, long count) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (long i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

}  // namespace simulator
