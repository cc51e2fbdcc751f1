/*
 * Routes message boxes to the installed prompt service, or to the wx one when none is installed,
 * and works out which buttons a style has. The installed service is held as a plain pointer and is
 * not owned, so it must be replaced before it is destroyed.
 */
#include "platform/ui/PromptService.h"

#include <wx/app.h>

#include "platform/ui/WxPromptService.h"

namespace {

IPromptService*& CurrentService() {
    static IPromptService* service = nullptr;
    return service;
}

}  // namespace

CArrayOf<int> MessageBoxButtons(UINT type) {
    CArrayOf<int> buttons;
    // The mask drops the icon and default-button bits: 0x134 leaves 4, MB_YESNO.
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            buttons.Add(IDOK);
            buttons.Add(IDCANCEL);
            break;
        case MB_ABORTRETRYIGNORE:
            buttons.Add(IDABORT);
            buttons.Add(IDRETRY);
            buttons.Add(IDIGNORE);
            break;
        case MB_YESNOCANCEL:
            buttons.Add(IDYES);
            buttons.Add(IDNO);
            buttons.Add(IDCANCEL);
            break;
        case MB_YESNO:
            buttons.Add(IDYES);
            buttons.Add(IDNO);
            break;
        case MB_RETRYCANCEL:
            buttons.Add(IDRETRY);
            buttons.Add(IDCANCEL);
            break;
        default:
            buttons.Add(IDOK);
            break;
    }
    return buttons;
}

int MessageBoxDefaultButton(UINT type) {
    const CArrayOf<int> buttons = MessageBoxButtons(type);
    // The default-button bits become an index from 0: MB_DEFBUTTON2, 0x100, gives 1. An index past
    // the last button, as in MB_OK | MB_DEFBUTTON2, falls back to the first.
    const int index = static_cast<int>((type & MB_DEFMASK) >> 8);
    return index < buttons.GetSize() ? buttons[index] : buttons[0];
}

IPromptService& Prompts() {
    static CWxPromptService real;
    IPromptService* current = CurrentService();
    return current ? *current : real;
}

IPromptService* SetPromptService(IPromptService* service) {
    IPromptService* previous = CurrentService();
    CurrentService() = service;
    return previous;
}

int AfxMessageBox(const CString& text, UINT type) {
    const wxAppConsole* app = wxAppConsole::GetInstance();  // also in programs without a GUI
    const CString caption = app ? app->GetAppDisplayName() : CString();
    return Prompts().MessageBox(text, caption, type);
}
