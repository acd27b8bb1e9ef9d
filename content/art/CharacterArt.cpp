/*
 * Turns the character art data into meshes, wing textures, accessories and effects, and hangs them
 * on the player's model and ragdoll. ReadCharacterArt resolves palette colours and checks bone
 * names, and BuildCharacterArt then relies on those checks when it turns names into indices. Bone
 * order in the rig is the shared key: vertex bone indices, the model's bones and the ragdoll's
 * anchors all count in it. Each wing mesh uses a smaller order of its own, four bones long.
 * Building must happen before the model or ragdoll moves, since offsets and anchors are measured
 * from where the bones stand at that moment.
 */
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
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/CharacterSkin.h"

namespace Vantora::Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Names later code looks the body and the wings up by.
const char* const kBody = "Body";
const char* const kWingsParent = "WingsParent";
const char* const kRagdollWings = "Wings";
// The texture is twice as wide as high, with its width along the wing from root to tip.
// PatternCover relies on this ratio to keep its cells square.
constexpr int kWingTextureWidth = 64;
constexpr int kWingTextureHeight = 32;

// Fails on the field at `path` below `file` unless `name` is one of `names`.
void CheckName(const DataNode& at, const std::string& key, const std::string& name,
               const std::vector<std::string>& names, const char* what) {
    // BodyMesh looks bones up without a test of its own, so a wrong name has to be stopped here,
    // while the data node can still be named in the error.
    if (std::find(names.begin(), names.end(), name) == names.end())
        at.Fail(key, "names \"" + name + "\", which is not " + what);
}

// ---- Meshes ----

std::shared_ptr<Engine::Mesh> Primitive(const ShapeArt& s) {
    // ShapeArt reads only the fields of its own kind, so each case may use just those; the others
    // still hold their defaults.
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
    // Colours are stored per vertex, so a face can have a colour of its own only when it shares no
    // vertex with its neighbours. Flat shading splits them that way.
    std::shared_ptr<Engine::Mesh> faces = Engine::MeshBuilder::FlatShaded(mesh);
    const std::vector<Vector3>& v = faces->vertices();
    const std::vector<uint32_t>& t = faces->triangles();
    std::vector<Color> colors(v.size(), s.color);
    // Normalizing makes the offset a plain distance in the shape's units: a normal of (0, 0.5, 0)
    // with offset 0.25 means the plane y = 0.25. The reader has already refused a zero normal.
    const Vector3 normal = s.paint->normal.normalized();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
        // The comparison is strict. With normal (0, 1, 0) and offset 0.25, a triangle whose
        // corners have y = 0, 0.25 and 0.5 has its centre at exactly 0.25 and keeps the shape's
        // own colour.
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
        // Painting comes before this placement, so the paint plane turns, moves and scales along
        // with its shape.
        Engine::Matrix4x4 place =
            Engine::Matrix4x4::TRS(s.position, Engine::Quaternion::Euler(s.eulerAngles), s.scale);
        // A painted shape already carries both its colours in its vertices and goes in with white;
        // an unpainted one receives its single colour here.
        Engine::MeshBuilder::Append(*mesh, *shape, place, s.paint ? Color::white() : s.color);
    }
    return mesh;
}

// Reflects across x = 0 in the bone's space, so (0.3, 1, 0) becomes (-0.3, 1, 0). Accessories need
// this separate mesh because each side is an object of its own; BodyMesh reflects while appending
// instead.
std::shared_ptr<Engine::Mesh> Mirrored(const Engine::Mesh& mesh, const std::string& name) {
    auto mirrored = std::make_shared<Engine::Mesh>(name);
    Engine::MeshBuilder::Append(*mirrored, mesh, Engine::Matrix4x4::Scale({-1, 1, 1}));
    return mirrored;
}

