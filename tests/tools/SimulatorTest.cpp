/*
 * Loads the simulator libraries for the card reader and the card printer, then calls their entries
 * by name as the application's device code would. A configuration file in the test's folder
 * decides which card is present and which statuses come back, and it names the log that the calls
 * are written to. Each test writes that file through Configure before its first device call, then
 * checks the return values and often the log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/devices/DynamicLibrary.h"
#include "platform/devices/IcCardApi.h"
#include "tests/support/TestSupport.h"

namespace {

class SimulatorTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before the libraries load, so the path is in place however early they look at it.
        setenv("VELLINO_SIMULATOR_CONFIG", m_folder.File("sim.conf").c_str(), 1);
        ASSERT_TRUE(m_reader.Load(CString(SIMULATOR_FOLDER "/") + iccard::kReaderLibrary))
            << m_reader.Error();
        ASSERT_TRUE(m_printer.Load(CString(SIMULATOR_FOLDER "/") + iccard::kCardPrinterLibrary))
            << m_printer.Error();
    }
    void TearDown() override { unsetenv("VELLINO_SIMULATOR_CONFIG"); }

    // Replaces the whole configuration and adds the log's path itself, so even an empty argument
    // leaves a working log.
    void Configure(const std::string& lines) {
        WriteFileBytes(m_folder.File("sim.conf"), lines + "log = " + Log() + "\n");
    }
    std::string Log() const { return m_folder.File("calls.log"); }

    // Fn must match the real signature of the entry, since a lookup by name cannot check it.
    // EXPECT is used because ASSERT does not compile in a function that returns a value.
    template <typename Fn>
    Fn Entry(const CDynamicLibrary& library, const char* name) {
        auto fn = library.Entry<Fn>(name);
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }

    // Declared before the libraries and so destroyed after them: the folder outlives whatever they
    // still hold in it.
    CTempFolder m_folder;
    CDynamicLibrary m_reader, m_printer;
};

TEST_F(SimulatorTest, EveryChipOfTheTableHasItsEntries) {
    for (const iccard::ChipType& chip : iccard::kChipTypes) {
        // A chip without entries has a null name, which must not be looked up.
        if (!chip.test)
            continue;
        // The entries are only looked up and never called here, so a plain function type serves
        // for all of them.
        EXPECT_NE(m_reader.Entry<void (*)()>(chip.test), nullptr) << chip.test;
        EXPECT_NE(m_reader.Entry<void (*)()>(chip.write), nullptr) << chip.write;
    }
    EXPECT_EQ(iccard::FindChipType(6)->test, nullptr) << "AT24C32 has no entries";
    EXPECT_EQ(iccard::FindChipType(8), nullptr);
}

TEST_F(SimulatorTest, AnswersForTheInsertedCardOnly) {
    Configure("card = 21\n");
    auto open = Entry<iccard::OpenFn>(m_reader, "ic_init");
    iccard::Handle device = open(0, 9600);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(Entry<iccard::TestFn>(m_reader, "chk_4442")(device), 0);
    EXPECT_NE(Entry<iccard::TestFn>(m_reader, "chk_4428")(device), 0);
    unsigned char data[] = {0x41, 0x42};
    EXPECT_EQ(Entry<iccard::WriteFn>(m_reader, "swr_4442")(device, 32, 2, data), 0);
    // The same data is refused when written through another chip's entry, yet the call still
    // appears in the log.
    EXPECT_NE(Entry<iccard::ZoneWriteFn>(m_reader, "swr_102")(device, 1, 0, 2, data), 0);
    EXPECT_EQ(Entry<iccard::CloseFn>(m_reader, "ic_exit")(device), 0);
    // The whole log is compared, which pins the order and the number of calls, the refused ones
    // included. Data appears as hex digits: 0x41, 0x42 become 4142.
    EXPECT_EQ(ReadFileBytes(Log()),
              "ic_init port=0 baud=9600\nchk_4442\nchk_4428\nswr_4442 offset=32 count=2 data=4142\n"
              "swr_102 zone=1 offset=0 count=2 data=4142\nic_exit\n");
}

TEST_F(SimulatorTest, CpuCardAndHexDecoding) {
    Configure("card = 62\n");
    iccard::Handle device = Entry<iccard::OpenFn>(m_reader, "ic_init")(0, 9600);
    unsigned char reply[200];
    EXPECT_EQ(Entry<iccard::CpuResetFn>(m_reader, "cpu_reset")(device, reply), 0);
    // The block holds six bytes while the length passed is 5, and the log shows all six. The last
    // byte is the exclusive or of the others: 00 ^ 40 ^ 02 ^ 41 ^ 42 = 41.
    unsigned char block[] = {0x00, 0x40, 0x02, 0x41, 0x42, 0x41};
    EXPECT_EQ(Entry<iccard::CpuProtocolFn>(m_reader, "cpu_protocol")(device, 5, block, reply), 0);
    EXPECT_NE(ReadFileBytes(Log()).find("cpu_protocol length=5 block=004002414241\n"),
              std::string::npos);

    unsigned char bytes[2] = {};
    auto ascHex = Entry<iccard::AscHexFn>(m_reader, "asc_hex");
    // The count is of bytes produced, not digits read: four digits make two bytes, in either
    // letter case.
    EXPECT_EQ(ascHex(reinterpret_cast<const unsigned char*>("0A1b"), bytes, 2), 0);
    EXPECT_EQ(bytes[0], 0x0A);
    EXPECT_EQ(bytes[1], 0x1B);
    EXPECT_NE(ascHex(reinterpret_cast<const unsigned char*>("0G"), bytes, 1), 0);
}

TEST_F(SimulatorTest, NoReaderAndNoCard) {
    Configure("reader = absent\n");
    EXPECT_EQ(Entry<iccard::OpenFn>(m_reader, "ic_init")(0, 9600), nullptr);
    // Without a reader line the reader opens, and without a card line each chip test on it must
    // fail.
    Configure("");
    iccard::Handle device = Entry<iccard::OpenFn>(m_reader, "ic_init")(0, 9600);
    EXPECT_NE(Entry<iccard::TestFn>(m_reader, "chk_4442")(device), 0) << "no card inserted";
    EXPECT_NE(Entry<iccard::TestFn>(m_reader, "chk_4442")(nullptr), 0) << "not a reader handle";
}

TEST_F(SimulatorTest, CardPrinterFollowsItsScript) {
    // A list gives one status for each call, in order, and a call past its end gets the last one
    // again.
    Configure("FeedCard = 1, 1, 0\nEjectCard = 3\n");
    auto feed = Entry<iccard::CardPrinterFn>(m_printer, "FeedCard");
    EXPECT_EQ(feed("LPT1:"), 1);
    EXPECT_EQ(feed("LPT1:"), 1);
    EXPECT_EQ(feed("LPT1:"), 0);
    EXPECT_EQ(feed("LPT1:"), 0) << "the last status repeats";
    EXPECT_EQ(Entry<iccard::CardPrinterFn>(m_printer, "EjectCard")("LPT1:"), 3);
    // An entry that the configuration does not mention answers 0.
    EXPECT_EQ(Entry<iccard::CardPrinterFn>(m_printer, "ToPrintMode")("LPT1:"), 0);
    EXPECT_NE(ReadFileBytes(Log()).find("FeedCard LPT1:\nFeedCard LPT1:\n"), std::string::npos);

    // The library stays loaded and feed is the same pointer, so the new status can only come from
    // the file being read again.
    Configure("FeedCard = 5\n");
    EXPECT_EQ(feed("LPT1:"), 5) << "a changed configuration starts anew";
}

}  // namespace
