#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/logging/IUILoggerController.h"
#include "framework/logging/UILogElement.h"
#include "framework/services/ServiceInstance.h"

namespace AppCore {

class Pool;

// Shows the engine's log on screen as a list of coloured, time-stamped lines, newest on top. Each
// line is a pooled UILogElement, a child of the on-screen list; it goes back to the pool after its
// show delay, or when more than _maxLines are shown. The view is shown while the log is followed.
class UILoggerController final : public Engine::Component, public IUILoggerController {
public:
    // Scene data
    Engine::Ref<Pool> _uiTextsPool;
    // Seconds of real time a line stays; 0 keeps it.
    float _defaultShowDelay = 0;
    // The oldest line goes when a newer one would pass this many.
    int32_t _maxLines = 0;
    // Hidden while the log is not followed; none: nothing to hide.
    Engine::Ref<Engine::GameObject> _view;

    template <typename V>
    void Fields(V& v) {
        v("_uiTextsPool", _uiTextsPool);
        v("_defaultShowDelay", _defaultShowDelay, 0, 3600);
        v("_maxLines", _maxLines, 1, 200);
        v.Optional("_view", _view);
    }

    static inline ServiceInstance<IUILoggerController, NullUILoggerController> Instance;

    static constexpr Engine::Color kMessageColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Engine::Color kWarningColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr Engine::Color kErrorColor{1.0f, 0.0f, 0.0f, 1.0f};

    ~UILoggerController() override;

    void Awake() override;
    void OnDestroy() override;

    bool IsSubscribed() const override { return _subscribed; }
    void setIsSubscribed(bool value) override;
    Engine::Event<bool>& OnSubscribedEvent() override { return _onSubscribedEvent; }

    void Message(std::string_view text);
    void Warning(std::string_view text);
    void Error(std::string_view text);
    // A line the player must see even while the log is not followed (progress not being saved): the
    // view shows with it for its show delay.
    void Notice(std::string_view text) override;

    // The shown lines, newest first.
    std::vector<UILogLine> Lines() const;

    // One entry of the engine's log stream.
    void HandleLog(Engine::LogLevel level, std::string_view text);

    struct LogStreamLink;

private:
    void StartListening();
    void StopListening();
    void ShowLine(std::string_view text, Engine::Color color, float delay);
    // The shown lines' elements, top (newest) first.
    std::vector<UILogElement*> ShownElements() const;
    void ShowView();

    bool _subscribed = false;
    // Entries logged while the view is hidden, the latest _maxLines, shown when it opens.
    std::deque<std::pair<Engine::LogLevel, std::string>> _held;
    Engine::Event<bool> _onSubscribedEvent;
    std::shared_ptr<LogStreamLink> _link;
};

}  // namespace AppCore
