/*
 * Tests how the ODBC connect dialog turns its controls into a connection string, without showing
 * it on screen. The fixture creates the dialog with fixed lists of data sources and drivers, and
 * each test sets controls and calls handlers directly. Questions the dialog would put to the user
 * are answered by a scripted prompt service, which must be set up before the handler runs. Two
 * further tests use the real driver list and open a real database file.
 */
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "platform/data/Connection.h"
#include "platform/data/DataLinkPrompt.h"
#include "platform/data/OdbcCatalog.h"
#include "platform/data/OdbcConnectDialog.h"
#include "platform/data/SqliteEngine.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/support/TestSupport.h"

namespace {

class OdbcConnectDialogTest : public testing::Test {
protected:
    void SetUp() override {
        m_dialog = new COdbcConnectDialog(nullptr, {"Cards", "Other"}, {"SQLite3", "SQL Server"});
    }
    // wxWidgets windows are released with Destroy(), not with delete.
    void TearDown() override { m_dialog->Destroy(); }

    void Choose(int source) {
        m_dialog->m_source->SetSelection(source);
        // wxWidgets sends no event when a selection is set from code, so the handler that enables
        // and disables controls is called by hand.
        wxCommandEvent event(wxEVT_RADIOBOX);
        m_dialog->OnSourceChanged(event);
    }

    COdbcConnectDialog* m_dialog = nullptr;
};

}  // namespace

TEST_F(OdbcConnectDialogTest, EachSourceGivesItsConnectionString) {
    Choose(COdbcConnectDialog::SourceDataSource);
    m_dialog->m_dataSources->SetSelection(1);
    m_dialog->m_user->SetValue("sa");
    // The semicolon would end the value and the brace would close its quoting. The value is put in
    // braces and the inner brace doubled: p;w}d becomes {p;w}}d}.
    m_dialog->m_password->SetValue("p;w}d");
    EXPECT_EQ(m_dialog->ConnectString(), "DSN=Other;UID=sa;PWD={p;w}}d}")
        << "a password cannot add properties";

    Choose(COdbcConnectDialog::SourceDriver);
    EXPECT_TRUE(m_dialog->m_drivers->IsEnabled());
    EXPECT_FALSE(m_dialog->m_dataSources->IsEnabled());
    m_dialog->m_drivers->SetSelection(1);
    m_dialog->m_properties->SetValue("Server=db1;Database=Cards");
    // The user name "sa" is still set from the first part, so UID stays in the string, while an
    // empty password drops PWD altogether.
    m_dialog->m_password->SetValue("");
    EXPECT_EQ(m_dialog->ConnectString(), "Driver={SQL Server};Server=db1;Database=Cards;UID=sa");

    Choose(COdbcConnectDialog::SourceFile);
    EXPECT_FALSE(m_dialog->m_user->IsEnabled());
    EXPECT_EQ(m_dialog->ConnectString(), "") << "no file chosen yet";
    CScriptedPromptService prompts;
    // A semicolon in the path makes the quotes around the data source necessary.
    prompts.AnswerFile("/data/a;b.mdb");
    wxCommandEvent click(wxEVT_BUTTON);
    m_dialog->OnBrowse(click);
    EXPECT_EQ(m_dialog->ConnectString(),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/data/a;b.mdb\"");
}

TEST_F(OdbcConnectDialogTest, OkWithoutAChoiceWarnsAndStaysOpen) {
    Choose(COdbcConnectDialog::SourceFile);
    CScriptedPromptService prompts;
    // The answer is queued before OnOK, which is expected to show exactly one message.
    prompts.AnswerMessage(IDOK);
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    m_dialog->OnOK(click);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_FALSE(m_dialog->IsModal());
}

TEST(OdbcCatalog, TheRegisteredDriversAreListed) {
    // Reads the drivers registered on this machine, so both must be installed for the test to
    // pass.
    const auto drivers = OdbcDrivers();
    EXPECT_NE(std::find(drivers.begin(), drivers.end(), "SQLite3"), drivers.end());
    EXPECT_NE(std::find(drivers.begin(), drivers.end(), "PostgreSQL Unicode"), drivers.end());
}

TEST(OdbcConnectDialogChosen, TheChosenStringOpensTheDatabase) {
    CTempFolder folder;
    // A SQLite file under an Access extension; the dialog's Jet string has to open it all the
    // same.
    CreateEmptySqliteDatabase(CString::FromUTF8(folder.File("a.mdb")));
    auto* dialog = new COdbcConnectDialog(nullptr, {}, {});
    dialog->m_source->SetSelection(COdbcConnectDialog::SourceFile);
    dialog->m_file->SetValue(CString::FromUTF8(folder.File("a.mdb")));
    auto connection = std::make_shared<Connection>();
    connection->Open(dialog->ConnectString());
    EXPECT_EQ(connection->GetState(), adStateOpen);
    dialog->Destroy();
}
