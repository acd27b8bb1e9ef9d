#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "framework/logging/IUILoggerController.h"
#include "framework/services/ServiceInstance.h"

namespace AppCore {

// One line of the on-screen log: what a pooled log element is set up with.
struct UILogLine {
    std::string message;
    Engine::Color messageColor;
    std::string timestamp;  // local time, "HH:mm:ss"
    Engine::Color timestampColor;
};

// Shows the engine's log on screen as a list of coloured, time-stamped lines, newest first.
// The lines are kept here (Lines()); a line leaves the list after its show delay.
class UILoggerController final : public Engine::Component, public IUILoggerController {
public:
    static inline ServiceInstance<IUILoggerController, NullUILoggerController> Instance;

    static constexpr Engine::Color kMessageColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Engine::Color kWarningColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr Engine::Color kErrorColor{1.0f, 0.0f, 0.0f, 1.0f};

    // defaultShowDelay: seconds of real time a line stays; 0 keeps it.
    explicit UILoggerController(float defaultShowDelay = 5.0f);
    ~UILoggerController() override;

    void Awake() override;
    void OnDestroy() override;

    bool IsSubscribed() const override { return _subscribed; }
    void setIsSubscribed(bool value) override;
    Engine::Event<bool>& OnSubscribedEvent() override { return _onSubscribedEvent; }

    void Message(std::string_view text);
    void Warning(std::string_view text);
    void Error(std::string_view text);

    // The shown lines, newest first.
    std::vector<UILogLine> Lines() const;

    // One entry of the engine's log stream.
    void HandleLog(Engine::LogLevel level, std::string_view text);

    struct LogStreamLink;

private:
    void StartListening();
    void StopListening();
    void ShowLine(std::string_view text, Engine::Color color, float delay);
    void RemoveLine(uint64_t id);

    float _defaultShowDelay;
    bool _subscribed = false;
    Engine::Event<bool> _onSubscribedEvent;

    struct ShownLine {
        uint64_t id;  // lets a delayed return find its line after newer ones were added
        UILogLine line;
    };
    std::vector<ShownLine> _lines;
    uint64_t _nextLineId = 0;
    std::shared_ptr<LogStreamLink> _link;
};

}  // namespace AppCore
