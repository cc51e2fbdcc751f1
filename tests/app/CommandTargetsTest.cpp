// Whether a command target handles a command, read from its event tables.
#include <gtest/gtest.h>
#include <wx/event.h>

#include "app/workspace/frame/CommandTargets.h"

namespace {

class CTarget : public wxEvtHandler {
public:
    void OnCommand(wxCommandEvent&) {}
    void OnUpdate(wxUpdateUIEvent&) {}

private:
    wxDECLARE_EVENT_TABLE();
};

// Its table names CTarget as the base, so a lookup has to follow the chain of tables to find entry
// 100.
class CDerivedTarget : public CTarget {
public:
    void OnOther(wxCommandEvent&) {}

private:
    wxDECLARE_EVENT_TABLE();
};

// clang-format off
wxBEGIN_EVENT_TABLE(CTarget, wxEvtHandler)
    EVT_MENU(100, CTarget::OnCommand)
    EVT_MENU_RANGE(200, 210, CTarget::OnCommand)
    EVT_UPDATE_UI(300, CTarget::OnUpdate)
    EVT_MENU(wxID_ANY, CTarget::OnCommand)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(CDerivedTarget, CTarget)
    EVT_MENU(500, CDerivedTarget::OnOther)
wxEND_EVENT_TABLE()
// clang-format on

TEST(CommandTargets, AHandlerIsFoundInTheTablesAndBindings) {
    CDerivedTarget target;
    // Bind stores the handler in this one object and not in the class's table, which is why the
    // other target below does not handle 400.
    target.Bind(
        wxEVT_MENU, [](wxCommandEvent&) {}, 400);
    struct Case {
        int id;
        wxEventType type;
        bool handled;
        const char* why;
    };
    // The wxID_ANY entry in CTarget would take every menu command, so counting it would make 211,
    // 300 and 999 look handled. The lookup has to pass over it.
    const Case cases[] = {
        {100, wxEVT_MENU, true, "in the base class's table"},
        {500, wxEVT_MENU, true, "in its own table"},
        {200, wxEVT_MENU, true, "first of a range"},
        {210, wxEVT_MENU, true, "last of a range"},
        {211, wxEVT_MENU, false, "past a range"},
        {300, wxEVT_MENU, false, "only an update handler"},
        {300, wxEVT_UPDATE_UI, true, "the update handler"},
        {400, wxEVT_MENU, true, "bound at run time"},
        {999, wxEVT_MENU, false, "only the catch-all entry takes it"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HandlesEvent(target, c.type, c.id), c.handled) << c.id << ": " << c.why;

    CTarget other;
    // Null entries in the list are skipped.
    EXPECT_FALSE(AnyHandlesCommand({nullptr, &other}, 400)) << "bound on another target only";
    EXPECT_TRUE(AnyHandlesCommand({nullptr, &other, &target}, 400));
}

TEST(CommandTargets, OnlyTheProgramsOwnIdsAreCommands) {
    // Valid ids run from 1 to 0x7FFF, except the range wxWidgets keeps for its stock ids,
    // wxID_LOWEST (4999) to wxID_HIGHEST (5999). 4998 and 6000 are the neighbours on either side.
    for (int id : {1, 4054, 4998, 6000, 0x7FFF})
        EXPECT_TRUE(IsProgramCommandId(id)) << id;
    for (int id : {0, -1, -31000, int(wxID_LOWEST), int(wxID_OK), int(wxID_HIGHEST), 0x8000})
        EXPECT_FALSE(IsProgramCommandId(id)) << id;
}

}  // namespace
