/*
 * Builds the structures placed along the course: the containers that hold one child per kind, the
 * two pools that make those containers, and the generator that goes with them. BuildStructures is
 * the main way in. It first checks the kinds in structures.json against kKindBuilders, then reads
 * the shared StructureAssets, makes the shared bursts and only then the pools. When a pool needs a
 * container, its template calls BuildContainer, which goes through kKindBuilders and stores each
 * child in the Structure at the index of its kind. The copies share meshes, materials and
 * prototypes through one StructureAssets, which the templates keep alive.
 */
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/FieldCopy.h"
#include "content/Library.h"
#include "content/Prefabs.h"
#include "content/Records.h"
#include "content/art/RockArt.h"
#include "content/art/StructureArt.h"
#include "content/prefabs/StructureKinds.h"
#include "engine/core/Matrix4x4.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/pools/Pool.h"
#include "game/course/CavePart.h"
#include "game/course/CurvedPath.h"
#include "game/course/DeactivatableObject.h"
#include "game/course/StructuresGenerator.h"
#include "game/player/PlayerMovement.h"
#include "game/structures/Arrow.h"
#include "game/structures/Bird.h"
#include "game/structures/Birds.h"
#include "game/structures/CollisionDetect.h"
#include "game/structures/Magnet.h"
#include "game/structures/Ring.h"
#include "game/structures/Rock.h"
#include "game/structures/Shield.h"
#include "game/structures/Structure.h"
#include "game/structures/Trees.h"

namespace Vantora::Content {

namespace {

using Type = GeneratedStructureType;

// structures.json "rockPiece": the box a piece collides as and its rock per cave-part variant.
struct RockPieceModel {
    // The box is the same for every variant, whichever rock model is shown inside it.
    Engine::Vector3 colliderSize{};
    float mass = 0;
    // Matched by position with the _cavePartsData list of the cave part: entry 0 here gives the
    // rock for variant 0 there. ReadAssets refuses the file when the two lists differ in length.
    std::vector<RockModel> rockModels;

    template <typename V>
    void Fields(V& v) {
        v("colliderSize", colliderSize, 0.001, 1e3);
        v("mass", mass, 0.001, 1e4);
        v("rockModels", rockModels);
    }
};

// One tree of a clump: where it stands on the clump's base and how big it is.
struct TreePlacement {
    Engine::Vector3 position;
    // One factor for all three axes. It sizes the trunk, its collider and the crown together,
    // because the crown is a child of the tree.
    float scale = 0;

    template <typename V>
    void Fields(V& v) {
        v("position", position, -1e3, 1e3);
        v("scale", scale, 0.05, 20);
    }
};

// structures.json "trees_1" / "trees_2".
struct TreesDef {
    std::vector<TreePlacement> trees;
    ColliderPrototype treeCollider;
    ColliderPrototype baseCollider;

    template <typename V>
    void Fields(V& v) {
        v("trees", trees);
        // At least one tree is required, and the upper limit bounds the work, since every tree
        // adds two objects, two renderers and a collider to each container that is built.
        v.Check(!trees.empty() && trees.size() <= 16, "trees", "must list 1 to 16 trees");
        v("treeCollider", treeCollider);
        v("baseCollider", baseCollider);
    }
};

// What magnet, shield and arrow have in common: the trigger that is flown through and the colour
// of the halo. The component's own settings are read separately in BuildPickup.
struct PickupDef {
    ColliderPrototype trigger;
    Engine::Color glow;

