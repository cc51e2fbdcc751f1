// The IC card encoder against the simulated reader/writer and card printer.

#include <gtest/gtest.h>

#include <cstdlib>

#include "objects/ICCard.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqliteEngine.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace {

// Gives each test its own folder with a simulator configuration and a call log, and a card object
// ready to write "AB". The tests compare the log with the device calls they expect, in order, and
// queue the answers to message boxes beforehand.
class ICCardDevices : public testing::Test {
protected:
    void SetUp() override {
        // The simulator finds its configuration through this variable. It belongs to the whole
        // process, so TearDown removes it again.
        setenv("VELLINO_SIMULATOR_CONFIG", m_folder.File("sim.conf").c_str(), 1);
        CICCard::SetLibraryFolder(SIMULATOR_FOLDER "/");
        Configure("card = 21\n");
        m_card.m_bEnabled = 1;
        m_card.m_bFixedText = 1;
        // With fixed text on, this is the data itself; "AB" appears in the log as 4142.
        m_card.m_strText = "AB";
        m_card.m_nChipType = 21;
        m_card.m_nOffset = 32;
        m_card.m_nZone = 1;
    }
    void TearDown() override { unsetenv("VELLINO_SIMULATOR_CONFIG"); }

    // Each call also empties the log, so Calls shows only what happened since the last Configure.
    void Configure(const std::string& lines) {
        WriteFileBytes(m_folder.File("sim.conf"),
                       lines + "log = " + m_folder.File("calls.log") + "\n");
        WriteFileBytes(m_folder.File("calls.log"), "");
    }
    std::string Calls() const { return ReadFileBytes(m_folder.File("calls.log")); }

    // One card through OnPrint and EndPrint; EndPrint's result.
    int PrintCard() {
        // A record has to be selected first, as OnPrint does nothing for record -1. OnPrint feeds,
        // tests and writes the card, and EndPrint ejects it.
        m_card.SetCurPrintField(0);
        CPrintInfo info;
        m_card.OnPrint(nullptr, &info);
        return m_card.EndPrint(nullptr, &info);
    }

    CTempFolder m_folder;
    CScriptedPromptService m_prompts;
    CICCard m_card;
};

TEST_F(ICCardDevices, EveryChipTypeIsFedTestedWrittenAndEjected) {
    for (const iccard::ChipType& chip : iccard::kChipTypes) {
        // Tells the simulator which card is inserted, so that the test function of the chip type
        // finds a match.
        Configure("card = " + std::to_string(chip.code) + "\n");
        m_card.m_nChipType = chip.code;
        ASSERT_TRUE(m_card.OpenReader(0, 9600));
        const int result = PrintCard();
        m_card.CloseReader();
        std::string expected = "ic_init port=0 baud=9600\nFeedCard LPT1:\n";
        // A type without a test function cannot be recognised, so nothing is written and the
        // printer does not enter print mode. The card is still ejected, and the job goes on.
        if (!chip.test) {
            EXPECT_EQ(m_prompts.Messages().back(), U8("没有插入AT24C32型卡,打印取消!"));
            expected += "EjectCard LPT1:\nic_exit\n";
            EXPECT_EQ(Calls(), expected);
            EXPECT_EQ(m_card.m_bContinuePrint, 1) << "the card still leaves the printer";
            continue;
        }
        expected += std::string(chip.test) + "\n";
        // The CPU card is written through a protocol block instead of an offset. The block carries
        // the data 4142 and ends in 41, which equals the exclusive or of the five bytes before it.
        if (chip.code == iccard::kCpuCard)
            expected += "cpu_protocol length=5 block=004002414241\n";
        else
            expected += std::string(chip.write) + (chip.zone ? " zone=1" : "") +
                        " offset=32 count=2 data=4142\n";
        expected += "ToPrintMode LPT1:\nEjectCard LPT1:\nic_exit\n";
        EXPECT_EQ(Calls(), expected) << chip.name;
        EXPECT_EQ(result, 1);
    }
    // The messages add up over the whole loop, so exactly one chip type took the branch without a
    // test.
    EXPECT_EQ(m_prompts.Messages().size(), 1u);
}

