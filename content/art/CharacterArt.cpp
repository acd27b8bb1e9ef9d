#include "content/art/CharacterArt.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Library.h"
#include "engine/core/Log.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Vantora::Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Names later code looks the wings up by.
const char* const kWingsParent = "WingsParent";

// Fails on the field at `path` below `file` unless `name` is one of `names`.
void CheckName(const DataNode& at, const std::string& key, const std::string& name,
               const std::vector<std::string>& names, const char* what) {
    if (std::find(names.begin(), names.end(), name) == names.end())
        at.Fail(key, "names \"" + name + "\", which is not " + what);
}

// ---- Meshes ----

std::shared_ptr<Engine::Mesh> Primitive(const ShapeArt& s) {
    switch (s.mesh) {
        case ShapeKind::Box:
            return Engine::MeshBuilder::Box(s.size);
        case ShapeKind::Icosphere:
            return Engine::MeshBuilder::Icosphere(s.radius, s.subdivisions);
        case ShapeKind::Cylinder:
            return Engine::MeshBuilder::Cylinder(s.bottomRadius, s.topRadius, s.height, s.sides);
    }
    return nullptr;
}

// Colours whole faces, so the edge between the two colours follows the facets.
std::shared_ptr<Engine::Mesh> Painted(const Engine::Mesh& mesh, const ShapeArt& s) {
    std::shared_ptr<Engine::Mesh> faces = Engine::MeshBuilder::FlatShaded(mesh);
    const std::vector<Vector3>& v = faces->vertices();
    const std::vector<uint32_t>& t = faces->triangles();
    std::vector<Color> colors(v.size(), s.color);
    const Vector3 normal = s.paint->normal.normalized();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
        if (Vector3::Dot(centre, normal) > s.paint->offset)
            for (size_t k = 0; k < 3; ++k) colors[t[i + k]] = s.paint->color;
    }
    faces->setColors(std::move(colors));
    return faces;
}

// Every shape of a part in one mesh, so a part is one draw whatever it is made of.
std::shared_ptr<Engine::Mesh> PartMesh(const BodyPartArt& part) {
    auto mesh = std::make_shared<Engine::Mesh>(part.name);
    for (const ShapeArt& s : part.shapes) {
        std::shared_ptr<Engine::Mesh> shape = Primitive(s);
        if (s.paint) shape = Painted(*shape, s);
        Engine::Matrix4x4 place =
            Engine::Matrix4x4::TRS(s.position, Engine::Quaternion::Euler(s.eulerAngles), s.scale);
        Engine::MeshBuilder::Append(*mesh, *shape, place, s.paint ? Color::white() : s.color);
    }
    return mesh;
}

std::shared_ptr<Engine::Mesh> Mirrored(const Engine::Mesh& mesh, const std::string& name) {
    auto mirrored = std::make_shared<Engine::Mesh>(name);
    Engine::MeshBuilder::Append(*mirrored, mesh, Engine::Matrix4x4::Scale({-1, 1, 1}));
    return mirrored;
}

