/*
 * Shows the prompts as wx dialogs and translates between Windows conventions and those of wx, both
 * ways. Message boxes go through a ButtonLayout, which says what wx buttons to show and what
 * Windows result each one stands for. The choosers are modal and write to the caller's variables
 * only after OK, which keeps the promise that a cancel changes nothing. Fonts and colours are
 * converted on the way in and again on the way out.
 */
#include "platform/ui/WxPromptService.h"

#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/fontdlg.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <string>

#include "platform/core/LogFontFaceName.h"

namespace {

// Null before the application has a top window; the dialogs then open without a parent.
wxWindow* Owner() {
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

long IconStyle(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR:
            return wxICON_ERROR;
        case MB_ICONQUESTION:
            return wxICON_QUESTION;
        case MB_ICONWARNING:
            return wxICON_WARNING;
        case MB_ICONINFORMATION:
            return wxICON_INFORMATION;
        default:
            return 0;
    }
}

// wx offers OK, Yes, No and Cancel buttons; the other Windows buttons take their
// places with their own labels.
struct ButtonLayout {
    long style;
    // The Windows result for each wx button, or 0 where the layout has no such button. Real
    // results start at 1, so 0 never matches one.
    int onYes, onNo, onOk, onCancel;
    // Null keeps wx's own label.
    const char* yesLabel;
    const char* noLabel;
    const char* cancelLabel;
};

ButtonLayout LayoutFor(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {wxOK | wxCANCEL, 0, 0, IDOK, IDCANCEL, nullptr, nullptr, nullptr};
        case MB_ABORTRETRYIGNORE:
            // Three buttons need the Yes, No and Cancel places, so Abort, Retry and Ignore come
            // back from wx as those.
            return {wxYES_NO | wxCANCEL, IDABORT,    IDRETRY,   0, IDIGNORE,
                    "中止(&A)",          "重试(&R)", "忽略(&I)"};
        case MB_YESNOCANCEL:
            return {wxYES_NO | wxCANCEL, IDYES, IDNO, 0, IDCANCEL, nullptr, nullptr, nullptr};
        case MB_YESNO:
            return {wxYES_NO, IDYES, IDNO, 0, 0, nullptr, nullptr, nullptr};
        case MB_RETRYCANCEL:
            // Cancel sits in the No place here, so it is onNo that carries IDCANCEL and onCancel
            // stays 0.
            return {wxYES_NO, IDRETRY, IDCANCEL, 0, 0, "重试(&R)", "取消", nullptr};
        default:
            return {wxOK, 0, 0, IDOK, 0, nullptr, nullptr, nullptr};
    }
}

// The framework's filter ends with "||"; wx wants none of the trailing bars.
wxString WxWildcard(const CString& filter) {
    wxString w = filter;
    // "All files (*.*)|*.*||" becomes "All files (*.*)|*.*". An empty filter, or one of bars
    // alone, gets wx's default wildcard below.
    while (w.EndsWith("|"))
        w.RemoveLast();
    return w.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : w;
}

wxString WithDefaultExtension(const wxString& path, const CString& extension) {
    // With the extension "jpg", "photo" becomes "photo.jpg", while "photo.png" stays as it is.
    if (extension.empty() || !wxFileName(path).GetExt().empty())
        return path;
    return path + "." + extension;
}

// Font heights are pixels at 96 dpi, as the card fonts are designed.
wxFont FontFromLogFont(const LOGFONTA& lf) {
    // A negative lfHeight means character height and a positive one cell height in Windows; both
    // are taken here as the same pixel size, so -16 and 16 give 16. Zero becomes 1, since a font
    // needs some height.
    const int pixels = std::max(1, static_cast<int>(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight));
    // Width 0 leaves wx to choose the width that suits the height.
    wxFontInfo info(wxSize(0, pixels));
    info.FaceName(GetLogFontFaceName(lf))
        .Italic(lf.lfItalic != 0)
        .Underlined(lf.lfUnderline != 0)
        .Strikethrough(lf.lfStrikeOut != 0)
        .Weight(static_cast<int>(lf.lfWeight ? lf.lfWeight : FW_NORMAL));
    return wxFont(info);
}

// Sets only the height, weight, style flags and face name; other fields keep what the caller had
// in them. The height is stored as negative, the Windows form for character height, and
// FontFromLogFont reads it back as the same size.
void LogFontFromFont(const wxFont& font, LOGFONTA& lf) {
    lf.lfHeight = -std::max(1, font.GetPixelSize().GetHeight());
    lf.lfWeight = font.GetNumericWeight();
    lf.lfItalic = font.GetStyle() == wxFONTSTYLE_ITALIC ? 1 : 0;
    lf.lfUnderline = font.GetUnderlined() ? 1 : 0;
    lf.lfStrikeOut = font.GetStrikethrough() ? 1 : 0;
    FillLogFontFaceName(lf, font.GetFaceName());
}

}  // namespace

