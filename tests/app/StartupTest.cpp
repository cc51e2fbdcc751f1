/*
 * Starts the program with different command lines and checks what it then holds in its document
 * manager, on its frame and on disk. Start() tells whether start-up succeeded, and a callback
 * given to it writes the file that the command line names. The tests for bad files create a
 * scripted prompt service before Start(), so that the error message can be read back from it
 * afterwards. The shutdown tests either run the event loop until the frame closes, or call OnExit
 * directly and then read the saved profile.
 */
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/init.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/database/BCGPDBGridDemoView.h"
#include "app/production/CreateCardView.h"
#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/dialogs/AboutDlg.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/MainFrame.h"
#include "platform/storage/StructuredStorage.h"
#include "platform/ui/ProfileStore.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/app/ProgramFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// Adds nothing to the fixture; a type of its own gives these tests their suite name.
class StartupTest : public CProgramFixture {};

TEST_F(StartupTest, NoArgumentsGivesOneUntitledDesignDocument) {
    ASSERT_TRUE(Start());
    wxDocManager* manager = m_app->GetDocManager();
    // The count is asserted before front() is called, because front() on an empty list has no
    // element to return.
    ASSERT_EQ(manager->GetDocuments().size(), 1u);
    auto* doc = wxDynamicCast(manager->GetDocuments().front(), CVellinoDoc);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->GetDocumentSaved()) << "untitled";
    EXPECT_EQ(doc->GetUserReadableName(), "Orvantis1");
    ASSERT_EQ(doc->GetViews().size(), 1u);
    EXPECT_NE(wxDynamicCast(doc->GetViews().front(), CVellinoView), nullptr);

    CMainFrame* frame = m_app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetSize(), wxGetClientDisplayRect().GetSize())
        << "covers the screen, maximized or not";
    EXPECT_EQ(frame->GetTitle(), "Orvantis");
    EXPECT_EQ(wxTheApp->GetAppDisplayName(), "Plenova");
}

TEST_F(StartupTest, OnlyTheDesignTemplateIsOffered) {
    ASSERT_TRUE(Start());
    wxDocManager* manager = m_app->GetDocManager();
    // The production and table templates are reached through the application's own pointers and do
    // not appear in the manager's list. With one visible template the manager makes a new document
    // without asking for a type.
    ASSERT_EQ(manager->GetTemplates().size(), 1u);
    auto* design = static_cast<wxDocTemplate*>(manager->GetTemplates().front());
    EXPECT_EQ(design->GetViewClassInfo(), CLASSINFO(CVellinoView));
    EXPECT_EQ(design->GetDocClassInfo(), CLASSINFO(CVellinoDoc));
    EXPECT_TRUE(design->IsVisible());

    ASSERT_NE(m_app->m_pProductionTemplate, nullptr);
    ASSERT_NE(m_app->m_pTableEditTemplate, nullptr);
    EXPECT_EQ(m_app->m_pProductionTemplate->GetViewClassInfo(), CLASSINFO(CCreateCardView));
    EXPECT_EQ(m_app->m_pTableEditTemplate->GetViewClassInfo(), CLASSINFO(CBCGPDBGridDemoView));
    // The production template names the same document class as the design template, which is what
    // lets its view attach to an open design document below.
    EXPECT_EQ(m_app->m_pProductionTemplate->GetDocClassInfo(), CLASSINFO(CVellinoDoc));

    // The hidden templates open further frames on an existing document.
    auto* doc = static_cast<wxDocument*>(manager->GetDocuments().front());
    wxView* production = m_app->m_pProductionTemplate->CreateView(doc);
    ASSERT_NE(production, nullptr);
    // The view count goes from 1 to 2 while the manager still has one document: CreateView adds a
    // view to doc and opens no second document.
    EXPECT_EQ(doc->GetViews().size(), 2u);
    EXPECT_EQ(manager->GetDocuments().size(), 1u);
}

TEST_F(StartupTest, CardDocumentOnTheCommandLineIsOpened) {
    const std::string path = m_files.File("badge.qelmap");
    ASSERT_TRUE(Start({path}, [&] { WriteCardDocument(path); }));
    wxDocManager* manager = m_app->GetDocManager();
    ASSERT_EQ(manager->GetDocuments().size(), 1u);
    auto* doc = wxDynamicCast(manager->GetDocuments().front(), CVellinoDoc);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetFilename(), CString::FromUTF8(path));
    // A document that counted as modified right after opening would ask to be saved when it is
    // closed.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(doc->m_pDesignView, nullptr);
    EXPECT_EQ(doc->GetFrontObjects()->GetSize(), kFixedItemCount) << "background and rulers";
}

