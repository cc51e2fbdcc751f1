#pragma once
// Asks for a document's password when a protected document is opened; the password
// dialog installs itself, tests install doubles. Without one a protected document does
// not open.

#include "app/workspace/document/ServiceSlot.h"
#include "platform/core/CString.h"

class IDocumentPasswordPrompt {
public:
    virtual ~IDocumentPasswordPrompt() = default;
    // False when the operator cancels.
    virtual bool AskDocumentPassword(CString& entered) = 0;
};

// Null until installed; the previous prompt is returned.
inline IDocumentPasswordPrompt* ThePasswordPrompt() {
    return CServiceSlot<IDocumentPasswordPrompt>::Get();
}
inline IDocumentPasswordPrompt* InstallPasswordPrompt(IDocumentPasswordPrompt* prompt) {
    return CServiceSlot<IDocumentPasswordPrompt>::Install(prompt);
}