    template <typename V>
    void Fields(V& v) {
        v("trigger", trigger);
        v("glow", glow);
    }
};

// Read once per level of play and shared by every copy, so each kind draws in one batch.
struct StructureAssets {
    StructureArtDef art;
    std::shared_ptr<Engine::Material> obstacle, ring, glow, magnet, shield, arrow;
    // Empty after ReadAssets. BuildStructures fills them before it makes the pools, because rings
    // and pickups copy the reference at the moment they are built and would not notice a later
    // change.
    Engine::Ref<Engine::ParticleSystem> ringFlash, pickupFlash;
    std::shared_ptr<Engine::Mesh> ringMesh, distantRingMesh, magnetMesh, shieldMesh, arrowMesh, glowMesh;
    // The left wing is made from the right one. The trunk and crown are unit parts shared by both
    // clumps, each tree being sized by its own scale.
    std::shared_ptr<Engine::Mesh> birdBody, rightWing, leftWing, trunk, crown, treeBase;
    // Rock pieces are cave parts of their own size.
    CavePart piecePrototype;
    // Holds the box, the mass and the rock shapes. The shapes are needed only until pieceMeshes
    // has been made from them.
    RockPieceModel pieceModel;
    // One mesh per variant, in the order of rockModels, so the index of a mesh is also the index
    // of its cave part entry.
    std::vector<std::shared_ptr<Engine::Mesh>> pieceMeshes;
    Bird birdPrototype;
    ColliderPrototype birdCollider;
    ColliderPrototype ringTrigger;
    PickupDef magnetDef, shieldDef, arrowDef;
    TreesDef trees1, trees2;
    int obstacleLayer = 0, rockLayer = 0;
    // The families built in files of their own.
    std::shared_ptr<ShooterAssets> shooters;
    std::shared_ptr<HazardAssets> hazards;
    std::shared_ptr<PortalAssets> portal;
};

// Reads and makes everything the builders share, once, so that building a container only puts
// finished parts together. The art record has to be read before the meshes, which take their
// shapes from it. Errors in the data surface here, before any container exists.
std::shared_ptr<StructureAssets> ReadAssets(const Library& library) {
    const DataNode& file = library.File("structures.json");
    auto a = std::make_shared<StructureAssets>();
    library.Read(file.Field("art"), a->art);
    DataNode materials = file.Field("materials");
    a->obstacle = NeedMaterial(library, materials, "obstacle");
    a->ring = NeedMaterial(library, materials, "ring");
    a->glow = NeedMaterial(library, materials, "glow");
    a->magnet = NeedMaterial(library, materials, "magnet");
    a->shield = NeedMaterial(library, materials, "shield");
    a->arrow = NeedMaterial(library, materials, "arrow");

    a->ringMesh = RingMesh(a->art);
    a->distantRingMesh = DistantRingMesh(a->art);
    a->magnetMesh = MagnetMesh(a->art);
    a->shieldMesh = ShieldMesh(a->art);
    a->arrowMesh = ArrowMesh(a->art);
    a->glowMesh = GlowMesh(a->art);
    a->birdBody = BirdBodyMesh(a->art);
    a->rightWing = BirdWingMesh(a->art);
    a->leftWing = std::make_shared<Engine::Mesh>();
    // The left wing is the right one mirrored: scaling by -1 on x turns a point at (2, 0, 1) into
    // (-2, 0, 1). A mesh of its own is needed because a negative scale on the wing's transform
    // would carry over to whatever is done with that transform later.
    Engine::MeshBuilder::Append(*a->leftWing, *a->rightWing, Engine::Matrix4x4::Scale({-1, 1, 1}));
    // The points were appended to an empty mesh, so its bounds have to be worked out from them
    // before it is drawn.
    a->leftWing->RecalculateBounds();
    a->leftWing->setName("BirdWing_L");
    a->trunk = TrunkMesh(a->art);
    a->crown = CrownMesh(a->art);
    a->treeBase = TreeBaseMesh(a->art);

    library.Read(library.File("cave.json").Field("cavePart"), a->piecePrototype);
    DataNode pieceNode = file.Field("rockPiece");
    library.Read(pieceNode, a->pieceModel);
    // Unequal lists would leave a variant without a mesh: BuildRockPiece loops over the cave part
    // entries and uses the same index in pieceMeshes. With 4 entries and 3 rocks, index 3 would be
    // read past the end.
    if (a->pieceModel.rockModels.size() != a->piecePrototype._cavePartsData.size())
        pieceNode.Fail("rockModels",
                       "must hold one rock for each entry of cave.json cavePart._cavePartsData");
    for (size_t i = 0; i < a->pieceModel.rockModels.size(); ++i) {
        // The index is handed to RockMesh along with the model and also names the mesh, so
        // "RockPiece_2" belongs to entry 2 of both lists.
        auto mesh = RockMesh(a->pieceModel.rockModels[i], static_cast<int>(i));
        mesh->setName("RockPiece_" + std::to_string(i));
        a->pieceMeshes.push_back(std::move(mesh));
    }

    DataNode birdNode = file.Field("bird");
    library.Read(birdNode.Field("component"), a->birdPrototype);
    library.Read(birdNode.Field("collider"), a->birdCollider);
    library.Read(file.Field("ring").Field("trigger"), a->ringTrigger);
    library.Read(file.Field("magnet").Field("pickup"), a->magnetDef);
    library.Read(file.Field("shield").Field("pickup"), a->shieldDef);
    library.Read(file.Field("arrow").Field("pickup"), a->arrowDef);
    library.Read(file.Field("trees_1").Field("clump"), a->trees1);
    library.Read(file.Field("trees_2").Field("clump"), a->trees2);
    // Layers are looked up by name once and kept as numbers, so the builders need no lookup for
    // each object they make.
    a->obstacleLayer = LayerNamed("Obstacle");
    a->rockLayer = LayerNamed("Rock");
    a->shooters = ReadShooterAssets(library);
    a->hazards = ReadHazardAssets(library);
    a->portal = ReadPortalAssets(library);
    return a;
}

// ------------------------------------------------------------------------------- pooled pieces

Engine::GameObject* BuildRockPiece(StructureAssets& a, Engine::Transform* parent) {
    auto* go = Child("RockPiece", parent, a.rockLayer);
    go->AddComponent<Engine::BoxCollider>()->setSize(a.pieceModel.colliderSize);
    auto* body = go->AddComponent<Engine::Rigidbody>();
    body->setMass(a.pieceModel.mass);
    // The piece has a mass but is frozen in position and rotation, so physics leaves it where it
    // is until the constraints are lifted.
    body->setConstraints(Engine::RigidbodyConstraints::FreezeAll);
    go->AddComponent<CollisionDetect>();
    auto* part = go->AddComponent<CavePart>();
    go->AddComponent<DeactivatableObject>();
    // Copying the prototype is what gives this part its _cavePartsData entries, so it must come
    // before the loop below, which runs over them.
    CopyFields(a.piecePrototype, *part);
    for (size_t i = 0; i < part->_cavePartsData.size(); ++i) {
        auto* model = Child("Rock_" + std::to_string(i), go->transform(), a.rockLayer);
        AddModel(model, a.pieceMeshes[i], part->_diffuseMaterial);
        // Every variant is built and hidden, so a pooled piece can later change its rock by
        // switching one model on, with nothing new to create.
        model->SetActive(false);
        // The copied entry knows nothing of this piece's objects. Pointing it at the model just
        // made ties each copy to its own children and not to those of another piece.
        part->_cavePartsData[i]._caveStructureObject.Reset(model);
    }
    return go;
}

// The bird's parts are listed in a fixed order: body, right wing, left wing in _meshRenderers, and
// right before left in _wings. The prototype is copied before these lists are filled, so that the
// copy cannot replace what is added here.
Engine::GameObject* BuildBird(StructureAssets& a, Engine::Transform* parent) {
    auto* go = Child("Bird", parent, a.obstacleLayer);
    a.birdCollider.AddTo(go, false);
    auto* bird = go->AddComponent<Bird>();
    CopyFields(a.birdPrototype, *bird);
    bird->_meshRenderers.emplace_back(AddModel(go, a.birdBody, a.obstacle));
    // With a birdSpan of 2 the shoulder is 0.16, so the wings sit at x = 0.16 and x = -0.16, both
    // 0.08 up and 0.04 forward.
    float shoulder = 0.08f * a.art.birdSpan;
    for (float side : {1.0f, -1.0f}) {
        auto* wing = Child(side > 0 ? "Wing_R" : "Wing_L", go->transform(), a.obstacleLayer);
        // Only x changes sign between the sides. The mirrored mesh does the rest, so neither wing
        // needs a negative scale.
        wing->transform()->setLocalPosition(
            {side * shoulder, 0.04f * a.art.birdSpan, 0.02f * a.art.birdSpan});
        bird->_meshRenderers.emplace_back(AddModel(wing, side > 0 ? a.rightWing : a.leftWing, a.obstacle));
        bird->_wings.emplace_back(wing->transform());
    }
    return go;
}

// ------------------------------------------------------------------------------ the structures

Engine::GameObject* BuildRingChild(const Library& library, StructureAssets& a, Engine::Transform* parent) {
    auto* go = Child("Ring", parent);
    a.ringTrigger.AddTo(go, true);
    // The model is a child of its own, apart from the trigger on the root. From the distance
    // ringDistantFrom on, the renderer can use the distant mesh in place of the full one.
    AddModel(Child("Model", go->transform()), a.ringMesh, a.ring)
        ->setDistantMesh(a.distantRingMesh, a.art.ringDistantFrom);
    auto* ring = go->AddComponent<Ring>();
    library.Read(library.File("structures.json").Field("ring").Field("component"), *ring, go);
    // Set after the component has been read, so the shared burst is what the ring ends up with
    // whatever the record holds.
    ring->_flash = a.ringFlash;
    return go;
}

// Builds any of the three pickups; P is the component that decides what it does. `name` serves
// twice, as the name of the child and, in lower case, as the key of its record in structures.json,
// so renaming one means renaming the other. P must have a _flash that can take the shared burst.
template <typename P>
Engine::GameObject* BuildPickup(const Library& library, StructureAssets& a, const char* name,
                                const PickupDef& def, const std::shared_ptr<Engine::Mesh>& mesh,
                                const std::shared_ptr<Engine::Material>& material,
                                Engine::Transform* parent) {
    auto* go = Child(name, parent);
    def.trigger.AddTo(go, true);
    AddModel(Child("Model", go->transform()), mesh, material);
    // A soft halo behind the pickup, so it shines against the walls.
    auto* glow = AddModel(Child("Glow", go->transform()), a.glowMesh, a.glow);
    // The offset grows with the pickup, so the halo stays clear of larger models: with a
    // pickupSize of 5 it lies 3 further along z.
    glow->transform()->setLocalPosition({0, 0, 0.6f * a.art.pickupSize});
    // The three kinds share the glow material and differ only in the colour set here for this one
    // renderer.
    Engine::MaterialPropertyBlock block;
    block.SetColor("_Color", def.glow);
    glow->SetPropertyBlock(block);
    std::string key = name;
    // "Magnet" becomes "magnet". The cast to unsigned char is needed because tolower is undefined
    // for negative values, which a plain char may have.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto* pickup = go->AddComponent<P>();
    library.Read(library.File("structures.json").Field(key).Field("component"), *pickup, go);
    pickup->_flash = a.pickupFlash;
    return go;
}

// Trunks go into _treesMRs, while the base and the crowns go into _meshRenderers, so the component
// can treat the two groups differently. For a clump of 3 trees the code adds 3 trunks to the first
// list, 4 renderers to the second, and 4 objects to _ignoredObjects: the base and the three trees.
Engine::GameObject* BuildTrees(const Library& library, StructureAssets& a, const char* name,
                               const TreesDef& def, Engine::Transform* parent) {
    auto* go = Child(name, parent, a.obstacleLayer);
    auto* trees = go->AddComponent<Trees>();
    auto* base = Child("Base", go->transform(), a.obstacleLayer);
    def.baseCollider.AddTo(base, false);
    trees->_meshRenderers.emplace_back(AddModel(base, a.treeBase, a.obstacle));
    trees->_ignoredObjects.emplace_back(base);
    for (size_t i = 0; i < def.trees.size(); ++i) {
        auto* tree = Child("Tree_" + std::to_string(i), go->transform(), a.obstacleLayer);
        tree->transform()->setLocalPosition(def.trees[i].position);
        tree->transform()->setLocalScale(Engine::Vector3::one() * def.trees[i].scale);
        def.treeCollider.AddTo(tree, false);
        trees->_treesMRs.emplace_back(AddModel(tree, a.trunk, a.obstacle));
        // The crown has no collider and no offset of its own. It stands where the tree stands and
        // takes on the tree's scale from its parent.
        auto* crown = Child("Crown", tree->transform(), a.obstacleLayer);
        trees->_meshRenderers.emplace_back(AddModel(crown, a.crown, a.obstacle));
        trees->_ignoredObjects.emplace_back(tree);
    }
    std::string key = name;
    // "Trees_1" becomes "trees_1"; the underscore and the digit pass through unchanged. The
    // clump's layout was read earlier from the same entry, and only its component record is read
    // here.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    library.Read(library.File("structures.json").Field(key).Field("component"), *trees, go);
    return go;
}

// The birds themselves are not built here but by the child pool, through BuildBird. The template
// holds the shared pointer, so the pool can go on making birds after this call. Each container
// therefore has a bird pool of its own.
Engine::GameObject* BuildBirds(const Library& library, const std::shared_ptr<StructureAssets>& assets,
                               Engine::Transform* parent) {
    const DataNode node = library.File("structures.json").Field("birds");
    auto* go = Child("Birds", parent);
    ChildPool(library, node.Field("birdsPool"),
              Engine::Prefab("Bird", [assets](Engine::Transform* at) { return BuildBird(*assets, at); }),
              "BirdsPool", go->transform());
    library.Read(node.Field("component"), *go->AddComponent<Birds>(), go);
    return go;
}

// Works like BuildBirds, with rock pieces in the pool. The child carries the Rock component, while
// the colliders and bodies sit on the pieces.
Engine::GameObject* BuildRock(const Library& library, const std::shared_ptr<StructureAssets>& assets,
                              Engine::Transform* parent) {
    const DataNode node = library.File("structures.json").Field("rock");
    auto* go = Child("Rock", parent);
    ChildPool(
        library, node.Field("rocksPool"),
        Engine::Prefab("RockPiece", [assets](Engine::Transform* at) { return BuildRockPiece(*assets, at); }),
        "RocksPool", go->transform());
    library.Read(node.Field("component"), *go->AddComponent<Rock>(), go);
    return go;
}

// ------------------------------------------------------------------------- the kinds' builders

using KindBuilder = Engine::GameObject* (*)(const Library& library,
                                            const std::shared_ptr<StructureAssets>& assets,
                                            Engine::Transform* parent);

// How each kind's child in a container is built: one row per kind. Every kind that an enabled row of
// structures.json's _generatedStructuresInfo places needs a row here, and every row here a row
// there; BuildStructures checks both when it loads. Children are built in this order, and rings
// only in ring containers.
struct KindRow {
    // The type does two jobs: it decides which sort of container gets the child, and its number is
    // the child's index in Structure::_structures.
    Type type;
    KindBuilder build;
};

// The lambdas capture nothing, so they convert to plain function pointers and the table can be a
// compile-time constant. To add a kind, add its row here and its row in structures.json; the order
// of the rows sets only the order of building, not the index of the child.
constexpr KindRow kKindBuilders[] = {
    {Type::Ring, [](const Library& l, const std::shared_ptr<StructureAssets>& a,
                    Engine::Transform* at) { return BuildRingChild(l, *a, at); }},
    {Type::Birds, [](const Library& l, const std::shared_ptr<StructureAssets>& a,
                     Engine::Transform* at) { return BuildBirds(l, a, at); }},
    {Type::Rock, [](const Library& l, const std::shared_ptr<StructureAssets>& a,
                    Engine::Transform* at) { return BuildRock(l, a, at); }},
    {Type::Magnet,
     [](const Library& l, const std::shared_ptr<StructureAssets>& a, Engine::Transform* at) {
         return BuildPickup<Magnet>(l, *a, "Magnet", a->magnetDef, a->magnetMesh, a->magnet, at);
     }},
    {Type::Arrow,
     [](const Library& l, const std::shared_ptr<StructureAssets>& a, Engine::Transform* at) {
         return BuildPickup<Arrow>(l, *a, "Arrow", a->arrowDef, a->arrowMesh, a->arrow, at);
     }},
    {Type::Shield,
     [](const Library& l, const std::shared_ptr<StructureAssets>& a, Engine::Transform* at) {
         return BuildPickup<Shield>(l, *a, "Shield", a->shieldDef, a->shieldMesh, a->shield, at);
     }},
    {Type::Trees_1, [](const Library& l, const std::shared_ptr<StructureAssets>& a,
                       Engine::Transform* at) { return BuildTrees(l, *a, "Trees_1", a->trees1, at); }},
    {Type::Trees_2, [](const Library& l, const std::shared_ptr<StructureAssets>& a,
                       Engine::Transform* at) { return BuildTrees(l, *a, "Trees_2", a->trees2, at); }},
    {Type::Turrets, [](const Library& l, const std::shared_ptr<StructureAssets>& a,
                       Engine::Transform* at) { return BuildTurrets(l, a->shooters, at); }},
    {Type::Enemy, [](const Library& l, const std::shared_ptr<StructureAssets>& a,
                     Engine::Transform* at) { return BuildEnemySpawner(l, a->shooters, at); }},
    {Type::LaserNet, [](const Library& l, const std::shared_ptr<StructureAssets>& a,
                        Engine::Transform* at) { return BuildLaserNet(l, a->hazards, at); }},
    {Type::Pipes, [](const Library& l, const std::shared_ptr<StructureAssets>& a,
                     Engine::Transform* at) { return BuildPipes(l, a->hazards, at); }},
    {Type::Portal, [](const Library& l, const std::shared_ptr<StructureAssets>& a,
                      Engine::Transform* at) { return BuildPortal(l, a->portal, at); }},
};

// Compares every pair of rows once, with j starting behind i so that no row is compared with
// itself. Being constexpr, it lets the static_assert below stop the build of the program, so
// nothing is spent on it at run time.
constexpr bool EachKindBuiltOnce() {
    for (size_t i = 0; i < std::size(kKindBuilders); ++i)
        for (size_t j = i + 1; j < std::size(kKindBuilders); ++j)
            if (kKindBuilders[i].type == kKindBuilders[j].type) return false;
    return true;
}
// Two rows of one kind would aim at the same slot: the second child would replace the first in
// _structures, and the first would stay in the container with nothing pointing to it.
static_assert(EachKindBuiltOnce(), "a kind has two rows in kKindBuilders");

// A plain search is enough, since the table is short and this is asked only while the data is
// checked.
bool HasBuilder(Type type) {
    for (const KindRow& row : kKindBuilders)
        if (row.type == type) return true;
    return false;
}

// The structure table and the builders must name the same kinds: an enabled row whose kind has no
// builder would place containers that show nothing, and a builder whose kind has no row is dead
// weight in every container.
void CheckKindsHaveBuilders(const Library& library, const DataNode& generator) {
    const DataNode table = generator.Field("_generatedStructuresInfo");
    std::vector<GeneratedStructure> rows;
    // The rows are read without an object as context, because at this point only their type and
    // their enabled flag are of interest.
    ReadValue(table, rows, library.Context(nullptr));
    // Nodes and rows come from the same list in the same order, so rowNodes[i] gives the error for
    // rows[i] its place in the file.
    std::vector<DataNode> rowNodes = table.Elements();
    // Disabled rows are passed over, so a kind can stay listed in the file while it has no builder
    // yet.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Enabled() && !HasBuilder(rows[i].Type()))
            rowNodes[i].Fail(
                "_generatedStructureType",
                "names " + std::string(Engine::NameOf(rows[i].Type())) +
                    ", which has no builder (add its row to kKindBuilders in StructuresPrefab.cpp)");
    // The other direction is looser about the flag: a row for the kind has to exist, but it may be
    // disabled. Switching a kind off in the data therefore does not force a change in the table.
    for (const KindRow& builder : kKindBuilders) {
        bool listed = std::any_of(rows.begin(), rows.end(),
                                  [&](const GeneratedStructure& row) { return row.Type() == builder.type; });
        if (!listed)
            table.Fail(std::string("has no row for ") + Engine::NameOf(builder.type) +
                       ", which StructuresPrefab.cpp builds");
    }
}

// A container: its Structure and one child per kind, at the kind's index; a ring container holds
// only the ring.
Engine::GameObject* BuildContainer(const Library& library, const std::shared_ptr<StructureAssets>& assets,
                                   bool rings, Engine::Transform* parent) {
    BuildHold hold;
    auto* go = Child(rings ? "RingStructure" : "Structure", parent);
    auto* structure = go->AddComponent<Structure>();
    // The list gets a slot for every type number, not one per child. Slots whose kind is not built
    // in this container stay empty, so code that reads the list must expect empty entries.
    structure->_structures.resize(kGeneratedStructureTypeCount);
    for (const KindRow& row : kKindBuilders) {
        // Skips the row when exactly one of the two sides is true. In a ring container the Ring
        // row gives true != true and is built, while Magnet gives true != false and is skipped; in
        // an ordinary container it is the other way round.
        if (rings != (row.type == Type::Ring)) continue;
        // Indexing by the type's number lets a kind be found directly, without a search and
        // whatever its position in kKindBuilders.
        structure->_structures[static_cast<size_t>(row.type)].Reset(
            row.build(library, assets, go->transform()));
    }
    return go;
}

// The assets are captured by value and stay alive with the template, but the library is captured
// by reference. It must therefore outlive any pool that may still build a container from this
// template.
Engine::Prefab ContainerTemplate(const Library& library, const std::shared_ptr<StructureAssets>& assets,
                                 bool rings) {
    return Engine::Prefab(rings ? "RingStructure" : "Structure",
                          [&library, assets, rings](Engine::Transform* at) {
                              return BuildContainer(library, assets, rings, at);
                          });
}

}  // namespace

// One container of every kind but rings, as the generator's pool makes it.
Engine::GameObject* BuildStructure(const Library& library, Engine::Transform* parent) {
    // Reads a fresh set of assets for this one container. The shared bursts are made only in
    // BuildStructures, so the pickups built here have an empty _flash.
    return BuildContainer(library, ReadAssets(library), false, parent);
}

// One ring container.
Engine::GameObject* BuildRingStructure(const Library& library, Engine::Transform* parent) {
    // Reads its own assets too, including those of kinds a ring container never holds, and its
    // ring likewise has an empty _flash.
    return BuildContainer(library, ReadAssets(library), true, parent);
}

// The structure generator ("StructuresGenerator") with the finish plane it places, and its two
// pools ("StructuresPool", "RingsPool"). Needs the level path and the player first.
Engine::GameObject* BuildStructures(const Library& library, Engine::Transform* parent) {
    const DataNode& file = library.File("structures.json");
    // Checked before the assets are read and before the first object is made, so a mismatch
    // between data and builders ends the start early and leaves nothing behind.
    CheckKindsHaveBuilders(library, file.Field("structuresGenerator"));
    std::shared_ptr<StructureAssets> assets = ReadAssets(library);
    // The bursts rings and pickups share, made before the pools that hand them to their items.
    for (auto [flash, into] :
         {std::pair{"ringFlash", &assets->ringFlash}, {"pickupFlash", &assets->pickupFlash}}) {
        ParticleEffect effect;
        library.Read(file.Field(flash), effect);
        // `into` points into the shared assets, so the burst reaches every container built later.
        // It is built without a parent and so does not belong to any single container.
        into->Reset(effect.Build(nullptr));
    }
    // Both pools use the same assets block and differ only in the flag that picks the sort of
    // container.
    MakePool(library, file.Field("structuresPool"), ContainerTemplate(library, assets, false),
             "StructuresPool");
    MakePool(library, file.Field("ringsPool"), ContainerTemplate(library, assets, true), "RingsPool");

    BuildHold hold;
    auto* go = Engine::GameObject::Create("StructuresGenerator", parent);
    // The finish plane is made before the generator's record is read, so it already exists as a
    // child when the component is filled in.
    Engine::GameObject::Create("FinishPlane", go->transform());
    library.Read(file.Field("structuresGenerator"), *go->AddComponent<StructuresGenerator>(), go);
    return go;
}

}  // namespace Vantora::Content
