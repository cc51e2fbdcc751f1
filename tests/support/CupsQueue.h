#pragma once
// The tests' CUPS server that scripts/services/cups.start runs: its socket, its queue and
// the folder the queue writes each job to.

#include <optional>
#include <string>
#include <vector>

struct CupsTestQueue {
    std::string server;  // host and port, as CUPS_SERVER names it
    std::string output;  // job N comes out as job-N.pdf here
    std::string name = "VellinoCard";
};

// The running server, with CUPS_SERVER set to it for the commands the test runs; nullopt
// and why when none runs.
std::optional<CupsTestQueue> FindCupsTestQueue(std::string& why);
// A job that came out since the folder held the files before; empty when none has.
std::string NewJobFile(const CupsTestQueue& queue, const std::vector<std::string>& before);
// Sends the file to the queue with lp; the path of the job's output once it has come out,
// empty when lp failed or nothing came out within the time.
std::string PrintThroughQueue(const CupsTestQueue& queue, const std::string& file,
                              int timeoutSeconds = 60);
