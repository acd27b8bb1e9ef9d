/*
 * Keeps a static registry of cameras that is searched by name or tag. Each component owns one
 * CameraInfo, and the lists hold pointers to it, from Awake to OnDestroy in one and while enabled
 * in the other. Searches run in list order, so the first match wins when names or tags repeat.
 */
#include "framework/utilities/CameraHelpers.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace AppCore {

std::vector<const CameraInfo*> CameraHelpers::s_cameraInfos;
std::vector<const CameraInfo*> CameraHelpers::s_activeCameras;
std::optional<CameraInfo> CameraHelpers::_lastAdded;
std::optional<CameraInfo> CameraHelpers::_lastActivated;

namespace {

// Does nothing if the entry is absent, so OnDestroy can repeat the removal already made by
// OnDisable.
void Erase(std::vector<const CameraInfo*>& list, const CameraInfo* info) {
    list.erase(std::remove(list.begin(), list.end(), info), list.end());
}

// The field is a pointer to member, so one search serves both name and tag.
template <typename Field>
const CameraInfo* FindFirst(const std::vector<const CameraInfo*>& list, Field field, std::string_view value) {
    for (const CameraInfo* info : list)
        if (info->*field == value) return info;
    return nullptr;
}

}  // namespace

void CameraHelpers::Awake() {
    _camera = GetComponent<Engine::Camera>();
    // Name and tag are copied once; a later change on the scene object is not seen by the
    // searches.
    _cameraInfo = CameraInfo{gameObject()->name(), _camera, gameObject()->tag()};
    s_cameraInfos.push_back(&_cameraInfo);
    _lastAdded = _cameraInfo;
}

void CameraHelpers::OnEnable() {
    // Enabling again moves a camera to the end: with A and B enabled, switching A off and on gives
    // B, A.
    s_activeCameras.push_back(&_cameraInfo);
    _lastActivated = _cameraInfo;
}

void CameraHelpers::OnDisable() {
    Erase(s_activeCameras, &_cameraInfo);
}

void CameraHelpers::OnDestroy() {
    // The lists point into this component, so nothing of it may stay behind.
    Erase(s_activeCameras, &_cameraInfo);
    Erase(s_cameraInfos, &_cameraInfo);
}

const CameraInfo* CameraHelpers::GetActiveByName(std::string_view name) {
    return FindFirst(s_activeCameras, &CameraInfo::name, name);
}

const CameraInfo* CameraHelpers::GetActiveByTag(std::string_view tag) {
    return FindFirst(s_activeCameras, &CameraInfo::tag, tag);
}

const CameraInfo* CameraHelpers::GetByName(std::string_view name) {
    return FindFirst(s_cameraInfos, &CameraInfo::name, name);
}

const CameraInfo* CameraHelpers::GetByTag(std::string_view tag) {
    return FindFirst(s_cameraInfos, &CameraInfo::tag, tag);
}

const CameraInfo* CameraHelpers::LastAdded() {
    // Points at the one shared copy, so a held pointer shows the next camera once another
    // registers.
    return _lastAdded ? &*_lastAdded : nullptr;
}

const CameraInfo* CameraHelpers::LastActivated() {
    return _lastActivated ? &*_lastActivated : nullptr;
}

}  // namespace AppCore
