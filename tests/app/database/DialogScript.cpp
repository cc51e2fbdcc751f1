/*
 * Drives modal dialogs from a timer while the test itself is blocked in their event loops. Each
 * tick looks for a shown window with the title of the front step and, once it is there, runs that
 * step's action on it. The actions use the helpers below, which send simulated mouse and keyboard
 * input and then let the events be handled. A script that overruns its time is abandoned and its
 * modal dialogs are cancelled, so the test gets control back.
 */
#include "tests/app/database/DialogScript.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>

#include "app/database/FieldTypeIndex.h"
#include "app/database/TableStucterDlg.h"
#include "common/database/TableInfo.h"

namespace {

constexpr int kStepMilliseconds = 150;
constexpr int kScriptSeconds = 60;

}  // namespace

void CDialogScript::On(const CString& title, std::function<void(wxTopLevelWindow&)> act) {
    m_steps.push_back({title, std::move(act)});
}

// The deadline covers the whole script, not each step: 60 * 1000 gives 60000 ms from here.
void CDialogScript::Start() {
    m_deadline = wxGetLocalTimeMillis() + kScriptSeconds * 1000;
    wxTimer::Start(kStepMilliseconds);
}

void CDialogScript::Notify() {
    if (m_steps.empty()) {
        Stop();
        return;
    }
    if (wxGetLocalTimeMillis() > m_deadline) {
        m_stalled = true;
        // The title is copied before clear() destroys the step that holds it.
        m_waitingFor = m_steps.front().title;
        m_steps.clear();
        Stop();
        // Ending the modal loops makes the blocked ShowModal calls return, so the test can report
        // the stall instead of hanging.
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        }
        return;
    }
    wxTopLevelWindow* window = ShownWindow(m_steps.front().title);
    if (!window)
        return;
    // Taken off first: the step's clicks may open a modal loop in which the next runs.
    const Step step = m_steps.front();
    m_steps.pop_front();
    step.act(*window);
}

wxTopLevelWindow* ShownWindow(const CString& title) {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        if (top && top->IsShown() && top->GetTitle() == title)
            return top;
    }
    return nullptr;
}

// Searches depth first and needs an exact label. The window itself is not compared, and null means
// no match.
wxWindow* FindLabelled(wxWindow& window, const CString& label) {
    for (wxWindow* child : window.GetChildren()) {
        if (child->GetLabel() == label)
            return child;
        if (wxWindow* inner = FindLabelled(*child, label))
            return inner;
    }
    return nullptr;
}

void Settle(int milliseconds) {
    const wxLongLong until = wxGetLocalTimeMillis() + milliseconds;
    while (wxGetLocalTimeMillis() < until) {
        // Passing true makes a nested call return quietly when a yield is already running. Timer
        // ticks are handled here too, so a later script step may run inside this wait.
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

namespace {

void MoveTo(wxWindow* control) {
    const wxRect rect = control->GetScreenRect();
    // Aims at the centre: a 100 by 20 control at (10, 30) is hit at (60, 40).
    wxUIActionSimulator().MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    Settle(50);
}

}  // namespace

void Click(wxWindow* control) {
    MoveTo(control);
    wxUIActionSimulator().MouseClick();
    Settle();
}

// Returns without settling, so the click's effects are handled after the calling step has ended,
// not while it is still running.
void ClickLast(wxWindow* control) {
    MoveTo(control);
    wxUIActionSimulator().MouseClick();
}

void DoubleClick(wxWindow* control) {
    MoveTo(control);
    wxUIActionSimulator().MouseDblClick();
    Settle();
}

void TypeInto(wxWindow* box, const char* text) {
    Click(box);
    wxUIActionSimulator sim;
    // Ctrl+A selects the old content, so the typed text replaces it.
    sim.Char('a', wxMOD_CONTROL);
    sim.Text(text);
    Settle();
}

void ChooseEntry(wxChoice* choice, const CString& label) {
    // Select works on the focused control, so the focus must have arrived before it is called.
    choice->SetFocus();
    Settle();
    wxUIActionSimulator().Select(label);
    Settle();
}

void AddTypedFields(CTableStucterDlg& dialog, std::span<const TypedField> fields) {
    for (const TypedField& field : fields) {
        Click(FindLabelled(dialog, CString::FromUTF8("添加空字段")));
        TypeInto(dialog.FieldNameBox(), field.name);
        ChooseEntry(dialog.TypeList(), CString::FromUTF8(field.type));
        if (field.length)
            TypeInto(dialog.LengthBox(), field.length);
        // A click toggles the box, so this counts on a new field starting out as variable.
        if (!field.variable)
            Click(dialog.VariableBox());
        Click(FindLabelled(dialog, CString::FromUTF8("<<--保存字段")));
    }
}

// Both lists run in table order, so entry i of each describes the same column.
std::pair<std::vector<CString>, std::vector<BYTE>> ColumnsAndTypes(CTableInfo& table) {
    std::pair<std::vector<CString>, std::vector<BYTE>> out;
    for (int i = 0; i < table.GetFiledCount(); ++i) {
        out.first.push_back(table.GetFiledName(i));
        out.second.push_back(FieldTypeFromAdo(table.GetFiledType(i)));
    }
    return out;
}

void SaveScreenshot(wxWindow& window, const std::string& name) {
    const char* fromEnvironment = std::getenv("VELLINO_ARTEFACT_DIR");
    // The environment variable wins over the folder compiled in.
    const std::filesystem::path folder(fromEnvironment ? fromEnvironment : VELLINO_ARTEFACT_DIR);
    std::filesystem::create_directories(folder);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // Pending repaints are handled before the pixels are copied.
    Settle();
    const wxSize size = window.GetSize();
    wxBitmap bitmap(size);
    {
        // The scope ends the memory DC, which releases the bitmap before it is saved.
        wxWindowDC screen(&window);
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    bitmap.SaveFile((folder / (name + ".png")).string(), wxBITMAP_TYPE_PNG);
}
