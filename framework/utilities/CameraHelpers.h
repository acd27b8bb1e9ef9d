#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace AppCore {

struct CameraInfo {
    std::string name;
    Engine::Ref<Engine::Camera> link;  // reads as none once the camera is destroyed
    std::string tag;
};

// Put beside a camera to register it, so other code can find cameras by name or tag and know the
// one most recently switched on.
class CameraHelpers : public Engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The first enabled camera of that name or tag, or nullptr. Valid while that camera lives.
    static const CameraInfo* GetActiveByName(std::string_view name);
    static const CameraInfo* GetActiveByTag(std::string_view tag);
    // The same among all registered cameras, enabled or not.
    static const CameraInfo* GetByName(std::string_view name);
    static const CameraInfo* GetByTag(std::string_view tag);
    // Copies kept after their camera goes away; nullptr until a camera was registered or enabled.
    static const CameraInfo* LastAdded();
    static const CameraInfo* LastActivated();

private:
    CameraInfo _cameraInfo;
    Engine::Ref<Engine::Camera> _camera;

    static std::vector<const CameraInfo*> s_cameraInfos;
    static std::vector<const CameraInfo*> s_activeCameras;
    static std::optional<CameraInfo> _lastAdded;
    static std::optional<CameraInfo> _lastActivated;
};

}  // namespace AppCore
