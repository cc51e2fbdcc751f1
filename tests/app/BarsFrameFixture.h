#pragma once
// A frame laid out by wxAuiManager, holding the main frame's bars as the program's frame
// does; it records every command that reaches it and where the focus was at the time.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/workspace/frame/MainFrameBars.h"
#include "tests/app/RibbonButtons.h"
#include "tests/support/TestSupport.h"

inline void Settle(int rounds = 20) {
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

class CBarsFrame {
public:
    // Without a frame, a plain one of the screen's size.
    explicit CBarsFrame(wxFrame* frame = nullptr) {
        m_frame = frame ? frame
                        : new wxFrame(nullptr, wxID_ANY, "bars", wxPoint(0, 0), wxSize(1500, 900));
        m_manager.SetManagedWindow(m_frame);
        m_centre = new wxTextCtrl(m_frame, wxID_ANY, "centre");
        m_manager.AddPane(m_centre, wxAuiPaneInfo().CenterPane());
        m_bCreated = m_bars.Create(m_frame, m_manager);
        m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            m_commands.push_back(event.GetId());
            m_focusAtCommand.push_back(wxWindow::FindFocus());
        });
        m_frame->Show();
        m_frame->Raise();
        Settle();
    }
    ~CBarsFrame() {
        m_manager.UnInit();
        m_frame->Destroy();
        Settle(5);
    }
    CBarsFrame(const CBarsFrame&) = delete;
    CBarsFrame& operator=(const CBarsFrame&) = delete;

    // The ribbon button bar holding command `id`; null when no button sends it.
    wxRibbonButtonBar* FindButtonBar(int id) const {
        return FindRibbonButtonBar(m_bars.GetRibbonBar(), id);
    }

    // The window as the X server shows it, kept as VELLINO_ARTEFACT_DIR/name for review.
    static void SaveScreenshot(wxWindow* window, const std::string& name) {
        window->Refresh();
        window->Update();
        Settle();
        const std::filesystem::path folder(VELLINO_ARTEFACT_DIR);
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(DumpScreen(window->GetScreenRect(), (folder / name).string())) << name;
    }

    // The pixels of a rectangle of the screen.
    static wxImage GrabScreen(const wxRect& rect) {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        const CTempFolder folder;
        const std::string path = folder.File("grab.png");
        EXPECT_TRUE(DumpScreen(rect, path));
        return wxImage(CString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    }

    // The ribbon button bar under window holding command `id`; null when none does.
    static wxRibbonButtonBar* FindIn(wxWindow* window, int id) {
        for (wxWindow* child : window->GetChildren()) {
            if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child); bar && bar->GetItemById(id))
                return bar;
            if (wxRibbonButtonBar* found = FindIn(child, id))
                return found;
        }
        return nullptr;
    }

    wxFrame* m_frame = nullptr;
    wxTextCtrl* m_centre = nullptr;
    wxAuiManager m_manager;
    CMainFrameBars m_bars;
    bool m_bCreated = false;
    std::vector<int> m_commands;
    std::vector<wxWindow*> m_focusAtCommand;

private:
    // The X server's own dump, since a screen device context can return stale pixels.
    static bool DumpScreen(const wxRect& rect, const std::string& path) {
        const std::string command =
            "xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left " + std::to_string(rect.x) +
            " -top " + std::to_string(rect.y) + " -width " + std::to_string(rect.width) +
            " -height " + std::to_string(rect.height) + " | pnmtopng >'" + path + "' 2>/dev/null";
        return RunCommand(command).has_value();
    }
};
