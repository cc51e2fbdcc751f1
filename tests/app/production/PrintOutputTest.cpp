// What a print run sends out besides the pages drawn: the stripe bytes of each printed card
// to the encoder's port (a FIFO read by another process), and whole runs into PDF files.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "app/production/printing/PrintJob.h"
#include "app/res/Resource.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ProfileStore.h"
#include "tests/app/production/ProductionFixture.h"

namespace {

// These bytes are expected ahead of each card's stripe, so a run of three cards repeats them three
// times.
const std::string kCommands = "27MS\r27&R\r";

class PrintOutputTest : public CProductionTest {
protected:
    void SetUp() override {
        CProductionTest::SetUp();
        MakeAndConnect({"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 卡号 TEXT, 姓名 TEXT)",
                        "INSERT INTO 员工 VALUES (1, 'a1', '甲'), (2, 'b2', '乙'), "
                        "(3, 'c3', '丙')"});
        Bind("员工");
        m_doc->m_strStandard = "CR-80";
        m_doc->m_byOrientation = 1;
        m_doc->m_rcCard = CRect(0, 0, 856, 540);
        AddText("姓名");
        AddText("姓名", true);
        CMagnet& magnet = m_doc->m_magnet;
        magnet.m_bySide = MagnetSideBack;
        // The first track takes 卡号 between the prefix and suffix set below, and the tests expect
        // it in capitals: a1 of record 1 goes out as %A1?.
        magnet.m_tracks[0] = {U8("卡号"), 1};
        magnet.m_strPrefix[0] = "%";
        magnet.m_strSuffix[0] = "?";
    }
    // Runs every page of the job while another process reads the port, and gives what
    // that process read: the bytes expected, then a "!" of the test's own.
    std::string SentToPort(CPrintJob& job, BOOL preview, std::size_t expected) {
        const std::string fifo = m_data.File("lp0"), copy = m_data.File("copy"),
                          ready = m_data.File("ready");
        EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // The entry must name the FIFO before the first page prints, so that the stripes go there.
        TheProfile().WriteProfileString(ParallelPortSection, ParallelPortEntry,
                                        CString::FromUTF8(fifo));
        // Held open for writing too, so that the reader outlives each card's close.
        const std::string script = "exec 3<>\"$1\"; : > \"$2\"; timeout 20 head -c " +
                                   std::to_string(expected + 1) + " <&3 > \"$3\"";
        // The child turns into a shell that copies expected + 1 bytes and stops. If the pages send
        // too much, the copy ends before the "!" and the comparison fails; if they send too
        // little, the 20 second limit keeps the test from hanging.
        const pid_t reader = fork();
        if (reader == 0) {
            execlp("sh", "sh", "-c", script.c_str(), "sh", fifo.c_str(), ready.c_str(),
                   copy.c_str(), nullptr);
            // Reached only when the shell could not be started; _exit leaves without running the
            // exit handlers inherited from the test process.
            _exit(127);
        }
        // The script creates the ready file after it has opened the FIFO. Printing before that
        // could block, as opening a FIFO for writing waits for a reader.
        while (!PathExists(ready))
            usleep(10000);
        for (int page = 1; page <= job.GetPageCount(); ++page) {
            CRecordingDC dc(856, 540);
            CPrintInfo info;
            info.m_bPreview = preview;
            info.m_nCurPage = static_cast<UINT>(page);
            EXPECT_TRUE(job.PrintPage(&dc, &info));
        }
        // Sent after the last page, so it lands behind whatever the pages wrote and shows where
        // their output ends.
        WriteFileBytes(fifo, "!");
        int status = 0;
        // The copy is complete only once the reader has exited.
        waitpid(reader, &status, 0);
        return ReadFileBytes(copy);
    }
};

TEST_F(PrintOutputTest, EachPrintedBackSendsItsRecordsStripe) {
    Enter();
    // Both sides of three records make six pages, but the stripe is on the back, so three stripes
    // are expected, in record order.
    CPrintJob job(*m_doc, m_sources.get(), {PrintSideBoth, 0, 0, 0, 1}, FALSE);
    const std::string expected = kCommands + "%A1?" + kCommands + "%B2?" + kCommands + "%C3?";
    EXPECT_EQ(SentToPort(job, FALSE, expected.size()), expected + "!");
}

TEST_F(PrintOutputTest, TheCurrentCardSendsTheCurrentRecordsStripe) {
    Enter();
    // Moving off the first record shows that the stripe follows the current record: C3 and not A1.
    m_sources->OnMoveRecord(ID_RECORD_LAST);
    CPrintJob job(*m_doc, m_sources.get(), {PrintSideBack, 0, 0, 0, 0}, FALSE);
    const std::string expected = kCommands + "%C3?";
    EXPECT_EQ(SentToPort(job, FALSE, expected.size()), expected + "!");
}

TEST_F(PrintOutputTest, PreviewsFrontsAndLaminatedSheetsSendNoStripe) {
    struct Case {
        const char* what;
        SPrintSettings settings;
        BOOL preview;
    };
    const Case cases[] = {
        {"preview", {PrintSideBoth, 0, 0, 0, 1}, TRUE},
        {"fronts only", {PrintSideFront, 0, 0, 0, 1}, FALSE},
        {"laminated", {PrintSideBack, 1, 0, 0, 1}, FALSE},
    };
    Enter();
    for (const Case& c : cases) {
        CPrintJob job(*m_doc, m_sources.get(), c.settings, FALSE);
        // With 0 bytes expected the reader takes a single byte, which is "!" only if the pages
        // sent nothing before it.
        EXPECT_EQ(SentToPort(job, c.preview, 0), "!") << c.what;
        // The next case needs a fresh FIFO, since mkfifo fails on an existing name, and a leftover
        // ready file would end the wait before the new reader is there.
        unlink(m_data.File("lp0").c_str());
        unlink(m_data.File("ready").c_str());
        EXPECT_TRUE(m_prompts.Messages().empty()) << c.what;
    }
}

// The pages' count and size as pdfinfo reads them.
TEST_F(PrintOutputTest, ABatchGoesIntoAPdfFileOfCardSizedPages) {
    // The stripe is switched off so that these runs have nothing to send to a port.
    m_doc->m_magnet.m_bySide = MagnetSideNone;
    Enter();
    struct Case {
        SPrintSettings settings;
        const char* pages;
        const char* size;
    };
    // Three records with two sides give six card pages, while their fronts fit on one laminated A4
    // sheet. The card size in points is 85.6 mm / 25.4 * 72 = 242.646 by 54.0 mm / 25.4 * 72 =
    // 153.071.
    const Case cases[] = {
        {{PrintSideBoth, 0, 0, 0, 1}, "Pages:           6", "242.646 x 153.071 pts"},
        {{PrintSideFront, 1, 0, 0, 1}, "Pages:           1", "595.276 x 841.89 pts (A4)"},
    };
    for (const Case& c : cases) {
        const std::string pdf = m_data.File("cards.pdf");
        CPrintJob job(*m_doc, m_sources.get(), c.settings, FALSE);
        ASSERT_EQ(job.PrintToPdf(CString::FromUTF8(pdf)), PdfPrintResult::Printed);
        const std::optional<std::string> info = RunCommand("pdfinfo '" + pdf + "'");
        ASSERT_TRUE(info);
        EXPECT_NE(info->find(c.pages), std::string::npos) << *info;
        EXPECT_NE(info->find(c.size), std::string::npos) << *info;
    }
    // A folder that does not exist is reported as a write failure.
    EXPECT_EQ(CPrintJob(*m_doc, m_sources.get(), {}, FALSE)
                  .PrintToPdf(CString::FromUTF8(m_data.File("no/such/folder/cards.pdf"))),
              PdfPrintResult::WriteFailed);
}

}  // namespace
