#pragma once
// The resident memory of this process, for the benchmarks' memory counters.

#include <fstream>

inline long ResidentKilobytes() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * 4;
}
