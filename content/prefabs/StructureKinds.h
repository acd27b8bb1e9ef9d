#pragma once

#include <memory>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Vantora::Content {

class Library;

// The container children that are built in files of their own. Each family reads its shared assets
// (meshes, materials, records) once per pool and builds one child per container from them; each
// builder is one row of the kinds' table in StructuresPrefab.cpp.

// Turrets and rifleman platforms (ShootersPrefab.cpp).
struct ShooterAssets;
std::shared_ptr<ShooterAssets> ReadShooterAssets(const Library& library);
Engine::GameObject* BuildTurrets(const Library& library, const std::shared_ptr<ShooterAssets>& assets,
                                 Engine::Transform* parent);
Engine::GameObject* BuildEnemySpawner(const Library& library, const std::shared_ptr<ShooterAssets>& assets,
                                      Engine::Transform* parent);

// Laser nets and the pipe cluster with its flamethrower and hovercar (HazardsPrefab.cpp).
struct HazardAssets;
std::shared_ptr<HazardAssets> ReadHazardAssets(const Library& library);
Engine::GameObject* BuildLaserNet(const Library& library, const std::shared_ptr<HazardAssets>& assets,
                                  Engine::Transform* parent);
Engine::GameObject* BuildPipes(const Library& library, const std::shared_ptr<HazardAssets>& assets,
                               Engine::Transform* parent);

// The portal to the bonus world (PortalPrefab.cpp).
struct PortalAssets;
std::shared_ptr<PortalAssets> ReadPortalAssets(const Library& library);
Engine::GameObject* BuildPortal(const Library& library, const std::shared_ptr<PortalAssets>& assets,
                                Engine::Transform* parent);

}  // namespace Vantora::Content
