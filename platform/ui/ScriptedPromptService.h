#pragma once
// A prompt service for tests: records every prompt and answers from a script. It
// installs itself for its lifetime and puts the previous service back afterwards.
// A prompt with no scripted answer takes the default button, or is cancelled.

#include <deque>
#include <variant>
#include <vector>

#include "platform/ui/PromptService.h"

class CScriptedPromptService : public IPromptService {
public:
    enum class Kind { Message, Files, Folder, Colour, Font };

    struct Shown {
        Kind kind;
        CString text;     // message text, or the dialog's title
        CString caption;  // message caption
        UINT type = 0;    // message style
        bool answered = false;
    };

    CScriptedPromptService();
    ~CScriptedPromptService() override;
    CScriptedPromptService(const CScriptedPromptService&) = delete;
    CScriptedPromptService& operator=(const CScriptedPromptService&) = delete;

    // The next prompts' answers, in order. Each must meet a prompt of its own kind.
    void AnswerMessage(int result) { m_script.emplace_back(result); }
    void AnswerFiles(const CStringArray& paths) { m_script.emplace_back(FilesAnswer{paths, 0}); }
    // filter: the index of the filter the answer chose.
    void AnswerFile(const CString& path, int filter = 0);
    void AnswerFolder(const CString& folder) { m_script.emplace_back(FolderAnswer{folder}); }
    void AnswerColour(COLORREF colour) { m_script.emplace_back(colour); }
    void AnswerFont(const LOGFONTA& font, COLORREF colour) {
        m_script.emplace_back(FontAnswer{font, colour});
    }
    void AnswerCancel() { m_script.emplace_back(Cancel{}); }

    const std::vector<Shown>& Prompted() const { return m_shown; }
    std::vector<CString> Messages() const;  // the texts of the message boxes shown
    std::size_t Unused() const { return m_script.size(); }
    const FileDialogRequest& LastFileRequest() const { return m_lastFileRequest; }

    int MessageBox(const CString& text, const CString& caption, UINT type) override;
    bool ChooseFiles(const FileDialogRequest& request, CStringArray& paths) override;
    bool ChooseFolder(const CString& title, CString& folder) override;
    bool ChooseColour(COLORREF initial, COLORREF& chosen) override;
    bool ChooseFont(LOGFONTA& font, COLORREF& colour) override;

private:
    struct Cancel {};
    struct FilesAnswer {
        CStringArray paths;
        int filter;
    };
    struct FolderAnswer {
        CString folder;
    };
    struct FontAnswer {
        LOGFONTA font;
        COLORREF colour;
    };
    using Answer = std::variant<Cancel, int, FilesAnswer, FolderAnswer, COLORREF, FontAnswer>;

    // Pops the next answer for a prompt of this kind; nullptr when the script is empty.
    template <typename T>
    const T* Next(Kind kind, const CString& text, const CString& caption, UINT type);

    std::deque<Answer> m_script;
    Answer m_current;
    std::vector<Shown> m_shown;
    FileDialogRequest m_lastFileRequest;
    IPromptService* m_previous;
};
