// Opening the identity card reader when production starts: only for a card whose bound
// objects take an item or the photo of the card, on the ports 1 to 16 in turn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/production/IdCardReader.h"
#include "objects/DynamicBarCode.h"
#include "tests/app/production/ProductionFixture.h"

namespace {

// Records which ports OpenIdCardReader tries, with a fake reader installed for the length of each
// test. A test puts objects on the card, calls Enter, then OpenIdCardReader on m_sources, and
// compares the recorded ports. The objects have to be bound before Enter, since the sources it
// leaves in m_sources decide whether the reader is wanted.
class CPortRecorder : public IIdCardReader {
public:
    BOOL OpenPort(int port) override {
        ports.push_back(port);
        // Ports 1 and 2 fail and 3 onwards succeed, yet all sixteen are expected, so a port that
        // opens does not end the search.
        return port >= openAt;
    }
    std::vector<int> ports;
    int openAt = 3;
};

class IdCardReaderEntryTest : public CProductionTest {
public:
    // For the case table's binding steps.
    using CProductionTest::Add;
    using CProductionTest::AddImage;
    using CProductionTest::AddText;

protected:
    void SetUp() override {
        CProductionTest::SetUp();
        m_previous = InstallIdCardReader(&m_reader);
        MakeAndConnect(
            {"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 姓名 VARCHAR(10), "
             "号码 VARCHAR(18), 照片 BLOB)",
             "INSERT INTO 员工 (姓名) VALUES ('甲')"});
        Bind("员工");
    }
    void TearDown() override {
        // Put back before the fixture goes, or the installed pointer would outlive m_reader.
        InstallIdCardReader(m_previous);
        CProductionTest::TearDown();
    }

    CPortRecorder m_reader;
    IIdCardReader* m_previous = nullptr;
};

struct EntryCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing and reach the card
    // only through the fixture passed in.
    void (*bind)(IdCardReaderEntryTest&);
    bool opens;
};

class IdCardReaderEntryCases : public IdCardReaderEntryTest,
                               public testing::WithParamInterface<EntryCase> {};

TEST_P(IdCardReaderEntryCases, OpensThePortsOnlyForACardThatTakesTheIdentityCard) {
    GetParam().bind(*this);
    Enter();
    OpenIdCardReader(*m_sources);
    std::vector<int> expected;
    // When opens is false the loop never runs and the expected list stays empty.
    for (int port = 1; GetParam().opens && port <= 16; ++port)
        expected.push_back(port);
    EXPECT_EQ(m_reader.ports, expected);
}

// Item 0 already counts as an item of the card, so zero cannot be read as none; objects bound to
// columns alone leave the ports closed.
const EntryCase kEntryCases[] = {
    {"TextOfTheCardsName", [](IdCardReaderEntryTest& t) { t.AddText("姓名")->m_nIdCardItem = 0; },
     true},
    {"BarcodeOfTheCardsNumber",
     [](IdCardReaderEntryTest& t) {
         auto* code = static_cast<CDynamicBarCode*>(t.Add(CardObjectDynamicBarCode));
         code->m_strFieldName = U8("号码");
         code->m_nIdCardItem = 5;
     },
     true},
    {"CardPhotoOnTheBack",
     [](IdCardReaderEntryTest& t) {
         t.AddImage("照片", PhotoStorageColumn, nullptr, true)->m_bIdCardPhoto = 1;
     },
     true},
    {"ColumnsOnly",
     [](IdCardReaderEntryTest& t) {
         t.AddText("姓名");
         t.AddImage("照片", PhotoStorageColumn);
     },
     false},
};
INSTANTIATE_TEST_SUITE_P(Cards, IdCardReaderEntryCases, testing::ValuesIn(kEntryCases),
                         [](const testing::TestParamInfo<EntryCase>& info) {
                             // gtest accepts only letters, digits and underscores here, which
                             // limits the names in the table.
                             return std::string(info.param.name);
                         });

TEST_F(IdCardReaderEntryTest, WithoutAnInstalledReaderEntryOpensNothing) {
    InstallIdCardReader(nullptr);
    AddText("姓名")->m_nIdCardItem = 0;
    Enter();
    // Shows that the card does ask for the reader, so the empty port list below is due to the
    // missing reader alone.
    ASSERT_TRUE(m_sources->m_bIdCardReader);
    OpenIdCardReader(*m_sources);
    EXPECT_TRUE(m_reader.ports.empty());
}

}  // namespace
