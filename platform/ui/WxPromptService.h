#pragma once
// The prompt service that shows real wx dialogs to the operator.

#include "platform/ui/PromptService.h"

class CWxPromptService : public IPromptService {
public:
    int MessageBox(const CString& text, const CString& caption, UINT type) override;
    bool ChooseFiles(const FileDialogRequest& request, CStringArray& paths) override;
    bool ChooseFolder(const CString& title, CString& folder) override;
    bool ChooseColour(COLORREF initial, COLORREF& chosen) override;
    bool ChooseFont(LOGFONTA& font, COLORREF& colour) override;
};
