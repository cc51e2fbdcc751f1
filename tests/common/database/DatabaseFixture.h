#pragma once
// Real SQLite database files for the database classes' tests.

#include <initializer_list>
#include <optional>
#include <string>

#include "platform/core/CString.h"
#include "platform/data/DataLinkPrompt.h"
#include "tests/support/TestSupport.h"

// Creates the database at path and runs the statements on it.
void MakeDatabase(const std::string& path, std::initializer_list<const char*> statements);

// The Jet form of connection string for a file.
CString JetString(const std::string& path);

// Answers the data link dialog for its lifetime: with m_answer, or cancelled when empty.
class CScriptedDataLink : public IDataLinkPrompt {
public:
    CScriptedDataLink() : m_previous(SetDataLinkPrompt(this)) {}
    ~CScriptedDataLink() override { SetDataLinkPrompt(m_previous); }
    CScriptedDataLink(const CScriptedDataLink&) = delete;
    CScriptedDataLink& operator=(const CScriptedDataLink&) = delete;
    std::optional<CString> PromptNew() override { return m_answer; }
    std::optional<CString> m_answer;

private:
    IDataLinkPrompt* m_previous;
};
