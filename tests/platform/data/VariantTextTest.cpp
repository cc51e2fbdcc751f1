// Values become text as the system's variant conversion gives them in the Chinese (PRC)
// locale, and such text written back into a date column becomes a date again.

#include <gtest/gtest.h>

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqliteEngine.h"
#include "tests/platform/data/DataBackends.h"

TEST(VariantText, ValuesShowAsTheChineseLocaleShowsThem) {
    struct Case {
        const char* name;
        _variant_t value;
        const char* text;
    };
    // A whole day shows no time, and day zero shows only its time: 0.75 is 18:00:00 and 0 is
    // 0:00:00, yet -1 is a date again. True is -1, as in VARIANT_TRUE. A double shows up to 17
    // digits, while a single is shown at its own precision, so 0.1f does not turn into
    // 0.10000000149.
    const Case cases[] = {
        {"date", _variant_t::Date(32937), "1990/3/5"},
        {"date and time", _variant_t::Date(45296 + 8.5 / 24), "2024/1/5 8:30:00"},
        {"time of day", _variant_t::Date(0.75), "18:00:00"},
        {"day zero", _variant_t::Date(0), "0:00:00"},
        {"before day zero", _variant_t::Date(-1), "1899/12/29"},
        {"true", _variant_t(true), "-1"},
        {"false", _variant_t(false), "0"},
        {"real", _variant_t(0.1 + 0.2), "0.30000000000000004"},
        {"whole real", _variant_t(1990.0), "1990"},
        {"large real", _variant_t(1e20), "1E+20"},
        {"single", _variant_t(0.1f), "0.1"},
        {"integer", _variant_t(-7), "-7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.ToString(), c.text) << c.name;
}

TEST(VariantText, ShownDatesWrittenToADateColumnAreDates) {
    CTempFolder folder;
    const std::string path = folder.File("cards.mdb");
    CreateEmptySqliteDatabase(CString::FromUTF8(path));
    auto connection = std::make_shared<Connection>();
    connection->Open(JetConnectString(path));
    connection->Execute("CREATE TABLE People (ID INTEGER PRIMARY KEY, Born DATETIME)");
    struct Case {
        const char* shown;
        double date;
    };
    // A time without a date falls on day zero, so 8:30:00 is just the fraction 8.5 / 24, about
    // 0.354.
    const Case cases[] = {
        {"1990/3/5", 32937},
        {"2024/1/5 8:30:00", 45296 + 8.5 / 24},
        {"8:30:00", 8.5 / 24},
    };
    auto rs = std::make_shared<Recordset>();
    rs->Open("SELECT * FROM People", connection, adOpenStatic, adLockOptimistic, adCmdText);
    for (const Case& c : cases) {
        // ID is left unset and SQLite numbers the rows upwards, so ORDER BY ID later returns them
        // in the order of the cases.
        rs->AddNew();
        rs->PutCollect("Born", c.shown);
        rs->Update();
    }
    rs->Close();
    connection->Close();

    // The first record set and connection are closed, so the values checked below come from the
    // database file and not from anything rs still held.
    auto again = std::make_shared<Connection>();
    again->Open(JetConnectString(path));
    auto check = std::make_shared<Recordset>();
    // Born goes through the column's type, while the cast to text exposes the form in which the
    // engine stored it; both are needed, since a reader could turn a stored "1990/3/5" into a date
    // too.
    check->Open("SELECT Born, CAST(Born AS TEXT) AS Stored FROM People ORDER BY ID", again,
                adOpenStatic, adLockReadOnly, adCmdText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_FALSE(check->GetadoEOF());
        const _variant_t born = check->GetCollect("Born");
        // The type is asserted before RealValue is compared, so that a number or text in the
        // column cannot pass as a date.
        ASSERT_EQ(born.vt, VT_DATE);
        EXPECT_NEAR(born.RealValue(), c.date, 1e-9);
        EXPECT_EQ(check->GetCollect("Stored").ToString().Find('/'), -1)
            << "stored as the engine's date, not as shown: "
            << check->GetCollect("Stored").ToString();
        check->MoveNext();
    }
}