int CWxPromptService::MessageBox(const CString& text, const CString& caption, UINT type) {
    const ButtonLayout layout = LayoutFor(type);
    long style = layout.style | IconStyle(type) | wxCENTRE;
    // wx makes the first button the default by itself, so only No and Cancel need a flag. MB_YESNO
    // | MB_DEFBUTTON2 gives IDNO, which equals onNo and sets wxNO_DEFAULT; for MB_RETRYCANCEL the
    // same bits give IDCANCEL, which is also onNo.
    const int defaultButton = MessageBoxDefaultButton(type);
    if (defaultButton == layout.onNo)
        style |= wxNO_DEFAULT;
    if (defaultButton == layout.onCancel && (layout.style & wxCANCEL))
        style |= wxCANCEL_DEFAULT;
    wxMessageDialog dialog(Owner(), text, caption, style);
    if (layout.yesLabel)
        dialog.SetYesNoLabels(wxString::FromUTF8(layout.yesLabel),
                              wxString::FromUTF8(layout.noLabel));
    // Abort, Retry, Ignore is the one layout with a cancel label. This call sets its first two
    // labels again, as wx takes all three together.
    if (layout.cancelLabel)
        dialog.SetYesNoCancelLabels(wxString::FromUTF8(layout.yesLabel),
                                    wxString::FromUTF8(layout.noLabel),
                                    wxString::FromUTF8(layout.cancelLabel));
    switch (dialog.ShowModal()) {
        case wxID_YES:
            return layout.onYes;
        case wxID_NO:
            return layout.onNo;
        case wxID_OK:
            return layout.onOk;
        default:
            // Reached by Cancel and by closing the box. The result is the mildest one the style
            // has: IDCANCEL for OK and Cancel, IDIGNORE for the three-button retry box, IDNO for
            // Yes and No, and IDOK when that is the only button.
            return layout.onCancel ? layout.onCancel : (layout.onNo ? layout.onNo : layout.onOk);
    }
}

bool CWxPromptService::ChooseFiles(const FileDialogRequest& request, CStringArray& paths) {
    long style = request.save ? wxFD_SAVE : wxFD_OPEN;
    if (request.overwritePrompt)
        style |= wxFD_OVERWRITE_PROMPT;
    if (request.mustExist)
        style |= wxFD_FILE_MUST_EXIST;
    if (request.multiple)
        style |= wxFD_MULTIPLE;
    wxFileDialog dialog(Owner(), request.title, request.folder, request.fileName,
                        WxWildcard(request.filter), style);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    wxArrayString chosen;
    // With wxFD_MULTIPLE wx gives the selection through GetPaths; GetPath is for dialogs that
    // choose a single file.
    if (request.multiple) {
        dialog.GetPaths(chosen);
    } else {
        chosen.Add(dialog.GetPath());
    }
    // Emptied only after OK, so earlier contents survive a cancel and are replaced, not added to,
    // otherwise.
    paths.RemoveAll();
    for (const wxString& p : chosen)
        paths.Add(WithDefaultExtension(p, request.defaultExtension));
    return true;
}

bool CWxPromptService::ChooseFolder(const CString& title, CString& folder) {
    // folder serves both ways: it is where the dialog starts and, after OK, where the choice goes.
    wxDirDialog dialog(Owner(), title, folder, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    folder = dialog.GetPath();
    return true;
}

bool CWxPromptService::ChooseColour(COLORREF initial, COLORREF& chosen) {
    wxColourData data;
    data.SetColour(wxColour(GetRValue(initial), GetGValue(initial), GetBValue(initial)));
    // Asks for the full dialog with custom colours where the platform makes a difference.
    data.SetChooseFull(true);
    wxColourDialog dialog(Owner(), &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxColour c = dialog.GetColourData().GetColour();
    // COLORREF has room for red, green and blue only, so any alpha is dropped.
    chosen = RGB(c.Red(), c.Green(), c.Blue());
    return true;
}

bool CWxPromptService::ChooseFont(LOGFONTA& font, COLORREF& colour) {
    wxFontData data;
    // The caller's font and colour are the starting selection, so pressing OK at once gives back
    // much the same values.
    data.SetInitialFont(FontFromLogFont(font));
    data.SetColour(wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    wxFontDialog dialog(Owner(), data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    LogFontFromFont(dialog.GetFontData().GetChosenFont(), font);
    const wxColour c = dialog.GetFontData().GetColour();
    colour = RGB(c.Red(), c.Green(), c.Blue());
    return true;
}
