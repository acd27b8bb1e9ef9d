#include "content/prefabs/StructureKinds.h"

namespace Vantora::Content {

struct ShooterAssets {};

std::shared_ptr<ShooterAssets> ReadShooterAssets(const Library&) {
    return std::make_shared<ShooterAssets>();
}

Engine::GameObject* BuildTurrets(const Library&, const std::shared_ptr<ShooterAssets>&, Engine::Transform*) {
    return nullptr;
}

Engine::GameObject* BuildEnemySpawner(const Library&, const std::shared_ptr<ShooterAssets>&,
                                      Engine::Transform*) {
    return nullptr;
}

}  // namespace Vantora::Content
