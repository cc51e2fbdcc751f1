#pragma once
// The contactless reader against its simulator: a configuration and call log in a folder
// of the test's own, and the reader pointed at the simulator library.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/production/RFCardReader.h"
#include "tests/support/TestSupport.h"

// The simulator set up for the reader for as long as it lives.
class CReaderSimulator {
public:
    static constexpr const char* kEntryMissingText = "Load MasterRD.dll failed !";

    CReaderSimulator() {
        setenv("VELLINO_SIMULATOR_CONFIG", m_folder.File("sim.conf").c_str(), 1);
        CRFCardReader::SetLibraryFolder(SIMULATOR_FOLDER);
        Configure("");
    }
    ~CReaderSimulator() {
        CRFCardReader::SetLibraryFolder("");
        unsetenv("VELLINO_SIMULATOR_CONFIG");
    }
    CReaderSimulator(const CReaderSimulator&) = delete;
    CReaderSimulator& operator=(const CReaderSimulator&) = delete;

    // A fresh configuration and an empty call log.
    void Configure(const std::string& lines) {
        std::remove(Log().c_str());
        WriteFileBytes(m_folder.File("sim.conf"), lines + "log = " + Log() + "\n");
    }
    std::string Log() const { return m_folder.File("calls.log"); }
    std::string ReleaseFile() const { return m_folder.File("release"); }

    std::vector<std::string> Calls() const {
        std::vector<std::string> lines;
        std::ifstream in(Log());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    bool Called(const std::string& line) const {
        for (const std::string& call : Calls())
            if (call == line)
                return true;
        return false;
    }
    // The ports probed, in order.
    std::vector<int> Probes() const {
        std::vector<int> ports;
        for (const std::string& call : Calls())
            if (call.starts_with("rf_init_com port=") && call.ends_with(" baud=19200"))
                ports.push_back(std::atoi(call.c_str() + 17));
        return ports;
    }

    static bool LibraryMapped() {
        std::ifstream maps("/proc/self/maps");
        std::ostringstream text;
        text << maps.rdbuf();
        return text.str().find("libMasterRD.so") != std::string::npos;
    }

    // Polls until done holds, for at most five seconds.
    template <typename Done>
    static bool Eventually(Done done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    CTempFolder m_folder;
};

class ContactlessReaderFixture : public testing::Test, protected CReaderSimulator {};
