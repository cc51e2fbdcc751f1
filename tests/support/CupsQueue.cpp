/*
 * Finds the CUPS server set up for the tests and fetches the PDF files its queue produces.
 * FindCupsTestQueue comes first: it reads the server's state files and sets CUPS_SERVER, which the
 * lp command run by PrintThroughQueue inherits. NewJobFile instead compares the output folder with
 * an earlier listing, for jobs whose number the caller does not know.
 */
#include "tests/support/CupsQueue.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <thread>

#include "tests/support/PdfReading.h"
#include "tests/support/TestSupport.h"

namespace {

std::string StateFile(const std::string& name) {
    // The environment variable wins over the folder compiled in.
    const char* build = std::getenv("VELLINO_BUILD_DIR");
    return std::string(build ? build : VELLINO_BUILD_DIR) + "/cups/" + name;
}

// A file that is absent or empty gives an empty line, which the caller's prefix test turns into
// "no server".
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

std::optional<CupsTestQueue> FindCupsTestQueue(std::string& why) {
    const std::string clientConf = StateFile("client.conf");
    const std::string line = FirstLine(clientConf);
    const std::string prefix = "ServerName ";
    if (line.rfind(prefix, 0) != 0) {
        why = "no CUPS server: scripts/services/cups.start writes " + clientConf;
        return std::nullopt;
    }
    CupsTestQueue queue;
    queue.server = line.substr(prefix.size());
    queue.output = FirstLine(StateFile("output.txt"));
    setenv("CUPS_SERVER", queue.server.c_str(), 1);
    return queue;
}

std::string NewJobFile(const CupsTestQueue& queue, const std::vector<std::string>& before) {
    for (const std::string& name : FolderEntries(queue.output))
        if (name.ends_with(".pdf") && std::find(before.begin(), before.end(), name) == before.end())
            return queue.output + "/" + name;
    return std::string();
}

std::string PrintThroughQueue(const CupsTestQueue& queue, const std::string& file,
                              int timeoutSeconds) {
    const std::optional<std::string> answer =
        RunCommand("lp -d " + queue.name + " " + ShellQuoted(file));
    // The match holds iterators into the text of answer, so answer must stay alive and unchanged
    // while id is used.
    std::smatch id;
    // "request id is VellinoCard-12 (1 file(s))"
    if (!answer || !std::regex_search(*answer, id, std::regex(queue.name + "-([0-9]+)")))
        return std::string();
    // The job number names the file: VellinoCard-12 leads to job-12.pdf.
    const std::string out = queue.output + "/job-" + id[1].str() + ".pdf";
    // The steady clock keeps the limit right when the system time is changed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (!PathExists(out) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Looks once more, so a file that appeared during the last sleep still counts.
    return PathExists(out) ? out : std::string();
}