TEST_F(ICCardDevices, RetryRepeatsAndCancelEndsTheJob) {
    ASSERT_TRUE(m_card.OpenReader(0, 9600));
    // The numbers are the results of successive calls, with 0 for success. Feeding fails once and
    // ejecting twice, which uses up the three Retry answers below.
    Configure("card = 21\nFeedCard = 1, 0\nEjectCard = 1, 1, 0\n");
    m_prompts.AnswerMessage(IDRETRY);
    m_prompts.AnswerMessage(IDRETRY);
    m_prompts.AnswerMessage(IDRETRY);
    EXPECT_EQ(PrintCard(), 1);
    // Opening the reader is not listed, because Configure emptied the log after it. Each Retry
    // repeats only the failed step: the chip is tested and written once.
    EXPECT_EQ(Calls(),
              "FeedCard LPT1:\nFeedCard LPT1:\nchk_4442\nswr_4442 offset=32 count=2 data=4142\n"
              "ToPrintMode LPT1:\nEjectCard LPT1:\nEjectCard LPT1:\nEjectCard LPT1:\n");
    ASSERT_EQ(m_prompts.Messages().size(), 3u);
    EXPECT_EQ(m_prompts.Messages()[0], U8("进卡错误!/n按'重试'重新进卡\n按'取消'取消所有打印"));
    EXPECT_EQ(m_prompts.Prompted()[0].type & MB_TYPEMASK, MB_RETRYCANCEL);
    EXPECT_EQ(m_prompts.Messages()[1], U8("退卡错误!/n按'重试'重新退卡\n按'取消'取消所有打印"));

    // Fault guarded: a Cancel while the card was prepared let the job print on.
    Configure("card = 21\nToPrintMode = 1\n");
    m_prompts.AnswerMessage(IDCANCEL);
    // A Cancel gives 0 and clears the continue flag. The card is not ejected after that.
    EXPECT_EQ(PrintCard(), 0);
    EXPECT_EQ(m_card.m_bContinuePrint, 0);
    EXPECT_EQ(Calls().find("EjectCard"), std::string::npos);
    EXPECT_EQ(m_prompts.Messages().back(),
              U8("转入打印模式错误!/n按'重试'重新转入打印模式\n按'取消'取消所有打印"));

    Configure("card = 21\nFeedCard = 1\n");
    m_prompts.AnswerMessage(IDCANCEL);
    // The flag cleared by the Cancel before does not stop this card from being fed. Cancelling
    // here ends the work before the chip is tested or written.
    EXPECT_EQ(PrintCard(), 0);
    EXPECT_EQ(Calls(), "FeedCard LPT1:\n");

    Configure("card = 21\nEjectCard = 1\n");
    m_prompts.AnswerMessage(IDCANCEL);
    EXPECT_EQ(PrintCard(), 0);
    // Each Cancel was used, so each of the three failures asked exactly once.
    EXPECT_EQ(m_prompts.Unused(), 0u);
}

TEST_F(ICCardDevices, DataIsCheckedBeforeItIsWritten) {
    // Fault guarded: data over 255 bytes was cut to its length modulo 256.
    ASSERT_TRUE(m_card.OpenReader(0, 9600));
    struct Case {
        std::string text;
        int hex;
        const char* written;  // the simulator's log line, or null when nothing is written
        const char* message;
    };
    // The limit of 255 applies to the bytes after hex conversion: 512 digits make 256 bytes and
    // are refused, while 255 plain characters pass. Hex digits may be in either case, but a letter
    // such as G is refused.
    const Case cases[] = {
        {"0A1b", 1, "swr_4442 offset=32 count=2 data=0A1B", nullptr},
        {"0G", 1, nullptr, "写卡错误"},
        {std::string(255, 'x'), 0, "swr_4442 offset=32 count=255", nullptr},
        {std::string(256, 'x'), 0, nullptr, "IC卡数据超过255字节,无法写卡"},
        {std::string(512, '1'), 1, "swr_4442 offset=32 count=256", "IC卡数据超过255字节,无法写卡"},
    };
    for (const Case& c : cases) {
        Configure("card = 21\n");
        m_card.m_strText = CString::FromUTF8(c.text);
        m_card.m_bHex = c.hex;
        // Messages pile up over the cases, so each case is checked against the number before it.
        const std::size_t before = m_prompts.Messages().size();
        PrintCard();
        const std::string calls = Calls();
        // A case with a message expects no write at all, even if it also names a log line.
        if (c.written && !c.message)
            EXPECT_NE(calls.find(c.written), std::string::npos) << c.text.size();
        else
            EXPECT_EQ(calls.find("swr_"), std::string::npos) << c.text.size();
        if (c.message) {
            ASSERT_EQ(m_prompts.Messages().size(), before + 1);
            EXPECT_EQ(m_prompts.Messages().back(), U8(c.message));
            // Refused data also keeps the printer out of print mode, so no card is printed without
            // its chip data.
            EXPECT_EQ(calls.find("ToPrintMode"), std::string::npos);
        }
    }
}

TEST_F(ICCardDevices, NothingIsCalledInPreviewWithoutRecordOrWhenOff) {
    CICCard fresh;
    EXPECT_EQ(fresh.CanWriteCard(), 0);
    // An object that is switched off reports success, so that it does not stop the job. A null
    // print info is accepted.
    EXPECT_EQ(fresh.EndPrint(nullptr, nullptr), 1);
    CPrintInfo preview;
    // The card is enabled and has a record, so the preview flag alone keeps the devices untouched.
    preview.m_bPreview = TRUE;
    m_card.SetCurPrintField(0);
    m_card.OnPrint(nullptr, &preview);
    EXPECT_EQ(m_card.EndPrint(nullptr, &preview), 1);
    m_card.SetCurPrintField(-1);
    m_card.OnPrint(nullptr, nullptr);
    EXPECT_EQ(m_card.EndPrint(nullptr, nullptr), 1);
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(m_card.m_bContinuePrint, 1);
    EXPECT_EQ(CICCard::GetICCardName(99), U8("未知卡型"));
    EXPECT_EQ(CICCard::GetICCardName(62), U8("CPU卡"));
}

