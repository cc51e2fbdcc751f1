/*
 * Stands in for the user in tests: each prompt is logged in m_shown and then takes the answer at
 * the front of m_script. All prompts pass through Next, which returns null both for a scripted
 * cancel and for an empty script; the answered flag of the log entry tells the two apart. An
 * answer of the wrong kind throws, so a script out of step with the program shows up at the first
 * prompt that does not fit.
 */
#include "platform/ui/ScriptedPromptService.h"

#include <algorithm>
#include <stdexcept>

// Each instance puts back the service it found, so nested instances must be destroyed in the
// reverse order of their creation.
CScriptedPromptService::CScriptedPromptService() : m_previous(SetPromptService(this)) {}

CScriptedPromptService::~CScriptedPromptService() {
    SetPromptService(m_previous);
}

void CScriptedPromptService::AnswerFile(const CString& path, int filter) {
    CStringArray paths;
    paths.Add(path);
    m_script.emplace_back(FilesAnswer{paths, filter});
}

std::vector<CString> CScriptedPromptService::Messages() const {
    std::vector<CString> texts;
    for (const Shown& s : m_shown)
        if (s.kind == Kind::Message)
            texts.push_back(s.text);
    return texts;
}

template <typename T>
const T* CScriptedPromptService::Next(Kind kind, const CString& text, const CString& caption,
                                      UINT type) {
    // Logged before the script is looked at, so prompts without an answer, and those that throw
    // below, are recorded too.
    m_shown.push_back({kind, text, caption, type, false});
    if (m_script.empty())
        return nullptr;
    // The answer moves into a member because its place in the queue is about to go. The pointer
    // returned below refers to this member and holds only until the next prompt.
    m_current = std::move(m_script.front());
    m_script.pop_front();
    m_shown.back().answered = true;
    if (std::holds_alternative<Cancel>(m_current))
        return nullptr;
    if (!std::holds_alternative<T>(m_current))
        throw std::logic_error("scripted answer does not fit the prompt: " + text.utf8_string());
    return &std::get<T>(m_current);
}

int CScriptedPromptService::MessageBox(const CString& text, const CString& caption, UINT type) {
    const CArrayOf<int> buttons = MessageBoxButtons(type);
    const int* answer = Next<int>(Kind::Message, text, caption, type);
    if (!answer) {
        // Cancel, or no script: Escape answers Cancel where there is one, else Enter does.
        const bool hasCancel = std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end();
        // For MB_OKCANCEL a scripted cancel gives IDCANCEL, while an empty script gives the
        // default, IDOK. For MB_YESNO, which has no Cancel, both give the default button.
        return hasCancel && m_shown.back().answered ? IDCANCEL : MessageBoxDefaultButton(type);
    }
    // Catches a script that could not happen on screen, such as IDYES for an MB_OKCANCEL box.
    if (std::find(buttons.begin(), buttons.end(), *answer) == buttons.end())
        throw std::logic_error("scripted answer is not a button of the message: " +
                               text.utf8_string());
    return *answer;
}

bool CScriptedPromptService::ChooseFiles(const FileDialogRequest& request, CStringArray& paths) {
    // Kept even when the prompt is cancelled. The copy shares the chosenFilter pointer, which is
    // good only as long as the caller's variable.
    m_lastFileRequest = request;
    const FilesAnswer* answer = Next<FilesAnswer>(Kind::Files, request.title, CString(), 0);
    if (!answer)
        return false;
    paths = answer->paths;
    if (request.chosenFilter)
        *request.chosenFilter = answer->filter;
    return true;
}

bool CScriptedPromptService::ChooseFolder(const CString& title, CString& folder) {
    const FolderAnswer* answer = Next<FolderAnswer>(Kind::Folder, title, CString(), 0);
    if (!answer)
        return false;
    folder = answer->folder;
    return true;
}

bool CScriptedPromptService::ChooseColour(COLORREF initial, COLORREF& chosen) {
    const COLORREF* answer = Next<COLORREF>(Kind::Colour, CString(), CString(), 0);
    if (!answer)
        return false;
    chosen = *answer;
    return true;
}

bool CScriptedPromptService::ChooseFont(LOGFONTA& font, COLORREF& colour) {
    const FontAnswer* answer = Next<FontAnswer>(Kind::Font, CString(), CString(), 0);
    if (!answer)
        return false;
    font = answer->font;
    colour = answer->colour;
    return true;
}