// The parts of one character in one mesh on the rig: each vertex in the space of its bone.
std::shared_ptr<Engine::Mesh> BodyMesh(const CharacterLookArt& look, const std::vector<std::string>& bones) {
    auto mesh = std::make_shared<Engine::Mesh>(std::string(Engine::NameOf(look.character)) + "Body");
    // The index is the name's position in the rig, which must also be its position in the bone
    // list given to the renderer. An unknown name would yield bones.size(), one past the end, so
    // names have to be checked beforehand.
    auto boneIndex = [&](const std::string& name) {
        auto it = std::find(bones.begin(), bones.end(), name);
        return static_cast<int>(it - bones.begin());
    };
    auto add = [&](const BodyPartArt& part) {
        std::shared_ptr<Engine::Mesh> partMesh = PartMesh(part);
        // The identity matrix is right because the shapes were already placed in their bone's
        // space. The whole part gets one bone index, so it moves rigidly with that bone.
        Engine::MeshBuilder::Append(*mesh, *partMesh, Engine::Matrix4x4::identity(), Color::white(),
                                    boneIndex(part.bone));
        // The other side reuses the same part mesh, reflected and tied to the mirror's bone. The
        // mirror's name plays no role here; only accessories use it.
        if (part.mirror)
            Engine::MeshBuilder::Append(*mesh, *partMesh, Engine::Matrix4x4::Scale({-1, 1, 1}),
                                        Color::white(), boneIndex(part.mirror->bone));
    };
    for (const BodyPartArt& part : look.sharedBody) add(part);
    for (const BodyPartArt& part : look.body) add(part);
    return mesh;
}

// A flat fan from the wing's root, with faces on both sides as the back faces are culled. What lies
// beyond the tip bone is given to it, in its space; the texture's u runs from the root to the tip.
std::shared_ptr<Engine::Mesh> WingsMesh(const WingArt& wing, Vector3 tipOffset, const std::string& name) {
    // Reading xz[1] below needs a non-empty outline; WingArt's reader guarantees x, z pairs for at
    // least three points.
    const std::vector<float>& xz = wing.outlineXZ;
    const size_t points = xz.size() / 2;
    float reach = 0, minZ = xz[1], maxZ = xz[1];
    for (size_t i = 0; i < points; ++i) {
        reach = std::max(reach, std::sqrt(xz[2 * i] * xz[2 * i] + xz[2 * i + 1] * xz[2 * i + 1]));
        minZ = std::min(minZ, xz[2 * i + 1]);
        maxZ = std::max(maxZ, xz[2 * i + 1]);
    }
    // An outline whose points all share one z has no extent along the body, and the lower limit
    // keeps the division for v from being by zero.
    const float span = std::max(maxZ - minZ, 0.001f);
    std::vector<Vector3> positions, normals;
    std::vector<Engine::Vector2> uvs;
    std::vector<uint32_t> triangles;
    std::vector<int> boneIndices;
    // Bones: 0 root and 1 tip on the left, 2 and 3 on the right.
    for (float side : {1.0f, -1.0f}) {
        int rootBone = side > 0 ? 0 : 2;
        // The data describes the left wing with x at or below 0, so side 1 keeps it and side -1
        // gives the right wing.
        auto pointAt = [&](size_t i) { return Vector3{xz[2 * i] * side, 0, xz[2 * i + 1]}; };
        // The offset is measured on the left wing only. Flipping x for the right one assumes that
        // the mirror bones stand as a mirror image of the left pair.
        Vector3 tip{tipOffset.x * side, tipOffset.y, tipOffset.z};
        for (Vector3 facing : {Vector3::up(), Vector3::down()}) {
            // The fan is open: the last outline point is not joined to the first. Three points
            // give 2 triangles per facing, so 8 triangles and 24 vertices over both facings and
            // both sides.
            for (size_t i = 0; i + 1 < points; ++i) {
                // Mirroring and turning to the other face each reverse the winding, so it is
                // tested for every triangle. With b = (-1, 0, 0) and c = (-1, 0, 1) the cross
                // product is (0, 1, 0): the order stays for the face looking up and is swapped for
                // the one looking down.
                Vector3 a = Vector3::zero(), b = pointAt(i), c = pointAt(i + 1);
                // Clockwise seen from the side the face looks to.
                if (Vector3::Dot(Vector3::Cross(b - a, c - a), facing) < 0) std::swap(b, c);
                for (Vector3 p : {a, b, c}) {
                    // With the tip at (-0.5, 0, 0.1), the point (-0.8, 0, 0.3) goes to the tip
                    // bone and is stored as (-0.3, 0, 0.2), while (-0.2, 0, 0) stays with the
                    // root. Subtracting alone is enough only while the tip bone has no rotation or
                    // scale relative to its root.
                    bool beyondTip = std::fabs(p.x) >= std::fabs(tip.x);
                    triangles.push_back(static_cast<uint32_t>(positions.size()));
                    positions.push_back(beyondTip ? p - tip : p);
                    normals.push_back(facing);
                    // Uses the point before the shift into the tip's space, so the texture runs on
                    // unbroken where the wing changes bones. The root is not counted in minZ and
                    // maxZ, so its v can fall outside 0 to 1.
                    uvs.push_back({p.magnitude() / reach, (p.z - minZ) / span});
                    boneIndices.push_back(rootBone + (beyondTip ? 1 : 0));
                }
            }
        }
    }
    auto mesh = std::make_shared<Engine::Mesh>(name);
    mesh->setVertices(std::move(positions));
    mesh->setNormals(std::move(normals));
    mesh->setUv(std::move(uvs));
    mesh->setTriangles(std::move(triangles));
    mesh->setBoneIndices(std::move(boneIndices));
    return mesh;
}

