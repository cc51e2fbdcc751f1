#pragma once
// The data link dialog: asks the user for a data source and returns its connection
// string. The real one is our ODBC connection dialog; tests install their own.

#include <optional>

#include "platform/core/CString.h"

class IDataLinkPrompt {
public:
    virtual ~IDataLinkPrompt() = default;
    // None when the user cancels.
    virtual std::optional<CString> PromptNew() = 0;
};

// The prompt in force.
IDataLinkPrompt& DataLinkPrompt();

// Installs a prompt (null: the real one) and returns the one it replaces.
IDataLinkPrompt* SetDataLinkPrompt(IDataLinkPrompt* prompt);
