#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Engine {

enum class ShareResult { Completed, Failed };

// The local share sheet: the text goes to the system clipboard (through the window's SDL; a run
// without a window only records it) and the result comes back at once.
class ShareSheet {
public:
    using Callback = std::function<void(ShareResult result, const std::string& shareTarget)>;

    // `systemClipboard`: false when there is no window to own a clipboard.
    explicit ShareSheet(bool systemClipboard) : _systemClipboard(systemClipboard) {}
    ~ShareSheet();
    ShareSheet(const ShareSheet&) = delete;
    ShareSheet& operator=(const ShareSheet&) = delete;

    void Share(const std::string& text, const Callback& onFinished);
    // The last text shared.
    const std::string& lastText() const { return _lastText; }

    // After a share, with the result; whoever draws a toast listens.
    Event<ShareResult> OnShared;

    static ShareSheet* Current();
    static void SetCurrent(ShareSheet* sheet);

private:
    bool _systemClipboard;
    std::string _lastText;
};

}  // namespace Engine
