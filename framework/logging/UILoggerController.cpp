#include "framework/logging/UILoggerController.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/pools/Pool.h"

namespace AppCore {

// The engine's log has a single sink. To follow it the controller puts itself in front of the
// current sink and passes every entry on, so what the log writes does not change. The link
// outlives the controller: whoever chained in front of it later may still call it.
struct UILoggerController::LogStreamLink {
    UILoggerController* owner;
    Engine::Debug::Hook next;
    bool handling = false;  // a line shown from an entry may itself log
};

namespace {

using Link = UILoggerController::LogStreamLink;

// With no sink before us the entry goes to the engine's default output, which only writes when no
// hook is installed.
void WriteToDefaultSink(Engine::LogLevel level, std::string_view text) {
    Engine::Debug::Hook self = Engine::Debug::SetHook({});
    Engine::Debug::Write(level, text);
    Engine::Debug::SetHook(std::move(self));
}

class ChainedHook {
public:
    explicit ChainedHook(std::shared_ptr<Link> link) : _link(std::move(link)) {}

    void operator()(Engine::LogLevel level, std::string_view text) const {
        // A local copy: swapping the sink below may move this hook.
        std::shared_ptr<Link> link = _link;
        if (link->next)
            link->next(level, text);
        else
            WriteToDefaultSink(level, text);
        if (!link->owner || link->handling) return;
        link->handling = true;
        link->owner->HandleLog(level, text);
        link->handling = false;
    }
    const Link* link() const { return _link.get(); }

private:
    std::shared_ptr<Link> _link;
};

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

}  // namespace

// A controller freed without OnDestroy (never awoken) must not stay in the log's chain either.
UILoggerController::~UILoggerController() {
    StopListening();
}

// The log is followed from the start, so the view has the latest lines to show when it opens.
void UILoggerController::Awake() {
    if (!Instance.Claim(*this, DuplicateRemoval::SceneObjectAtFrameEnd)) return;
    StartListening();
    ShowView();
}

void UILoggerController::ShowView() {
    if (_view) _view->SetActive(_subscribed);
}

void UILoggerController::OnDestroy() {
    StopListening();
    Engine::Tweens::Kill(this);
}

void UILoggerController::setIsSubscribed(bool value) {
    if (value == _subscribed) return;
    _subscribed = value;
    if (value) {
        std::deque<std::pair<Engine::LogLevel, std::string>> held = std::move(_held);
        _held.clear();
        for (const auto& [level, text] : held) HandleLog(level, text);
    }
    ShowView();
    if (_onSubscribedEvent.HasListeners()) _onSubscribedEvent.Invoke(value);
}

void UILoggerController::StartListening() {
    if (_link) return;
    _link = std::make_shared<LogStreamLink>(LogStreamLink{this, {}});
    _link->next = Engine::Debug::SetHook(ChainedHook(_link));
}

void UILoggerController::StopListening() {
    if (!_link) return;
    _link->owner = nullptr;
    Engine::Debug::Hook current = Engine::Debug::SetHook({});
    const auto* front = current.target<ChainedHook>();
    if (front && front->link() == _link.get()) {
        Engine::Debug::SetHook(_link->next);
    } else {
        // A sink was chained in front of ours; it keeps our now silent link and passes entries through.
        Engine::Debug::SetHook(std::move(current));
    }
    _link.reset();
}

void UILoggerController::HandleLog(Engine::LogLevel level, std::string_view text) {
    // Hidden, only the text is kept: no view lines are made for a log nobody is reading.
    if (!_subscribed) {
        _held.emplace_back(level, std::string(text));
        while (static_cast<int>(_held.size()) > std::max(_maxLines, 1)) _held.pop_front();
        return;
    }
    switch (level) {
        case Engine::LogLevel::Message:
            Message(text);
            break;
        case Engine::LogLevel::Warning:
            Warning(text);
            break;
        case Engine::LogLevel::Error:
            Error(text);
            break;
    }
}

void UILoggerController::Message(std::string_view text) {
    ShowLine(text, kMessageColor, _defaultShowDelay);
}
void UILoggerController::Warning(std::string_view text) {
    ShowLine(text, kWarningColor, _defaultShowDelay);
}
void UILoggerController::Error(std::string_view text) {
    ShowLine(text, kErrorColor, _defaultShowDelay);
}

void UILoggerController::Notice(std::string_view text) {
    if (_view) _view->SetActive(true);
    ShowLine(text, kWarningColor, _defaultShowDelay);
    if (_defaultShowDelay > 0)
        Engine::Tweens::DelayedCall(
            _defaultShowDelay, [this] { ShowView(); }, true)
            .SetTarget(this);
}

void UILoggerController::ShowLine(std::string_view text, Engine::Color color, float delay) {
    if (!_uiTextsPool) return;
    std::vector<UILogElement*> shown = ShownElements();
    // The list scrolls: the oldest lines make room.
    for (size_t i = static_cast<size_t>(std::max(_maxLines - 1, 0)); i < shown.size(); ++i)
        _uiTextsPool->Return(shown[i]->gameObject());
    auto* element = _uiTextsPool->Get<UILogElement>();
    if (!element) return;
    element->Setup(std::string(text), color, LocalTimestamp(), color);
    element->transform()->SetAsFirstSibling();
    if (std::abs(delay) > 0) {
        // Real time, so lines still go while the game is paused.
        Engine::Ref<UILogElement> line(element);
        uint64_t use = element->Use();
        Engine::Ref<Pool> pool = _uiTextsPool;
        Engine::Tweens::DelayedCall(
            std::max(delay, 0.0f),
            [line, use, pool] {
                if (line && pool && line->Use() == use) pool->Return(line->gameObject());
            },
            true)
            .SetTarget(this);
    }
}

std::vector<UILogElement*> UILoggerController::ShownElements() const {
    std::vector<UILogElement*> shown;
    if (!_uiTextsPool) return shown;
    Engine::Transform* list = _uiTextsPool->transform();
    for (int i = 0; i < list->childCount(); ++i) {
        Engine::Transform* child = list->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        if (auto* element = child->gameObject()->GetComponent<UILogElement>()) shown.push_back(element);
    }
    return shown;
}

std::vector<UILogLine> UILoggerController::Lines() const {
    std::vector<UILogLine> lines;
    for (const UILogElement* element : ShownElements()) lines.push_back(element->Line());
    return lines;
}

}  // namespace AppCore