TEST_F(StartupTest, CompoundFileThatIsNoCardDocumentGivesTheOpenErrorCaption) {
    const std::string path = m_files.File("other.qelmap");
    CScriptedPromptService prompts;
    // The callback leaves a valid but empty compound file, so opening the container works and it
    // is the missing card content that must be refused. An ASSERT in the lambda ends the lambda
    // alone, not the test.
    EXPECT_FALSE(Start({path}, [&] {
        // The storage is opened for exclusive use, so root has to go out of scope with the
        // callback before the program can open the same path.
        IStoragePtr root;
        ASSERT_EQ(StgCreateDocfile(CString::FromUTF8(path),
                                   STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, &root),
                  StgResult::Ok);
    }));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0], OpenFailedMessage(CString::FromUTF8(path)));
    EXPECT_EQ(prompts.Prompted()[0].caption, U8("打开文件错误"));
}

TEST_F(StartupTest, FileThatIsNoCardDocumentGivesAMessageAndEndsStartUp) {
    const std::string path = m_files.File("notes.qelmap");
    WriteFileBytes(path, "plain text, not a compound file");
    CScriptedPromptService prompts;
    EXPECT_FALSE(Start({path}));
    // Comparing the whole list also proves that the failure is reported once and not a second time
    // further up.
    EXPECT_EQ(prompts.Messages(), std::vector<CString>{OpenFailedMessage(CString::FromUTF8(path))});
}

TEST_F(StartupTest, MissingFileOnTheCommandLineGivesTheSameMessage) {
    const std::string path = m_files.File("gone.qelmap");
    CScriptedPromptService prompts;
    EXPECT_FALSE(Start({path}));
    EXPECT_EQ(prompts.Messages(), std::vector<CString>{OpenFailedMessage(CString::FromUTF8(path))});
}

TEST_F(StartupTest, ClosingTheMainFrameEndsTheLoopWithStatusZero) {
    ASSERT_TRUE(Start());
    // OnRun blocks until the loop ends, so the close is queued beforehand and carried out by the
    // loop itself.
    m_app->CallAfter([this] { m_app->GetMainFrame()->Close(); });
    EXPECT_EQ(m_app->OnRun(), 0);
}

TEST_F(StartupTest, ShutDownWritesZoomAndRecentFiles) {
    const std::string path = m_files.File("badge.qelmap");
    ASSERT_TRUE(Start({path}, [&] { WriteCardDocument(path); }));
    auto* doc = wxDynamicCast(m_app->GetDocManager()->GetDocuments().front(), CVellinoDoc);
    // Checking the starting value of 100 first shows that the 150 read back later comes from
    // SetScaleRate.
    EXPECT_EQ(doc->GetScaleRate(), 100) << "the default zoom";
    doc->SetScaleRate(150);
    m_app->OnExit();
    // The program has already been ended by hand, so the flag is cleared to keep the fixture from
    // ending it again.
    m_started = false;

    CProfileStore profile = SavedProfile();
    // The fallback of 0 differs from both 100 and 150, so a missing entry cannot pass for a saved
    // one.
    EXPECT_EQ(profile.GetProfileInt("Settings", "SCALERATE", 0), 150);
    EXPECT_EQ(profile.GetProfileString("Recent File List", "file1"), CString::FromUTF8(path));
}

TEST_F(StartupTest, AssociationIsWrittenAtStart) {
    ASSERT_TRUE(Start());
    const std::string entry = ReadFileBytes(m_data.Path() + "/applications/vellino.desktop");
    EXPECT_NE(entry.find("MimeType=application/x-qelmap;"), std::string::npos);
    // The command in the entry is the running executable, here the test program. The quote closes
    // the path around it, and %f is the desktop entry placeholder for the one file to open.
    EXPECT_NE(entry.find("app_startup_tests\" %f"), std::string::npos) << entry;
}

TEST_F(StartupTest, AboutBoxes) {
    ASSERT_TRUE(Start());
    CAboutDlg about(m_app->GetMainFrame());
    EXPECT_EQ(about.GetTitle(), U8("关于 VornexPlenova"));
    EXPECT_EQ(about.GetId(), 100);

    CAboutNewDlg company(m_app->GetMainFrame());
    EXPECT_EQ(company.GetTitle(), U8("关于"));
    for (int id : {1021, 1022, 1023, 1024}) {
        auto* field = wxDynamicCast(company.FindWindow(id), wxTextCtrl);
        ASSERT_NE(field, nullptr) << id;
        EXPECT_FALSE(field->GetValue().empty()) << id;
    }
    // DoModal does not return until the box closes, so the key press is queued first and delivered
    // by the dialog's own loop. The lambda uses company by reference, which is valid because
    // DoModal returns before company goes out of scope.
    company.CallAfter([&] {
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        // An event built by hand has no source window, so the dialog is named as the one it comes
        // from.
        escape.SetEventObject(&company);
        company.GetEventHandler()->ProcessEvent(escape);
    });
    EXPECT_EQ(company.DoModal(), IDCANCEL) << "Esc closes the box that has no buttons";
}

}  // namespace