// ---- Wing textures ----

float Fraction(float x) {
    // Taking the floor keeps the result at 0 or above for negative input too: -0.25 gives 0.75.
    // The feather pattern needs this, as its sine can push the argument below zero near the root.
    return x - std::floor(x);
}

// How much of the pattern colour covers (u, v), 0 to 1.
float PatternCover(const WingTextureArt& art, float u, float v) {
    const float n = static_cast<float>(art.count);
    switch (art.pattern) {
        case WingPattern::Plain:
            return 0;
        case WingPattern::Bands:
            // Covers the last 30 percent of each of the n periods along the span: with n = 4, u =
            // 0.2 gives 0.8 and is covered, while u = 0.1 gives 0.4 and is not.
            return Fraction(u * n) > 0.7f ? 1.0f : 0.0f;
        case WingPattern::Stripes:
            return Fraction(v * n) > 0.65f ? 1.0f : 0.0f;
        case WingPattern::Dots: {
            // Half as many cells along v as along u makes them square on the texture: with n = 4 a
            // cell is 64 / 4 = 16 texels wide and 32 / 2 = 16 high.
            float du = Fraction(u * n) - 0.5f, dv = Fraction(v * n * 0.5f) - 0.5f;
            return du * du + dv * dv < 0.08f ? 1.0f : 0.0f;
        }
        case WingPattern::Checks:
            // Truncation acts as a floor here because u and v are not negative. With n = 4, (0.1,
            // 0.1) falls in cell 0 + 0 and is covered; (0.3, 0.1) falls in 1 + 0 and is not.
            return (static_cast<int>(u * n) + static_cast<int>(v * n * 0.5f)) % 2 == 0 ? 1.0f : 0.0f;
        // The sine shifts the rows by up to a quarter of a period, n waves across v, which bends
        // their straight edges into scallops.
        case WingPattern::Feathers: {
            // Scalloped rows, darker at each row's edge.
            float row = Fraction(u * n + 0.25f * std::sin(v * 6.2831853f * n));
            return row > 0.8f ? 1.0f : 0.0f;
        }
        case WingPattern::Stars: {
            float du = Fraction(u * n) - 0.5f, dv = Fraction(v * n * 0.5f) - 0.5f;
            float r = std::sqrt(du * du + dv * dv), a = std::atan2(dv, du);
            // The cosine peaks five times per turn, so the star's edge swings between 0.22 of a
            // cell at its five points and 0.02 between them.
            return r < 0.12f + 0.1f * std::cos(5.0f * a) ? 1.0f : 0.0f;
        }
    }
    return 0;
}

std::shared_ptr<Engine::Texture2D> WingTexture(const WingTextureArt& art, const std::string& name) {
    auto texture = std::make_shared<Engine::Texture2D>(kWingTextureWidth, kWingTextureHeight);
    texture->setName(name);
    // The outline's farthest point has u = 1. Repeating would let filtering mix the root's colour
    // in there, and clamping also covers a v outside 0 to 1.
    texture->setWrapMode(Engine::TextureWrapMode::Clamp);
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(kWingTextureWidth) * kWingTextureHeight * 4);
    for (int y = 0; y < kWingTextureHeight; ++y)
        for (int x = 0; x < kWingTextureWidth; ++x) {
            // Samples the middle of the texel, so u runs from 0.0078125 to 0.9921875 and the
            // pattern is never tested exactly on the texture's edge.
            float u = (static_cast<float>(x) + 0.5f) / kWingTextureWidth;
            float v = (static_cast<float>(y) + 0.5f) / kWingTextureHeight;
            Color base = Color::Lerp(art.rootColor, art.tipColor, u);
            Color c = Color::Lerp(base, art.patternColor, PatternCover(art, u, v));
            // Clamping comes before the conversion because a value outside 0 to 255 would wrap in
            // a byte. Rounding takes 0.5 to 127.5 and then to 128.
            for (float channel : {c.r, c.g, c.b, c.a})
                rgba.push_back(static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
        }
    texture->SetPixels32(std::move(rgba));
    texture->Apply();
    return texture;
}

