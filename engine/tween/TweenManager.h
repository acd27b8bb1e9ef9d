#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

// Owns every live tween and advances them once a frame, in creation order (the player loop calls
// Update between Update and LateUpdate). A tween added before or during an Update starts at the
// next one. Callbacks may create, kill or complete any tween, themselves included.
class TweenManager {
public:
    TweenManager() = default;
    // Drops every tween; if this is the current manager, there is none after.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager that Tweens:: uses; set by the World (tests may set their own). May be null.
    static TweenManager* Current();
    static void SetCurrent(TweenManager* manager);

    Tween Add(std::shared_ptr<TweenCore> tween);
    void Update(float deltaTime, float unscaledDeltaTime);

    // Kills every active tween with this target (null matches none); answers how many.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    // Whether an active tween has this target; alsoCheckPlaying = only count unpaused ones.
    bool IsTweening(const void* target, bool alsoCheckPlaying = false) const;
    // Active tweens, waiting and paused ones included.
    int ActiveCount() const;

private:
    template <typename Pred>
    int KillWhere(Pred pred, bool complete);

    std::vector<std::shared_ptr<TweenCore>> _tweens;
    std::vector<std::shared_ptr<TweenCore>> _added;  // since the last Update began
    bool _updating = false;
};

}  // namespace Engine
