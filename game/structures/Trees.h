#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/scene/Object.h"
#include "game/structures/CheckOverlapping.h"
#include "game/structures/IStructure.h"
#include "game/structures/MeshRendererController.h"

namespace Engine {
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Vantora {

enum class TreesType : int32_t { Trees_1 = 0, Trees_2 = 1 };

inline constexpr Engine::EnumName<TreesType> kTreesTypeNames[] = {{"Trees_1", TreesType::Trees_1},
                                                                  {"Trees_2", TreesType::Trees_2}};
inline std::span<const Engine::EnumName<TreesType>> EnumNames(TreesType) {
    return kTreesTypeNames;
}

// A clump of trees standing in the path. It clears the wall pieces around it, will not stand where
// another obstacle is, and shows a fresh choice of trees (or a turned variant) each time.
class Trees final : public MeshRendererController, public IStructure {
public:
    // Scene data
    float _sphereCastRadius = 0;
    TreesType _treesType{};
    // The trees of a Trees_1 clump, drawn darker than the rest. Wired by the builder.
    std::vector<Engine::Ref<Engine::MeshRenderer>> _treesMRs;
    Engine::Ref<Engine::Transform> _overlapPositionTR;
    CheckOverlapping::IgnoredObjects _ignoredObjects;

    template <typename V>
    void Fields(V& v) {
        v("_sphereCastRadius", _sphereCastRadius, 0, 1000);
        v("_treesType", _treesType);
        v("_overlapPositionTR", _overlapPositionTR);
        v.Optional("_ignoredObjects", _ignoredObjects);
    }

    void Awake() override;
    void Update() override;

    void Activate() override;
    void ResetData() override;
    void Deactivate() override { ResetData(); }
    bool CheckOverlapping();
    void UpdateView(Engine::Color color) override;

private:
    int _wallsLayer = 0;
    int _obstaclesLayer = 0;
};

}  // namespace Vantora
