#pragma once
// Every message box and standard dialog the program shows goes through one prompt
// service, so that tests answer them from a script instead of a person.

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/LogFont.h"
#include "platform/core/WinTypes.h"

// Message box styles and results, with their Windows values.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_DEFBUTTON1 = 0x000;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_DEFMASK = 0xF00;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The buttons of a message box style, left to right, and the one Enter presses.
CArrayOf<int> MessageBoxButtons(UINT type);
int MessageBoxDefaultButton(UINT type);

struct FileDialogRequest {
    bool save = false;
    CString title;
    CString folder;    // initial folder; empty: the current one
    CString fileName;  // initial file name
    CString filter;    // "Pictures (*.jpg)|*.jpg|All files (*.*)|*.*||" as the framework writes it
    CString defaultExtension;  // without the dot; appended to a name typed without one
    bool multiple = false;
    bool overwritePrompt = false;
    bool mustExist = false;
    int* chosenFilter = nullptr;  // when set: receives the index of the filter chosen
};

class IPromptService {
public:
    virtual ~IPromptService() = default;

    // Returns one of the ID* results of the buttons that the style names.
    virtual int MessageBox(const CString& text, const CString& caption, UINT type) = 0;

    // Each returns false when the user cancels; the out values are then unchanged.
    virtual bool ChooseFiles(const FileDialogRequest& request, CStringArray& paths) = 0;
    virtual bool ChooseFolder(const CString& title, CString& folder) = 0;
    virtual bool ChooseColour(COLORREF initial, COLORREF& chosen) = 0;
    virtual bool ChooseFont(LOGFONTA& font, COLORREF& colour) = 0;
};

// The service in force; the real one unless a test installed another.
IPromptService& Prompts();

// Installs a service (null: the real one) and returns the one it replaces.
IPromptService* SetPromptService(IPromptService* service);

// A message box with the application's title as its caption.
int AfxMessageBox(const CString& text, UINT type = MB_OK);
