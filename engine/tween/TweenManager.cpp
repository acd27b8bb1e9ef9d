#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

namespace {
TweenManager* current = nullptr;
}  // namespace

TweenManager::~TweenManager() {
    if (current == this) current = nullptr;
    // Handles may outlive the manager: their tweens read as killed.
    for (const auto* list : {&_tweens, &_added})
        for (const auto& t : *list) {
            t->_active = false;
            t->ReleaseAll();
        }
}

TweenManager* TweenManager::Current() {
    return current;
}

void TweenManager::SetCurrent(TweenManager* manager) {
    current = manager;
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return {};
    _added.push_back(tween);
    return Tween(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (_updating) {
        Debug::LogError("TweenManager::Update called from inside a tween callback; skipped");
        return;
    }
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{_updating};
    _updating = true;

    if (!_added.empty()) {
        _tweens.insert(_tweens.end(), _added.begin(), _added.end());
        _added.clear();
    }
    // Tweens created by callbacks go to _added, so _tweens keeps its size and storage here;
    // kills only mark a tween inactive.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) _tweens[i]->Advance(deltaTime, unscaledDeltaTime);

    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) {
        if (t->_active) return false;
        t->ReleaseAll();
        return true;
    });
}

template <typename Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
    // A snapshot: OnComplete callbacks run by Kill(true) may add or kill tweens meanwhile.
    std::vector<std::shared_ptr<TweenCore>> victims;
    for (const auto* list : {&_tweens, &_added})
        for (const auto& t : *list)
            if (t->_active && pred(*t)) victims.push_back(t);
    int killed = 0;
    for (const auto& t : victims) {
        if (!t->_active) continue;  // an earlier victim's callback got to it first
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const TweenCore& t) { return t._target == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const void* target, bool alsoCheckPlaying) const {
    if (!target) return false;
    for (const auto* list : {&_tweens, &_added})
        for (const auto& t : *list)
            if (t->_active && t->_target == target && !(alsoCheckPlaying && t->_paused)) return true;
    return false;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto* list : {&_tweens, &_added})
        for (const auto& t : *list) n += t->_active ? 1 : 0;
    return n;
}

}  // namespace Engine
