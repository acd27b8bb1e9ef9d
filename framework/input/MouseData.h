#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "framework/input/IMouseData.h"

namespace AppCore {

// The running record of the current press; a plain value, copied whenever it is handed out.
class MouseData final : public IMouseData {
public:
    // A fresh record at time 0.
    MouseData() = default;
    // Advances `mouseData` by one frame with the pointer at `mousePos`.
    MouseData(const MouseData& mouseData, Engine::Vector2 mousePos);
    MouseData(const MouseData&) = default;
    MouseData& operator=(const MouseData&) = default;

    // A fresh record stamped with the current game and real time.
    static MouseData GetDefaultFromUpdate();
    static MouseData GetDefault(float touchTime, float touchTimeUnscaled);

    bool IsTouching() const override { return _isTouching; }
    float TouchTimeScaled() const override { return _touchTimeScaled; }
    float TouchTimeUnscaled() const override { return _touchTimeUnscaled; }
    float SummaryDragDistance() const override { return _summaryDragDistance; }
    Engine::Vector2 SummaryDragDelta() const override { return _summaryDragDelta; }
    Engine::Vector2 FrameDragDelta() const override { return _frameDragDelta; }
    Engine::Vector2 Position() const override;
    std::optional<Engine::Vector2> PrevMousePos() const override { return _previousFramePosition; }
    float TouchDurationScaled() const override;
    float TouchDurationUnscaled() const override;
    Engine::Vector3 GetWorldDelta(const Engine::Camera* camera,
                                  std::optional<Engine::Plane> plane) const override;
    std::optional<Engine::Vector3> GetWorldPosition(const Engine::Camera* camera,
                                                    std::optional<Engine::Plane> plane) const override;
    bool GetRaycastHit(Engine::RaycastHit& raycastHit, const Engine::Camera* camera) const override;
    bool GetRaycastHits(Engine::RaycastHit& previous, Engine::RaycastHit& current,
                        const Engine::Camera* camera) const override;

private:
    bool _isTouching = false;
    float _touchTimeScaled = 0;
    float _touchTimeUnscaled = 0;
    std::optional<Engine::Vector2> _previousFramePosition;
    float _summaryDragDistance = 0;
    Engine::Vector2 _summaryDragDelta;
    Engine::Vector2 _frameDragDelta;
};

// Listeners get a snapshot; one that wants to keep it copies the record.
using MouseDataEvent = Engine::Event<const MouseData&>;

}  // namespace AppCore