// A flat fan from the wing's root, with faces on both sides as the back faces are culled. The
// colour runs from the root to the tip by the distance from the root.
std::shared_ptr<Engine::Mesh> WingMesh(const WingArt& wing, float side, const std::string& name) {
    float reach = 0;
    const std::vector<float>& xz = wing.outlineXZ;
    const size_t points = xz.size() / 2;
    for (size_t i = 0; i < points; ++i)
        reach = std::max(reach, std::sqrt(xz[2 * i] * xz[2 * i] + xz[2 * i + 1] * xz[2 * i + 1]));
    auto pointAt = [&](size_t i) { return Vector3{xz[2 * i] * side, 0, xz[2 * i + 1]}; };
    auto colorAt = [&](Vector3 p) {
        return Color::Lerp(wing.rootColor, wing.tipColor, p.magnitude() / reach);
    };

    std::vector<Vector3> positions, normals;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    for (Vector3 facing : {Vector3::up(), Vector3::down()}) {
        for (size_t i = 0; i + 1 < points; ++i) {
            Vector3 a = Vector3::zero(), b = pointAt(i), c = pointAt(i + 1);
            // Clockwise seen from the side the face looks to.
            if (Vector3::Dot(Vector3::Cross(b - a, c - a), facing) < 0) std::swap(b, c);
            for (Vector3 p : {a, b, c}) {
                triangles.push_back(static_cast<uint32_t>(positions.size()));
                positions.push_back(p);
                normals.push_back(facing);
                colors.push_back(colorAt(p));
            }
        }
    }
    auto mesh = std::make_shared<Engine::Mesh>(name);
    mesh->setVertices(std::move(positions));
    mesh->setNormals(std::move(normals));
    mesh->setColors(std::move(colors));
    mesh->setTriangles(std::move(triangles));
    return mesh;
}

// ---- Scene objects ----

Transform* FindInHierarchy(Transform* root, const std::string& name) {
    if (root->gameObject()->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (Transform* found = FindInHierarchy(root->GetChild(i), name)) return found;
    return nullptr;
}

Transform* Required(GameObject* root, const std::string& name) {
    Transform* t = FindInHierarchy(root->transform(), name);
    if (!t)
        Engine::Debug::LogError("Vantora: the player has no \"" + name +
                                "\" to dress; that part is left bare");
    return t;
}

GameObject* MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Engine::Mesh> mesh,
                       std::shared_ptr<Engine::Material> material) {
    auto* go = GameObject::Create(name, parent);
    go->AddComponent<Engine::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

// The ragdoll shows the model's meshes: a copy of `source` under `parent` where `source` is now.
void CopyOnto(GameObject* source, Transform* parent) {
    auto* copy = GameObject::Create(source->name(), parent);
    Transform* from = source->transform();
    copy->transform()->SetPositionAndRotation(from->position(), from->rotation());
    copy->transform()->setLocalScale(from->localScale());
    if (auto* r = source->GetComponent<Engine::MeshRenderer>())
        copy->AddComponent<Engine::MeshRenderer>(r->sharedMesh(), r->sharedMaterial());
    for (int i = 0; i < from->childCount(); ++i) CopyOnto(from->GetChild(i)->gameObject(), copy->transform());
}

void BuildBodyPart(const BodyPartArt& part, const std::shared_ptr<Engine::Material>& material,
                   GameObject* model, GameObject* ragdoll) {
    std::shared_ptr<Engine::Mesh> mesh = PartMesh(part);
    auto place = [&](const std::string& name, const std::string& bone, const std::string& ragdollPart,
                     std::shared_ptr<Engine::Mesh> partMesh) {
        Transform* boneTransform = Required(model, bone);
        if (!boneTransform) return;
        GameObject* visual = MeshObject(name + "Mesh", boneTransform, std::move(partMesh), material);
        if (Transform* body = Required(ragdoll, ragdollPart)) CopyOnto(visual, body);
    };
    place(part.name, part.bone, part.ragdollPart, mesh);
    if (part.mirror)
        place(part.mirror->name, part.mirror->bone, part.mirror->ragdollPart,
              Mirrored(*mesh, part.mirror->name));
}

void BuildWings(const Library& library, const WingsArt& wings, GameObject* model, GameObject* ragdoll) {
    Transform* bone = Required(model, wings.bone);
    if (!bone) return;
    auto* parent = GameObject::Create(kWingsParent, bone);
    // Shared by every wing of a kind, so a look can recolour or texture them all at once.
    std::shared_ptr<Engine::Material> upper = library.Material("UpperWings");
    std::shared_ptr<Engine::Material> bottom = library.Material("BottomWings");

    struct Side {
        const char* suffix;
        float sign;
    };
    for (Side side : {Side{"_L", 1.0f}, Side{"_R", -1.0f}}) {
        // The data describe the left wings; the right ones mirror them across the body's middle.
        auto wing = [&](const char* name, const WingArt& art,
                        const std::shared_ptr<Engine::Material>& material) {
            std::string wingName = std::string(name) + side.suffix;
            auto* pivot = GameObject::Create(wingName, parent->transform());
            pivot->transform()->setLocalPosition(
                {art.position.x * side.sign, art.position.y, art.position.z});
            pivot->transform()->setLocalEulerAngles(
                {art.eulerAngles.x, art.eulerAngles.y * side.sign, art.eulerAngles.z * side.sign});
            MeshObject(wingName + "_Mesh", pivot->transform(), WingMesh(art, side.sign, wingName), material);
        };
        wing("Wing_Upper", wings.upper, upper);
        wing("Wing_Lower", wings.lower, bottom);
    }
    if (Transform* body = Required(ragdoll, wings.ragdollPart)) CopyOnto(parent, body);
}

}  // namespace

