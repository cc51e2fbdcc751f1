/*
 * Sets up a full production run on temporary copies of the sample and checks the PDF that comes
 * out of it. SetUp copies the files, starts the reader of the stripe port, opens the document and
 * enters production; a test then prints through PrintToPdf and hands the path to a check such as
 * ExpectTwoSidedBatch. The expected numbers are read from the copied database with the sqlite3
 * tool and not through the program, so a fault in its own record reading cannot hide itself.
 */
#pragma once
// A copy of the sample in production, its stripe port a FIFO that another process reads,
// printed by the print job and read back by independent tools (poppler, zxing-cpp).

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/production/printing/PrintJob.h"
#include "app/production/printing/PrintSettings.h"
#include "objects/Magnet.h"
#include "platform/ui/ProfileStore.h"
#include "tests/app/production/ProductionFixture.h"
#include "tests/support/PdfReading.h"

// Has to match the rows of the sample database: SetUp asserts it, and the expected page counts
// derive from it.
inline constexpr int kSampleRecords = 50;

class PrintEndToEndTest : public CProductionTest {
protected:
    void SetUp() override {
        CProductionTest::SetUp();
        const std::filesystem::path samples = std::filesystem::path(VELLINO_SOURCE_DIR) / "samples";
        for (const char* name : {"StaffCard.qelmap", "StaffCard.db"})
            std::filesystem::copy_file(samples / name, m_data.File(name));
        // The port's profile entry and its reader are ready before the document is opened and
        // anything is printed.
        OpenStripePort();
        m_doc = std::make_unique<CVellinoDoc>();
        ASSERT_TRUE(m_doc->ReadDocumentFile(CString::FromUTF8(m_data.File("StaffCard.qelmap"))));
        Enter();
        ASSERT_EQ(m_sources->GetMaxRecordCount(), kSampleRecords);
    }
    void TearDown() override {
        // Guards the kill: with -1, kill would signal every process the user may signal. The
        // reader never ends by itself, so it is stopped and then reaped with waitpid to leave no
        // zombie.
        if (m_reader > 0) {
            kill(m_reader, SIGTERM);
            waitpid(m_reader, nullptr, 0);
        }
        CProductionTest::TearDown();
    }

    // The encoder's port is a FIFO that another process reads for the whole run.
    void OpenStripePort() {
        const std::string fifo = m_data.File("lp0"), ready = m_data.File("ready");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        TheProfile().WriteProfileString(ParallelPortSection, ParallelPortEntry,
                                        CString::FromUTF8(fifo));
        m_reader = fork();
        if (m_reader == 0) {
            // Opening the FIFO for reading and writing does not block for a writer, and since cat
            // inherits that descriptor it sees no end of file when a writer closes. The ready file
            // is created only after the open. The final exec puts cat in the shell's process, so
            // m_reader is the pid of cat itself.
            execlp("sh", "sh", "-c", "exec 3<>\"$1\"; : > \"$2\"; exec cat <&3 > \"$3\"", "sh",
                   fifo.c_str(), ready.c_str(), m_data.File("stripes").c_str(), nullptr);
            // Reached only if the exec fails; _exit keeps the child from running the test
            // program's exit handlers or flushing its buffers twice.
            _exit(127);
        }
        while (!PathExists(ready))
            usleep(10000);
    }

    std::string PrintToPdf(const SPrintSettings& settings, const char* name) {
        const std::string pdf = m_data.File(name);
        CPrintJob job(*m_doc, m_sources.get(), settings, FALSE);
        EXPECT_EQ(job.PrintToPdf(CString::FromUTF8(pdf)), PdfPrintResult::Printed);
        return pdf;
    }

    // The record numbers in the order of the table.
    std::vector<std::string> RecordNumbers() const {
        const std::optional<std::string> rows = RunCommand(
            "sqlite3 " + ShellQuoted(m_data.File("StaffCard.db")) + " 'SELECT 编号 FROM 员工'");
        std::vector<std::string> numbers;
        // A failed query gives an empty list, which the size assertion in ExpectTwoSidedBatch
        // catches.
        std::istringstream lines(rows.value_or(""));
        for (std::string line; std::getline(lines, line);)
            numbers.push_back(line);
        return numbers;
    }

    // Two pages for each record, front first; card-sized either way round; each front's
    // Code 128 the number of its record.
    void ExpectTwoSidedBatch(const std::string& pdf) {
        const std::vector<PdfPageSize> pages = PdfPageSizes(pdf);
        ASSERT_EQ(pages.size(), 2u * kSampleRecords);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            // Comparing the longer and the shorter edge accepts 85.6 x 54 and 54 x 85.6 alike.
            EXPECT_NEAR(std::max(pages[p].widthMm, pages[p].heightMm), 85.6, 0.5);
            EXPECT_NEAR(std::min(pages[p].widthMm, pages[p].heightMm), 54, 0.5);
        }
        const std::vector<std::string> numbers = RecordNumbers();
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kSampleRecords));
        CTempFolder renders;
        const std::vector<std::string> codes = ReadCode128OnPages(pdf, renders.Path(), 300);
        ASSERT_EQ(codes.size(), pages.size());
        // Record r has its front at index 2r and its back at 2r + 1: record 3 is read from index
        // 6, which is page 7.
        for (int r = 0; r < kSampleRecords; ++r)
            EXPECT_EQ(codes[2 * r], numbers[r]) << "front page " << 2 * r + 1;
    }

    pid_t m_reader = -1;
};
