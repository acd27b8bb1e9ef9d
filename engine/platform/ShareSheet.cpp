/*
 * Puts a shared text on the system clipboard when there is one, otherwise just keeps and journals
 * it, and reports the outcome before Share returns. OnShared listeners hear first, then the
 * caller's callback, which also learns the target.
 */
#include "engine/platform/ShareSheet.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/EventJournal.h"

namespace Engine {

namespace {
ShareSheet* g_current = nullptr;
}  // namespace

ShareSheet::~ShareSheet() {
    if (g_current == this) g_current = nullptr;
}

void ShareSheet::Share(const std::string& text, const Callback& onFinished) {
    _lastText = text;
    if (EventJournal* journal = EventJournal::Current())
        journal->Record({"share", "opened", {{"text", text}}});
    ShareResult result = ShareResult::Completed;
    std::string target = "Recorded";
    if (_systemClipboard) {
        target = "Clipboard";
        // A refusal changes only the result; the target stays "Clipboard".
        if (SDL_SetClipboardText(text.c_str()) != 0) {
            Debug::LogWarning(std::string("Share: the clipboard refused the text: ") + SDL_GetError());
            result = ShareResult::Failed;
        }
    }
    OnShared.Invoke(result);
    if (onFinished) onFinished(result, target);
}

ShareSheet* ShareSheet::Current() {
    return g_current;
}

void ShareSheet::SetCurrent(ShareSheet* sheet) {
    g_current = sheet;
}

}  // namespace Engine