CharacterArt ReadCharacterArt(const Library& library, const std::string& fileName,
                              const std::vector<std::string>& bones,
                              const std::vector<std::string>& ragdollParts) {
    const DataNode& file = library.File(fileName);
    // Colours anywhere in the file may name the palette, so it is read first.
    std::vector<std::pair<std::string, Color>> entries;
    ReadContext plain = library.Context(nullptr);
    ReadValue(file.Field("palette"), entries, plain);
    std::map<std::string, Color> palette(entries.begin(), entries.end());
    ReadContext context = library.Context(nullptr);
    context.palette = &palette;
    CharacterArt art;
    ReadFields(file, art, context);

    const char* bone = "a bone of the player's model";
    const char* part = "a part of the player's ragdoll";
    std::vector<DataNode> body = file.Field("body").Elements();
    for (size_t i = 0; i < art.body.size(); ++i) {
        CheckName(body[i], "bone", art.body[i].bone, bones, bone);
        CheckName(body[i], "ragdollPart", art.body[i].ragdollPart, ragdollParts, part);
        if (const auto& mirror = art.body[i].mirror) {
            CheckName(body[i].Field("mirror"), "bone", mirror->bone, bones, bone);
            CheckName(body[i].Field("mirror"), "ragdollPart", mirror->ragdollPart, ragdollParts, part);
        }
    }
    DataNode wings = file.Field("wings");
    CheckName(wings, "bone", art.wings.bone, bones, bone);
    CheckName(wings, "ragdollPart", art.wings.ragdollPart, ragdollParts, part);
    CheckName(file.Field("effects"), "fireRagdollPart", art.effects.fireRagdollPart, ragdollParts, part);
    return art;
}

CharacterEffects BuildCharacterArt(const Library& library, const CharacterArt& art, GameObject* player,
                                   GameObject* model, GameObject* ragdoll) {
    // Colours are in the vertices, so the whole body shares one material.
    std::shared_ptr<Engine::Material> body = library.Material("Character");
    for (const BodyPartArt& part : art.body) BuildBodyPart(part, body, model, ragdoll);
    BuildWings(library, art.wings, model, ragdoll);

    CharacterEffects effects;
    // Streaks bank with the model; the bubbles only need to follow the flight.
    for (const ParticleEffect& effect : art.effects.speedUp)
        effects.speedUp.push_back(effect.Build(model->transform()));
    Transform* container = model->transform()->parent();
    effects.magnet = art.effects.magnet.Build(container);
    effects.shield = art.effects.shield.Build(container)->gameObject();
    // On the player itself: a death hides the model, which would clear a burst inside it.
    effects.death = art.effects.death.Build(player->transform());
    // The fire burns on the ragdoll, which is what shows after such a death.
    if (Transform* part = Required(ragdoll, art.effects.fireRagdollPart))
        effects.fire = art.effects.fire.Build(part);
    return effects;
}

}  // namespace Vantora::Content
