// Opening the contactless reader library and reading card serials, against the simulator.
#include <atomic>
#include <thread>

#include "app/production/RFCardReader.h"
#include "tests/app/ContactlessReaderFixture.h"

namespace {

class ContactlessReader : public ContactlessReaderFixture {
protected:
    // Opens from folder; the messages reported.
    std::vector<CString> Open(const CString& folder) {
        // The folder is set before the opening because OpenReader takes no folder of its own. The
        // stop flag stays false, so this opening runs to its end.
        CRFCardReader::SetLibraryFolder(folder);
        std::vector<CString> messages;
        const std::atomic<bool> stop{false};
        CRFCardReader::OpenReader(stop,
                                  [&messages](const CString& text) { messages.push_back(text); });
        return messages;
    }
};

CString Simulators(const char* subfolder) {
    // The macro is a string literal joined to the slash, so an empty subfolder gives the simulator
    // folder itself with a trailing slash.
    return CString(SIMULATOR_FOLDER "/") + subfolder;
}

TEST_F(ContactlessReader, OpensTheFirstPortThatAnswersOrStaysAbsent) {
    const CTempFolder noLibrary;
    struct Case {
        const char* name;
        CString folder;
        const char* ports;
        std::vector<int> probes;
        bool message;  // "Load MasterRD.dll failed !"
        bool ready;    // reads reach the card
        bool closes;   // rf_ClosePort when the reader goes
    };
    // Probing goes up from port 0 and ends at the first answer: with "3" the probes are 0, 1, 2,
    // 3, and with "0, 4" port 4 is not reached. With no answer the ports 0 to 9 are tried, and the
    // reader still counts as ready.
    const Case cases[] = {
        {"no library", noLibrary.PathString(), "3", {}, false, false, false},
        {"rf_ClosePort missing",
         Simulators("MasterRD-without-rf_ClosePort"),
         "3",
         {},
         true,
         false,
         false},
        {"the unused rf_get_snr missing",
         Simulators("MasterRD-without-rf_get_snr"),
         "3",
         {0, 1, 2, 3},
         false,
         true,
         true},
        {"port 3 answers", Simulators(""), "3", {0, 1, 2, 3}, false, true, true},
        {"port 0 answers", Simulators(""), "0, 4", {0}, false, true, true},
        {"no port answers", Simulators(""), "", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(std::string("ports = ") + c.ports + "\nserial = 0A1B2C3D\n");
        {
            // The reader lives in an inner scope so that its destructor has run before the closing
            // and unloading are checked below.
            CRFCardReader reader;
            const std::vector<CString> messages = Open(c.folder);
            EXPECT_EQ(messages,
                      c.message ? std::vector<CString>{kEntryMissingText} : std::vector<CString>{});
            EXPECT_EQ(Probes(), c.probes);
            EXPECT_EQ(reader.ReadCardSerial(), c.ready ? "0A1B2C3D" : "");
            EXPECT_EQ(Called("rf_request device=0 mode=0x52"), c.ready)
                << "an absent reader is never called";
        }
        EXPECT_EQ(Called("rf_ClosePort"), c.closes);
        EXPECT_FALSE(LibraryMapped()) << "the reader unloads its library";
    }
}

TEST_F(ContactlessReader, SerialIsFourBytesInUpperCaseHex) {
    struct Case {
        const char* serial;  // the card's bytes; empty: no card
        const char* text;
    };
    const Case cases[] = {
        {"0A1B2C3D", "0A1B2C3D"}, {"0aff005c", "0AFF005C"}, {"", ""},
        {"0A1B2C", ""},  // a length other than four
        {"0A1B2C3D4E5F60", ""},
    };
    Configure("ports = 0\n");
    CRFCardReader reader;
    Open(Simulators(""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        // The reader stays open while only the card changes. Configure also starts a new record of
        // calls, without which the row with no card would still see the earlier rf_anticoll.
        Configure(std::string("ports = 0\nserial = ") + c.serial + "\n");
        EXPECT_EQ(reader.ReadCardSerial(), c.text);
        EXPECT_TRUE(Called("rf_request device=0 mode=0x52"));
        // A serial of the wrong length is still asked for: "0A1B2C" reaches rf_anticoll and is
        // dropped afterwards, giving an empty text.
        EXPECT_EQ(Called("rf_anticoll device=0 bits=4"), *c.serial != '\0')
            << "no card: the serial is not asked for";
    }
}

TEST_F(ContactlessReader, ReadsDuringTheOpeningFindNoReader) {
    Configure("ports = 0\nserial = 0A1B2C3D\nblock = 5000\nrelease = " + ReleaseFile() + "\n");
    CRFCardReader reader;
    std::thread opening([this] { Open(Simulators("")); });
    // A recorded probe shows that the library is loaded while the opening is still held, which is
    // the moment the read below has to meet.
    ASSERT_TRUE(Eventually([this] { return !Probes().empty(); }));
    EXPECT_EQ(reader.ReadCardSerial(), "");
    EXPECT_FALSE(Called("rf_request device=0 mode=0x52")) << "a half-loaded library was used";
    // Writing the release file lets the held opening go on. The join then makes sure it has
    // finished before the second read.
    WriteFileBytes(ReleaseFile(), "");
    opening.join();
    EXPECT_EQ(reader.ReadCardSerial(), "0A1B2C3D");
}

TEST_F(ContactlessReader, OpensOnceAndNotAfterAStop) {
    Configure("ports = 2\n");
    {
        CRFCardReader reader;
        Open(Simulators(""));
        Open(Simulators(""));
        EXPECT_EQ(Probes(), (std::vector<int>{0, 1, 2})) << "the second opening did something";
    }
    Configure("ports = 2\n");
    CRFCardReader reader;
    // The flag is set before the call, so the opening must give up before it loads or probes
    // anything.
    const std::atomic<bool> stop{true};
    CRFCardReader::OpenReader(stop, [](const CString&) { ADD_FAILURE() << "reported"; });
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(LibraryMapped()) << "a stopped opening loaded the library";
}

}  // namespace
