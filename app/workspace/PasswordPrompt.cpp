/*
 * Keeps the program's one password prompt pointer, null until installed; installing returns the
 * one replaced.
 */
#include "app/workspace/PasswordPrompt.h"

#include <utility>

namespace {

IDocumentPasswordPrompt* g_prompt = nullptr;

}  // namespace

IDocumentPasswordPrompt* ThePasswordPrompt() {
    return g_prompt;
}

IDocumentPasswordPrompt* InstallPasswordPrompt(IDocumentPasswordPrompt* prompt) {
    return std::exchange(g_prompt, prompt);
}
