#pragma once
// Drives modal dialogs with real X events: steps run from a timer, which keeps firing
// inside every modal loop, each once its window is there. A script that stalls ends the
// dialogs still open, so that a failing test does not hang.

#include <wx/timer.h>

#include <deque>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CTableInfo;
class CTableStucterDlg;
class wxButton;
class wxChoice;
class wxTopLevelWindow;
class wxWindow;

class CDialogScript : public wxTimer {
public:
    // When the top-level window of that title is shown, act on it.
    void On(const CString& title, std::function<void(wxTopLevelWindow&)> act);
    void Start();
    // True when every step ran before the time ran out.
    bool Finished() const { return m_steps.empty() && !m_stalled; }
    const CString& Waiting() const { return m_waitingFor; }

    void Notify() override;

private:
    struct Step {
        CString title;
        std::function<void(wxTopLevelWindow&)> act;
    };
    std::deque<Step> m_steps;
    wxLongLong m_deadline;
    bool m_stalled = false;
    CString m_waitingFor;
};

// The shown top-level window of that title.
wxTopLevelWindow* ShownWindow(const CString& title);
// The first control below window that shows the label.
wxWindow* FindLabelled(wxWindow& window, const CString& label);
// A real click at the middle of the control, and a pause for its effects.
void Click(wxWindow* control);
// The same without waiting: for the last click of a step, which may open a modal loop
// that must run outside the step.
void ClickLast(wxWindow* control);
void DoubleClick(wxWindow* control);
// Clicks into a text box, selects what it holds and types the ASCII text over it.
void TypeInto(wxWindow* box, const char* text);
// A field as the operator types it into the table dialog.
struct TypedField {
    const char* name;
    const char* type;
    const char* length;  // strings only
    bool variable;
};
// Adds each field as an empty one, types it in and saves it.
void AddTypedFields(CTableStucterDlg& dialog, std::span<const TypedField> fields);
// The table's column names and their type indexes, in table order.
std::pair<std::vector<CString>, std::vector<BYTE>> ColumnsAndTypes(CTableInfo& table);
// Gives the drop-down the focus and picks the entry with the keyboard.
void ChooseEntry(wxChoice* choice, const CString& label);
// Lets the events of the display arrive.
void Settle(int milliseconds = 150);
// The window as the display shows it, into the artefact folder as NAME.png.
void SaveScreenshot(wxWindow& window, const std::string& name);