// ---- Scene objects ----

Transform* FindInHierarchy(Transform* root, const std::string& name) {
    // Searches depth first and starts with the root itself; when several objects share a name, the
    // first one met wins.
    if (root->gameObject()->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (Transform* found = FindInHierarchy(root->GetChild(i), name)) return found;
    return nullptr;
}

// A missing object is logged rather than thrown, so callers have to handle null: the bone lists
// keep an empty slot, and the fire effect is not built.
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

// The mesh's bone indices point into `bones`, so its order must match the one the mesh was built
// with. An entry may be null when the object for a bone was not found.
Engine::SkinnedMeshRenderer* SkinnedObject(const std::string& name, Transform* parent,
                                           std::shared_ptr<Engine::Mesh> mesh,
                                           std::shared_ptr<Engine::Material> material,
                                           const std::vector<Transform*>& bones) {
    auto* go = GameObject::Create(name, parent);
    auto* renderer = go->AddComponent<Engine::SkinnedMeshRenderer>();
    renderer->setSharedMesh(std::move(mesh));
    renderer->setSharedMaterial(std::move(material));
    renderer->setBones(bones);
    return renderer;
}

// The ragdoll follows the rig through one empty per bone, on the part that carries the bone and
// where the bone stands now, so the model's meshes fit both.
std::vector<Transform*> RagdollBones(const CharacterRig& rig, const std::vector<Transform*>& modelBones,
                                     GameObject* ragdoll) {
    std::vector<Transform*> anchors;
    for (size_t i = 0; i < rig.bones.size(); ++i) {
        // The two rig lists run in parallel, so ragdollParts needs an entry for each bone. Bones
        // that name the same part get an anchor each.
        Transform* part = Required(ragdoll, rig.ragdollParts[i]);
        Transform* bone = modelBones[i];
        if (!part || !bone) {
            // The empty slot keeps later anchors at the index of their bone; skipping it would tie
            // the following vertices to the wrong bones.
            anchors.push_back(nullptr);
            continue;
        }
        auto* anchor = GameObject::Create("Bone_" + rig.bones[i], part);
        // Set in world space after parenting, so the anchor keeps whatever offset separates the
        // part from the bone at this moment. A ragdoll that had already moved would carry the
        // meshes crooked.
        anchor->transform()->SetPositionAndRotation(bone->position(), bone->rotation());
        anchors.push_back(anchor->transform());
    }
    return anchors;
}

// An accessory on its bone, and its copy on the ragdoll; both belong to the character.
void BuildAccessory(const BodyPartArt& part, const std::string& owner,
                    const std::shared_ptr<Engine::Material>& material, const CharacterRig& rig,
                    const std::vector<Transform*>& modelBones, const std::vector<Transform*>& ragdollBones,
                    CharacterStuff& stuff) {
    std::shared_ptr<Engine::Mesh> mesh = PartMesh(part);
    auto place = [&](const std::string& name, const std::string& bone,
                     const std::shared_ptr<Engine::Mesh>& partMesh) {
        size_t i =
            static_cast<size_t>(std::find(rig.bones.begin(), rig.bones.end(), bone) - rig.bones.begin());
        if (i >= rig.bones.size()) return;
        const std::string label = owner + "_" + name;  // NOLINT(performance-inefficient-string-concatenation)
        // The model's copy and the ragdoll's share one mesh and one label. Both go into the same
        // list, so a mirrored accessory adds up to four objects.
        for (Transform* at : {modelBones[i], ragdollBones[i]})
            if (at) stuff._specificObjects.emplace_back(MeshObject(label, at, partMesh, material));
    };
    place(part.name, part.bone, mesh);
    if (part.mirror) place(part.mirror->name, part.mirror->bone, Mirrored(*mesh, part.mirror->name));
}

// Each list holds four bones in the order root, tip, mirror root, mirror tip, matching the indices
// 0 to 3 that WingsMesh writes.
struct WingBones {
    std::vector<Transform*> upper, lower;
};

WingBones WingBonesOf(const WingsArt& wings, const CharacterRig& rig, const std::vector<Transform*>& bones) {
    auto at = [&](const std::string& name) -> Transform* {
        auto it = std::find(rig.bones.begin(), rig.bones.end(), name);
        return it == rig.bones.end() ? nullptr : bones[static_cast<size_t>(it - rig.bones.begin())];
    };
    auto four = [&](const WingArt& w) {
        return std::vector<Transform*>{at(w.rootBone), at(w.tipBone), at(w.mirrorRootBone),
                                       at(w.mirrorTipBone)};
    };
    return {four(wings.upper), four(wings.lower)};
}

// Where the tip bone stands in its root's space; the mesh splits there.
Vector3 TipOffset(const std::vector<Transform*>& wingBones) {
    if (!wingBones[0] || !wingBones[1]) return Vector3::zero();
    // Measured in the root's local space because the wing outline is given in that space as well.
    return wingBones[0]->InverseTransformPoint(wingBones[1]->position());
}

}  // namespace

