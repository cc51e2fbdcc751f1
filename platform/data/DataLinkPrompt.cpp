/*
 * Chooses between the ODBC connection dialog and a prompt installed in its place.
 */
#include "platform/data/DataLinkPrompt.h"

#include "platform/data/OdbcConnectDialog.h"

namespace {

class CDialogDataLinkPrompt : public IDataLinkPrompt {
public:
    std::optional<CString> PromptNew() override { return COdbcConnectDialog::Ask(); }
};

IDataLinkPrompt* g_installed = nullptr;

}  // namespace

IDataLinkPrompt& DataLinkPrompt() {
    // Built on the first call and kept until the program ends.
    static CDialogDataLinkPrompt real;
    return g_installed ? *g_installed : real;
}

IDataLinkPrompt* SetDataLinkPrompt(IDataLinkPrompt* prompt) {
    IDataLinkPrompt* previous = g_installed;
    // Only the pointer is kept, so the caller must keep the prompt alive while it is installed.
    g_installed = prompt;
    return previous;
}
