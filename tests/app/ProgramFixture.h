#pragma once
// Tests that start the program's application object on the display, with a private
// profile and data folder, and end it after the test; StartOnSample opens a working copy
// of the sample.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/init.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/production/CreateCardView.h"
#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/designview/CardCoordinates.h"
#include "app/workspace/designview/DesignCanvas.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/ChildFrame.h"
#include "app/workspace/frame/MainFrame.h"
#include "platform/ui/ProfileStore.h"
#include "tests/support/TestSupport.h"

// An empty card document saved the way the program saves one; before the program starts,
// as it makes a document manager of its own.
inline void WriteCardDocument(const std::string& path) {
    wxDocManager manager;
    CVellinoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.SaveDocumentFile(CString::FromUTF8(path)));
}

class CProgramFixture : public testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", m_config.Path().c_str(), 1);
        setenv("XDG_DATA_HOME", m_data.Path().c_str(), 1);
    }
    void TearDown() override {
        // A test's edits leave the sample modified: the program would ask before it ends.
        if (m_doc)
            m_doc->Modify(false);
        if (m_app && m_started)
            m_app->OnExit();
        if (m_app)
            wxEntryCleanup();
    }

    // prepare runs once wx is up, before the program's start-up.
    bool Start(const std::vector<std::string>& args = {},
               const std::function<void()>& prepare = {}) {
        m_args = {"Vellino"};
        m_args.insert(m_args.end(), args.begin(), args.end());
        for (std::string& a : m_args)
            m_argv.push_back(a.data());
        m_argv.push_back(nullptr);
        m_argc = static_cast<int>(m_args.size());
        m_app = new CVellinoApp;
        wxApp::SetInstance(m_app);
        if (!wxEntryStart(m_argc, m_argv.data()))
            return false;
        if (prepare)
            prepare();
        m_started = m_app->CallOnInit();
        return m_started;
    }

    // The sample's document and database copied into m_files.
    void CopySample() {
        for (const char* name : {"StaffCard.qelmap", "StaffCard.db"})
            std::filesystem::copy_file(std::filesystem::path(VELLINO_SOURCE_DIR) / "samples" / name,
                                       m_files.File(name));
    }
    // The program's first open document, kept in m_doc; null when none is open.
    CVellinoDoc* TakeFirstDocument() {
        wxList& documents = m_app->GetDocManager()->GetDocuments();
        m_doc = documents.empty() ? nullptr : wxDynamicCast(documents.front(), CVellinoDoc);
        return m_doc;
    }
    // The program started on the copied sample, its document in m_doc.
    bool StartOnSample() {
        CopySample();
        return Start({m_files.File("StaffCard.qelmap")}) && TakeFirstDocument();
    }
    // The same, its main frame raised with the focus and F9 pressed there: the production
    // view, null when none came.
    CCreateCardView* StartOnSampleInProduction() {
        if (!StartOnSample())
            return nullptr;
        PressKey(WXK_F9);
        return ProductionView();
    }
    // What Debian's sqlite3 prints for the statement on the copied sample's database.
    std::string Sqlite(const std::string& sql) const {
        const std::optional<std::string> out =
            RunCommand("sqlite3 '" + m_files.File("StaffCard.db") + "' \"" + sql + "\"");
        return out.value_or("(sqlite3 failed)");
    }

    // Lets the display and the event loop catch up (windows mapped, events delivered).
    static void Settle(int rounds = 20) {
        for (int i = 0; i < rounds; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
    }

    // A command as the menus and the keys send it: to the main frame, which routes it.
    void Send(int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        m_app->GetMainFrame()->GetEventHandler()->ProcessEvent(command);
        Settle();
    }
    // A real click through the X server at a point of the screen.
    static void ClickAt(const wxPoint& screen) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(screen);
        Settle();
        mouse.MouseClick();
        Settle();
    }
    // A key typed through the X server into the main frame, as F9 and F8 are.
    void PressKey(int key) {
        CMainFrame* frame = m_app->GetMainFrame();
        frame->Raise();
        frame->SetFocus();
        Settle(5);
        wxUIActionSimulator().Char(key);
        Settle();
    }
    // m_doc's card production view; null outside production.
    CCreateCardView* ProductionView() const {
        return m_doc->m_pProductionFrame
                   ? dynamic_cast<CCreateCardView*>(m_doc->m_pProductionFrame->GetView())
                   : nullptr;
    }
    // The same at a point of the card in m_doc's design view.
    void ClickAtCard(CPoint card) {
        CVellinoView* view = m_doc->m_pDesignView;
        CardToClient(&card, view, m_doc);
        ClickAt(view->GetCanvas()->ClientToScreen(wxPoint(card.x, card.y)));
    }

    CProfileStore SavedProfile() const {
        return CProfileStore(m_config.PathString(), U8("应用程序向导生成的本地应用程序"),
                             "Plenova");
    }

    CTempFolder m_config, m_data, m_files;
    CVellinoApp* m_app = nullptr;
    CVellinoDoc* m_doc = nullptr;  // set by StartOnSample
    bool m_started = false;
    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
    int m_argc = 0;
};
