/*
 * Checks how a magnetic stripe object turns its tracks into encoder writes, sends them to a
 * parallel port, takes track texts from records and keeps itself in a stream of the side. The port
 * tests share a fixture whose profile setting points the port at a path in a temporary folder, so
 * a print is judged by the bytes that arrive there. Failures to open the port show up as messages
 * in the scripted prompt service. The remaining tests work on the object alone: its stream layout,
 * its refusal to be dragged and its drawing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "objects/Magnet.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqliteEngine.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ProfileStore.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace {

// The two writes that go ahead of the track texts on a print.
const std::string Commands = "27MS\r27&R\r";

// The settings name a port in a private folder; the port is a file or a FIFO there.
class MagnetPort : public testing::Test {
protected:
    // The store has to be installed before UsePort, which writes its setting through TheProfile().
    void SetUp() override {
        SetProfileStore(std::make_unique<CProfileStore>(m_folder.PathString(), "test", "Vellino"));
        UsePort(m_folder.File("lp0"));
    }
    // Drops the store while its folder still exists, since m_folder is destroyed after TearDown.
    void TearDown() override { SetProfileStore(nullptr); }

    // Replaces the port chosen by SetUp; call it before the print that should use the new path.
    void UsePort(const std::string& path) {
        TheProfile().WriteProfileString(ParallelPortSection, ParallelPortEntry,
                                        CString::FromUTF8(path));
    }
    // Prints the card onto a fresh file port and returns what the port received.
    std::string PrintToFile(CMagnet& magnet) {
        // The port file must exist beforehand because OnPrint creates none, and emptying it keeps
        // an earlier print's bytes out of the result.
        WriteFileBytes(m_folder.File("lp0"), "");
        CPrintInfo info;
        magnet.OnPrint(nullptr, &info);
        return ReadFileBytes(m_folder.File("lp0"));
    }

    CTempFolder m_folder;
    CScriptedPromptService m_prompts;
};

// Leaves the track's dynamic flag as constructed, so the text itself is sent and no record is
// needed.
void FixedTrack(CMagnet& magnet, int t, const CString& text, const char* start, const char* end) {
    magnet.m_tracks[t].m_strText = text;
    magnet.m_strPrefix[t] = start;
    magnet.m_strSuffix[t] = end;
}

TEST_F(MagnetPort, FixedTracksAreSentUpperCasedOneWriteEach) {
    CMagnet magnet;
    FixedTrack(magnet, 0, "abc123", "%", "?");
    FixedTrack(magnet, 2, U8("x乤亃y"), ";", "?");  // GBK 81 61, 81 7A: trail bytes like a, z
    // Upper-casing has to step over whole GBK characters: byte by byte, 81 61 would become 81 41
    // and 81 7A would become 81 5A, which are different characters. Here just the single-byte x
    // and y change.
    const std::vector<std::string> expected = {"27MS\r", "27&R\r", "%ABC123?",
                                               ";X\x81\x61\x81\x7AY?"};
    EXPECT_EQ(magnet.EncoderWrites(), expected) << "track 2's empty text sends nothing";
    EXPECT_EQ(PrintToFile(magnet), Commands + "%ABC123?;X\x81\x61\x81\x7AY?");
    EXPECT_TRUE(m_prompts.Messages().empty());

    CPrintInfo preview;
    preview.m_bPreview = TRUE;
    WriteFileBytes(m_folder.File("lp0"), "");
    magnet.OnPrint(nullptr, &preview);
    EXPECT_EQ(ReadFileBytes(m_folder.File("lp0")), "") << "a preview sends nothing";
}

TEST_F(MagnetPort, RecordValuesReplaceTheTracksAndNullSendsNothing) {
    const CString path = CString::FromUTF8(m_folder.File("cards.mdb"));
    CreateEmptySqliteDatabase(path);
    auto connection = std::make_shared<Connection>();
    connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    connection->Execute(
        "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, A VARCHAR(20), "
        "B VARCHAR(20))",
        nullptr, adExecuteNoRecords);
    connection->Execute("INSERT INTO T (A, B) VALUES ('card1', NULL)", nullptr, adExecuteNoRecords);
    auto rs = std::make_shared<Recordset>();
    rs->Open("T", connection, adOpenKeyset, adLockOptimistic, adCmdTable);

    CMagnet magnet;
    // With the flag at 1 the text names a column. A holds a value, B holds NULL and "Missing" is
    // not in the table, so each track takes a different path.
    magnet.m_tracks[0] = {"A", 1};
    magnet.m_tracks[1] = {"B", 1};
    magnet.m_tracks[2] = {"Missing", 1};
    magnet.m_strPrefix[0] = magnet.m_strPrefix[1] = magnet.m_strPrefix[2] = "%";
    EXPECT_EQ(PrintToFile(magnet), Commands + "%%%") << "no record: the start texts alone";

    // The table has a single row, yet its value is stored under 2: the index is a key for the
    // values, not a row to move to. The record count becomes 3, one past the highest index.
    ASSERT_EQ(magnet.LoadFiled(rs, 2, 0), 1);
    ASSERT_EQ(magnet.m_nRecords, 3);
    EXPECT_EQ(magnet.m_arrValues[2][0], "card1");
    EXPECT_TRUE(magnet.m_arrValues[2][1].empty());
    EXPECT_EQ(magnet.m_arrValues.count(0), 0u) << "a record never loaded holds nothing";
    // With a count of 3 the valid indexes end at 2, so 3 is refused and no record becomes current.
    EXPECT_EQ(magnet.SetCurPrintField(3), 0);
    EXPECT_EQ(magnet.m_nPrintRecord, -1) << "the number of records is refused";
    ASSERT_EQ(magnet.SetCurPrintField(2), 1);
    // Once a record is current, a track with an empty value drops its prefix too. That is why one
    // "%" arrives here, against the three sent when no record was selected.
    EXPECT_EQ(PrintToFile(magnet), Commands + "%CARD1");

    magnet.m_arrValues[2][2] = "kept";
    magnet.LoadFiled(rs, 2, 0);
    EXPECT_EQ(magnet.m_arrValues[2][2], "kept") << "an unreadable column keeps its value";
    // A batch through many records holds the last few only, as the other bound objects do.
    for (int record = 3; record < 1000; ++record)
        magnet.LoadFiled(rs, record, 0);
    // The count follows the highest index, 999 + 1, while the map is held to m_nRecordCache
    // entries. The newest record must be among them, or the print below would have no value to
    // send.
    EXPECT_EQ(magnet.m_nRecords, 1000);
    ASSERT_EQ(magnet.m_arrValues.size(), static_cast<std::size_t>(magnet.m_nRecordCache));
    EXPECT_EQ(magnet.m_arrValues.rbegin()->first, 999);
    ASSERT_EQ(magnet.SetCurPrintField(999), 1);
    EXPECT_EQ(PrintToFile(magnet), Commands + "%CARD1");
    EXPECT_EQ(magnet.FreeFiled(), 1);
    EXPECT_EQ(magnet.m_nRecords, 0);
    EXPECT_TRUE(magnet.m_arrValues.empty());
}

TEST_F(MagnetPort, AnUnopenablePortIsReportedAndPrintingGoesOn) {
    UsePort(m_folder.File("no-such-port"));
    CMagnet magnet;
    FixedTrack(magnet, 0, "1", "", "");
    // A null print info counts as a real print, not a preview, so the port is still tried and the
    // failure reported.
    magnet.OnPrint(nullptr, nullptr);
    EXPECT_EQ(m_prompts.Messages(), std::vector<CString>{U8("无法打开并口")});
    EXPECT_FALSE(PathExists(m_folder.File("no-such-port"))) << "nothing is created";
}

TEST_F(MagnetPort, AnotherProcessReadsTheStripeThroughAFifo) {
    const std::string fifo = m_folder.File("fifo");
    const std::string copy = m_folder.File("received");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    UsePort(fifo);
    // The child becomes a separate reader. Both paths are passed as shell arguments, not pasted
    // into the command, so their characters need no quoting. _exit is reached just when execlp
    // fails, and it ends the child without running the test program's own exit handlers.
    const pid_t reader = fork();
    if (reader == 0) {
        execlp("sh", "sh", "-c", "cat \"$1\" > \"$2\"", "sh", fifo.c_str(), copy.c_str(), nullptr);
        _exit(127);
    }
    CMagnet magnet;
    FixedTrack(magnet, 0, "abc123", "%", "?");
    FixedTrack(magnet, 1, "4455", ";", "?");
    // Until the reader has the FIFO open, the port does not open and says so.
    std::size_t failures = 0;
    // A failed print adds a message and a successful one adds none, so an unchanged count ends the
    // loop and the stripe is sent once. With 10 ms between tries, 500 tries give the reader about
    // five seconds to start.
    for (int i = 0; i < 500; ++i) {
        magnet.OnPrint(nullptr, nullptr);
        if (m_prompts.Messages().size() == failures)
            break;
        failures = m_prompts.Messages().size();
        usleep(10000);
    }
    int status = 0;
    // cat ends when the writing side of the FIFO is closed, so waiting for the child makes sure
    // the copy is complete before it is read.
    waitpid(reader, &status, 0);
    EXPECT_EQ(ReadFileBytes(copy), Commands + "%ABC123?;4455?");
}

TEST(Magnet, StreamBytesAndRoundTripThroughACompoundFile) {
    CMagnet magnet;
    magnet.m_bySide = MagnetSideBack;
    magnet.m_tracks[0] = {"abc", 0};
    magnet.m_tracks[1] = {U8("卡号"), 1};
    magnet.m_strPrefix[0] = "%";
    magnet.m_strSuffix[2] = "?";
    // A string is stored as a four-byte length that counts the closing NUL, then its bytes; an
    // empty one therefore has length 1.
    const std::string empty = Le32(1) + std::string(1, '\0');
    // The side byte comes first, then for each track a two-byte flag, the text, the prefix and the
    // suffix. "abc" has length 4 and the two Chinese characters have 5, four GBK bytes and the
    // NUL. The explicit lengths keep the NULs inside the literals.
    const std::string expected =
        std::string("\x02") + std::string("\x00\x00", 2) + Le32(4) + std::string("abc\0", 4) +
        Le32(2) + std::string("%\0", 2) + empty + std::string("\x01\x00", 2) + Le32(5) +
        std::string("\xBF\xA8\xBA\xC5\0", 5) + empty + empty + std::string("\x00\x00", 2) + empty +
        empty + Le32(2) + std::string("?\0", 2);
    CSideFile file;
    int counter = 0;
    ASSERT_EQ(magnet.SaveToDoc(file.Side(), counter, 0), 1);
    // The stream has a fixed name, so the save uses up no number.
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(magnet.m_bModified, 0);
    EXPECT_EQ(magnet.RemoveFromDoc(file.Side(), 0), 1);
    file.Reopen();
    EXPECT_EQ(file.StreamBytes("magnet.ini"), expected) << "RemoveFromDoc keeps the stream";
    EXPECT_EQ(OlefileManifest(file.FilePath()).at("face/magnet.ini"), expected);

    CMagnet back;
    ASSERT_EQ(back.LoadFromDoc(file.Side(), "", 0), 1);
    EXPECT_EQ(back.m_bySide, MagnetSideBack);
    EXPECT_EQ(back.m_tracks[1].m_strText, U8("卡号"));
    EXPECT_EQ(back.m_tracks[1].m_wDynamic, 1);
    EXPECT_EQ(back.m_strSuffix[2], "?");
    EXPECT_EQ(back.m_bModified, 1) << "loading leaves the modified flag";

    // Cuts the stream inside track 0: 1 byte of side, 2 of flag, 8 of text and 6 of prefix make
    // 17, leaving three of the four bytes of the suffix length. The side byte is still readable,
    // so an unchanged m_bySide shows that values are taken over only after a complete read.
    PutStream(file.Side(), "magnet.ini", expected.substr(0, 20));
    CMagnet damaged;
    damaged.m_bySide = MagnetSideFront;
    EXPECT_EQ(damaged.LoadFromDoc(file.Side(), "", 0), 0);
    EXPECT_EQ(damaged.m_bySide, MagnetSideFront) << "a damaged stream changes nothing";
}

TEST(Magnet, TheStripeCannotBeDraggedAndDrawsItsOutline) {
    CMagnet magnet;
    magnet.m_rect = CRect(0, 0, 100, 20);
    magnet.m_bSelected = 1;
    // The point lies inside the selected stripe, where a drag would otherwise be expected to
    // start.
    EXPECT_EQ(magnet.GetDragMode(CPoint(50, 10)), DragModeNone);
    CRect proposed(0, 0, 200, 40);
    EXPECT_EQ(magnet.GetDragOper(CRect(0, 0, 856, 540), &proposed, DragModeMove), DragResultRefuse);
    CPixelBuffer icon(8, 8);
    magnet.SetICon(&icon);
    CRecordingDC dc;
    magnet.OnDraw(&dc);
    ASSERT_GE(dc.Calls().size(), 2u);
    EXPECT_EQ(dc.Calls()[0].name, "Polyline");
    EXPECT_EQ(dc.Calls()[1].name, "StretchPicture");
    // Goes in with a null record source; after Destory neither values nor a record count may
    // remain.
    magnet.LoadFiled(nullptr, 0, 0);
    magnet.Destory();
    EXPECT_TRUE(magnet.m_arrValues.empty());
    EXPECT_EQ(magnet.m_nRecords, 0);
}

}  // namespace