void ReadValue(const DataNode& node, CharacterLookArt& value, const ReadContext& context) {
    if (!node.IsObject()) node.Fail("must be an object");
    std::vector<std::pair<std::string, Color>> own;
    ReadContext plain = context;
    // The palette's own entries are read with no palette in reach, so they cannot refer to other
    // palette names.
    plain.palette = nullptr;
    ReadValue(node.Field("palette"), own, plain);
    value.colors = context.palette ? *context.palette : std::map<std::string, Color>{};
    // Written over the copy of the file's palette: a name found in both takes the character's
    // colour, and a name found only in the file keeps the file's.
    for (const auto& [name, color] : own) value.colors[name] = color;
    ReadContext dressed = context;
    // The remaining fields are read against the merged colours. The pointer leads into `value`
    // itself, so the merge must be finished before Fields runs.
    dressed.palette = &value.colors;
    FieldReader reader(node, dressed);
    value.Fields(reader);
    reader.RejectUnknownKeys();
}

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
    // Passed down to the ReadValue above for each character, which copies it. The context only
    // points at this local map, so it must not be kept beyond this function.
    context.palette = &palette;
    CharacterArt art;
    ReadFields(file, art, context);

    const char* bone = "a bone of the player's model";
    // Nodes and parts come from the same list in the same order, so nodes[i] is the source of
    // parts[i] and an error names the right element.
    auto checkParts = [&](const DataNode& list, const std::vector<BodyPartArt>& parts) {
        std::vector<DataNode> nodes = list.Elements();
        for (size_t i = 0; i < parts.size(); ++i) {
            CheckName(nodes[i], "bone", parts[i].bone, bones, bone);
            if (const auto& mirror = parts[i].mirror)
                CheckName(nodes[i].Field("mirror"), "bone", mirror->bone, bones, bone);
        }
    };
    checkParts(file.Field("body"), art.body);
    std::vector<DataNode> looks = file.Field("characters").Elements();
    for (size_t i = 0; i < art.characters.size(); ++i) {
        CharacterLookArt& look = art.characters[i];
        checkParts(looks[i].Field("body"), look.body);
        checkParts(looks[i].Field("accessories"), look.accessories);
        // The shared body in this character's colours.
        ReadContext dressed = library.Context(nullptr);
        dressed.palette = &look.colors;
        // The list is read again for each character because colours are resolved while reading.
        // Its bone names need no second check, as the same list passed above.
        ReadValue(file.Field("body"), look.sharedBody, dressed);
    }
    for (const char* kind : {"upper", "lower"}) {
        DataNode wing = file.Field("wings").Field(kind);
        const WingArt& w = std::string(kind) == "upper" ? art.wings.upper : art.wings.lower;
        CheckName(wing, "rootBone", w.rootBone, bones, bone);
        CheckName(wing, "tipBone", w.tipBone, bones, bone);
        CheckName(wing, "mirrorRootBone", w.mirrorRootBone, bones, bone);
        CheckName(wing, "mirrorTipBone", w.mirrorTipBone, bones, bone);
    }
    CheckName(file.Field("effects"), "fireRagdollPart", art.effects.fireRagdollPart, ragdollParts,
              "a part of the player's ragdoll");
    return art;
}

