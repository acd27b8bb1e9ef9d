#pragma once

#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"

namespace Engine {
class Font;
class GameObject;
class RectTransform;
class Transform;
}  // namespace Engine

// Small pieces the prefabs build canvas trees from.
namespace Vantora::Content {

// Where a rectangle sits in its parent (canvas units).
struct RectPlacement {
    Engine::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Engine::Vector2 position, size{100, 100};

    template <typename V>
    void Fields(V& v) {
        v.Optional("anchorMin", anchorMin, 0, 1);
        v.Optional("anchorMax", anchorMax, 0, 1);
        v.Optional("pivot", pivot, 0, 1);
        v.Optional("position", position, -1e4, 1e4);
        v.Optional("size", size, -1e4, 1e4);
    }
};

// A child of `parent` with a RectTransform placed as `placement` says.
Engine::RectTransform* AddRect(const std::string& name, Engine::Transform* parent,
                               const RectPlacement& placement);
// The same, spanning its parent.
Engine::RectTransform* AddStretchedRect(const std::string& name, Engine::Transform* parent);

class DataNode;
// The font whose path `node` holds; throws DataError naming the field when it cannot be read.
std::shared_ptr<Engine::Font> LoadFont(const DataNode& node);

}  // namespace Vantora::Content
