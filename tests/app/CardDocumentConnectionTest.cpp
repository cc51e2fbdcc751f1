// The connection string of a saved card document: no byte of its password reaches the
// file, whatever the password's quoting, and a moved database's quoted path is replaced
// whole.

#include <string>
#include <vector>

#include "app/workspace/document/CardDocumentFile.h"
#include "platform/core/GbkCodec.h"
#include "platform/data/ConnectionString.h"
#include "tests/app/DocumentFixture.h"

namespace {

class CardDocumentConnectionTest : public CDocumentTest {
protected:
    CTempFolder m_files;
};

// The password's text in each encoding it could be written in.
std::vector<std::string> Encodings(const CString& secret) {
    std::string utf16;  // the texts here are all in the basic plane
    for (const wxUniChar c : secret) {
        utf16 += static_cast<char>(c.GetValue() & 0xFF);
        utf16 += static_cast<char>(c.GetValue() >> 8);
    }
    return {GbkEncode(secret), secret.ToStdString(wxConvUTF8), utf16};
}

TEST_F(CardDocumentConnectionTest, NoPartOfThePasswordIsSaved) {
    struct Case {
        CString connect;
        std::vector<CString> secrets;  // the password's parts, each long enough to be its own
    };
    const Case cases[] = {
        {"Driver={SQL Server};Server=s;Uid=sa;Pwd=\"Qz4k\"\";Wx7m\";Database=d", {"Qz4k", "Wx7m"}},
        {"Driver={SQL Server};Server=s;Uid=sa;Pwd={Qz4k}};Wx7m};Database=d", {"Qz4k", "Wx7m"}},
        {"Driver={SQL Server};Server=s;PWD={Qz4k}};Tail7m}", {"Qz4k", "Tail7m"}},
        {"Provider=SQLOLEDB;Data Source=srv;Password='Qz4k'';Wx7m';User ID=sa", {"Qz4k", "Wx7m"}},
        {"pwd = {Qz4k;Wx7m} ;Uid=a", {"Qz4k", "Wx7m"}},
        {U8("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=c.mdb;Jet OLEDB:Database "
            "Password=\"密钥Qz4k\"\";码Wx7m\""),
         {U8("密钥Qz4k"), U8("码Wx7m")}},
        // The driver manager honours no quotes: to it the password stands on its own.
        {"Driver={SQL Server};Database='a;PWD=Qz4kWx7m';Server=s", {"Qz4kWx7m"}},
        {"DSN=cards;Uid=\"x;Pwd=Qz4kWx7m;\"", {"Qz4kWx7m"}},
        // As the ODBC dialog writes a user name that starts with a quote.
        {"Driver={SQL Server};Server=s;UID=" + CConnectionString::QuoteOdbcValue("'sa") +
             ";PWD=" + CConnectionString::QuoteOdbcValue(U8("密Qz4k;Wx7m}")),
         {U8("密Qz4k"), "Wx7m"}},
    };
    const std::string path = m_files.File("card.qelmap");
    for (const Case& c : cases) {
        m_doc->m_strConnect = c.connect;
        ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path))) << c.connect;
        const std::string file = ReadFileBytes(path);
        for (const CString& secret : c.secrets) {
            for (const std::string& bytes : Encodings(secret))
                EXPECT_EQ(file.find(bytes), std::string::npos)
                    << c.connect << " left " << secret << " in the file";
        }
        EXPECT_EQ(TheSecretStore().Lookup(RemovePasswordElements(c.connect)), c.connect)
            << "the password is kept in the user's store";
    }
}

TEST(CardDocumentDataSource, AQuotedPathIsReplacedWhole) {
    struct Case {
        const char* connect;
        const char* out;
    };
    const Case cases[] = {
        {"Provider=x;Data Source=\"/old/a;b.mdb\";Mode=Read",
         "Provider=x;Data Source=/new/p.mdb;Mode=Read"},
        {"Provider=x;Data Source='/old/it''s;x.mdb'", "Provider=x;Data Source=/new/p.mdb"},
        {"Provider=x;User ID=\"data source=u\";data source = /old/p.mdb ;Mode=Read",
         "Provider=x;User ID=\"data source=u\";data source =/new/p.mdb;Mode=Read"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceDataSource(c.connect, "/new/p.mdb"), c.out) << c.connect;
}

}  // namespace
