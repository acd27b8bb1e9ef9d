#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/Spline.h"
#include "framework/pools/Pool.h"
#include "game/course/CurvedPath.h"

namespace Vantora::Content {

// level_path.json: the spline pool ("SplinePool") and the path object ("CurvedPath") placed where the
// level starts.
Engine::GameObject* BuildLevelPath(const Library& library, Engine::Transform* parent) {
    const DataNode& file = library.File("level_path.json");
    MakePool(library, file.Field("splinePool"), Engine::Spline::Template(), "SplinePool");

    BuildHold hold;
    auto* go = Engine::GameObject::Create("CurvedPath", parent);
    Placement placement;
    library.Read(file.Field("placement"), placement);
    placement.ApplyLocal(go->transform());
    library.Read(file.Field("curvedPath"), *go->AddComponent<CurvedPath>(), go);
    return go;
}

}  // namespace Vantora::Content