CharacterEffects BuildCharacterArt(const Library& library, const CharacterArt& art, const CharacterRig& rig,
                                   GameObject* player, GameObject* model, GameObject* ragdoll,
                                   CharacterSkin& skin) {
    // Filled in rig order, with null for a bone the model lacks, so that positions agree with the
    // bone indices in the body meshes.
    std::vector<Transform*> modelBones;
    for (const std::string& name : rig.bones) modelBones.push_back(Required(model, name));
    std::vector<Transform*> ragdollBones = RagdollBones(rig, modelBones, ragdoll);

    // Colours are in the vertices, so every body shares one material.
    std::shared_ptr<Engine::Material> body = library.Material("Character");
    // Each pass adds one entry to each of the skin's four tables, so they share an index. The
    // reader has enforced character order, which makes that index the character's enum value.
    for (const CharacterLookArt& look : art.characters) {
        std::string name(Engine::NameOf(look.character));
        skin._characterMeshes.push_back(BodyMesh(look, rig.bones));
        skin._avatars.push_back(std::make_shared<const Engine::Avatar>(Engine::Avatar{name, rig.bones}));
        WingsSkinData wings;
        wings._upperWingsTexture = WingTexture(look.upperWings, name + "UpperWings");
        wings._bottomWingsTexture = WingTexture(look.bottomWings, name + "BottomWings");
        skin._wingsSkinDatas.push_back(wings);
        CharacterStuff stuff;
        for (const BodyPartArt& accessory : look.accessories)
            BuildAccessory(accessory, name, body, rig, modelBones, ragdollBones, stuff);
        skin._charactersStuff.push_back(std::move(stuff));
    }
    // Both bodies start with the first character's mesh, or with none when the list is empty. One
    // mesh fits model and ragdoll because its vertices are in bone space.
    std::shared_ptr<Engine::Mesh> first = skin._characterMeshes.empty() ? nullptr : skin._characterMeshes[0];
    SkinnedObject(kBody, model->transform(), first, body, modelBones);
    SkinnedObject(kBody, ragdoll->transform(), first, body, ragdollBones);

    // Shared by every wing of a kind, so a character swaps the textures of all of them at once.
    skin._upperWingsMaterial = library.Material("UpperWings");
    skin._bottomWingsMaterial = library.Material("BottomWings");
    WingBones modelWings = WingBonesOf(art.wings, rig, modelBones);
    WingBones ragdollWings = WingBonesOf(art.wings, rig, ragdollBones);
    // The tip offset comes from the model alone, yet the mesh also serves the ragdoll: its anchors
    // were placed exactly on the model's bones, so root and tip are equally far apart there.
    auto upper = WingsMesh(art.wings.upper, TipOffset(modelWings.upper), "UpperWings");
    auto lower = WingsMesh(art.wings.lower, TipOffset(modelWings.lower), "BottomWings");
    auto* wingsParent = GameObject::Create(kWingsParent, model->transform());
    SkinnedObject("UpperWings", wingsParent->transform(), upper, skin._upperWingsMaterial, modelWings.upper);
    SkinnedObject("BottomWings", wingsParent->transform(), lower, skin._bottomWingsMaterial,
                  modelWings.lower);
    auto* ragdollWingsObject = GameObject::Create(kRagdollWings, ragdoll->transform());
    SkinnedObject("UpperWings", ragdollWingsObject->transform(), upper, skin._upperWingsMaterial,
                  ragdollWings.upper);
    SkinnedObject("BottomWings", ragdollWingsObject->transform(), lower, skin._bottomWingsMaterial,
                  ragdollWings.lower);

    CharacterEffects effects;
    // Streaks bank with the model; the bubbles only need to follow the flight.
    for (const ParticleEffect& effect : art.effects.speedUp)
        effects.speedUp.push_back(effect.Build(model->transform()));
    // Magnet and shield are built under the model's parent, so the model must already be inside
    // its container.
    Transform* container = model->transform()->parent();
    effects.magnet = art.effects.magnet.Build(container);
    effects.shield = art.effects.shield.Build(container)->gameObject();
    // On the player itself: a death hides the model, which would clear a burst inside it.
    effects.death = art.effects.death.Build(player->transform());
    // The fire burns on the ragdoll, which is what shows after such a death.
    if (Transform* part = Required(ragdoll, art.effects.fireRagdollPart))
        effects.fire = art.effects.fire.Build(part);
    // Beside the wings rather than inside them: they are hidden when the burst starts.
    effects.wingsAppearing = art.effects.wingsAppearing.Build(model->transform());
    // The menu shows the character without wings.
    wingsParent->SetActive(false);
    // `fire` is still null here if the ragdoll had no part of that name.
    return effects;
}

}  // namespace Vantora::Content
