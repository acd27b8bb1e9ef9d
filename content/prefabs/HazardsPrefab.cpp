#include "content/prefabs/StructureKinds.h"

namespace Vantora::Content {

struct HazardAssets {};

std::shared_ptr<HazardAssets> ReadHazardAssets(const Library&) {
    return std::make_shared<HazardAssets>();
}

Engine::GameObject* BuildLaserNet(const Library&, const std::shared_ptr<HazardAssets>&, Engine::Transform*) {
    return nullptr;
}

Engine::GameObject* BuildPipes(const Library&, const std::shared_ptr<HazardAssets>&, Engine::Transform*) {
    return nullptr;
}

}  // namespace Vantora::Content
