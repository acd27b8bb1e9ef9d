#include "content/prefabs/StructureKinds.h"

namespace Vantora::Content {

struct PortalAssets {};

std::shared_ptr<PortalAssets> ReadPortalAssets(const Library&) {
    return std::make_shared<PortalAssets>();
}

Engine::GameObject* BuildPortal(const Library&, const std::shared_ptr<PortalAssets>&, Engine::Transform*) {
    return nullptr;
}

}  // namespace Vantora::Content