TEST_F(ICCardDevices, ColumnValuesAreKeptPerRecord) {
    const CString path = CString::FromUTF8(m_folder.File("cards.mdb"));
    CreateEmptySqliteDatabase(path);
    auto connection = std::make_shared<Connection>();
    connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    connection->Execute("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Chip VARCHAR(20))",
                        nullptr, adExecuteNoRecords);
    connection->Execute("INSERT INTO T (Chip) VALUES ('c0')", nullptr, adExecuteNoRecords);
    auto rs = std::make_shared<Recordset>();
    rs->Open("T", connection, adOpenKeyset, adLockOptimistic, adCmdTable);
    // With fixed text off, the text is the name of the column to read.
    m_card.m_bFixedText = 0;
    m_card.m_strText = "Chip";
    EXPECT_EQ(m_card.LoadFiled(rs, 0, 0), 1);
    // The slot number is independent of the row: the table has one row, and record 3 makes 3 + 1 =
    // 4 slots.
    EXPECT_EQ(m_card.LoadFiled(rs, 3, 0), 1);
    ASSERT_EQ(m_card.m_arrValues.GetSize(), 4);
    EXPECT_EQ(m_card.m_arrValues[0], "c0");
    m_card.m_strText = "NoSuchColumn";
    m_card.LoadFiled(rs, 0, 0);
    EXPECT_EQ(m_card.m_arrValues[0], "c0") << "an unreadable column keeps the value";

    ASSERT_TRUE(m_card.OpenReader(0, 9600));
    m_card.m_strText = "Chip";
    m_card.SetCurPrintField(0);
    m_card.OnPrint(nullptr, nullptr);
    // "c0" is 63 30 in hex. A null print info does not count as a preview, so the chip is really
    // written.
    EXPECT_NE(Calls().find("data=6330"), std::string::npos);
    // Empties the log, so the write of the previous card cannot satisfy or spoil the check below.
    Configure("card = 21\n");
    // There are four slots, so record 7 has no value. Nothing is written and the job is stopped,
    // since the card would otherwise go out without its data.
    m_card.SetCurPrintField(7);
    m_card.OnPrint(nullptr, nullptr);
    EXPECT_EQ(Calls().find("swr_"), std::string::npos) << "no value for the record";
    EXPECT_EQ(m_card.m_bContinuePrint, 0);

    CICCard fixed;
    fixed.m_bEnabled = fixed.m_bFixedText = 1;
    fixed.m_strText = "Chip";
    // With fixed text nothing is kept per record, even though the text happens to match a column.
    fixed.LoadFiled(rs, 0, 0);
    EXPECT_EQ(fixed.m_arrValues.GetSize(), 0);
}

TEST(ICCard, StreamBytesAndRoundTripThroughACompoundFile) {
    CICCard card;
    card.m_bEnabled = 1;
    card.m_bHex = 1;
    card.m_strText = U8("卡");
    card.m_nChipType = 52;
    card.m_nZone = 3;
    card.m_nOffset = 16;
    // The three flags come first, then the length 3 for two GBK bytes and the closing zero. The
    // byte count is passed to the string because it would otherwise end at that zero.
    const std::string expected = Le32(1) + Le32(0) + Le32(1) + Le32(3) +
                                 std::string("\xBF\xA8\0", 3) + Le32(52) + Le32(3) + Le32(16);
    CSideFile file;
    int counter = 5;
    // The counter plays no part in the name: this object has the fixed stream "IC.ini", so the
    // second save replaces the first.
    ASSERT_EQ(card.SaveToDoc(file.Side(), counter, 1), 1);
    EXPECT_EQ(card.m_bModified, 1) << "kept when asked";
    ASSERT_EQ(card.SaveToDoc(file.Side(), counter, 0), 1);
    EXPECT_EQ(card.m_bModified, 0);
    // The stream is still present after this call, as the reads below show.
    EXPECT_EQ(card.RemoveFromDoc(file.Side(), 0), 1);
    file.Reopen();
    EXPECT_EQ(file.StreamBytes("IC.ini"), expected);
    EXPECT_EQ(GsfManifest(file.FilePath()).at("face/IC.ini"), expected);
    CICCard back;
    ASSERT_EQ(back.LoadFromDoc(file.Side(), "", 0), 1);
    CRecordWriter again;
    back.WriteRecord(again);
    EXPECT_EQ(std::string(again.Bytes().begin(), again.Bytes().end()), expected);

    // Ten bytes end inside the third flag. The first flag is complete and holds 1, yet the object
    // stays disabled: nothing is taken over from a record that cannot be read whole.
    PutStream(file.Side(), "IC.ini", expected.substr(0, 10));
    CICCard damaged;
    EXPECT_EQ(damaged.LoadFromDoc(file.Side(), "", 0), 0);
    EXPECT_EQ(damaged.m_bEnabled, 0);
}

}  // namespace
