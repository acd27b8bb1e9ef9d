/*
 * Reads how a character looks from a data file and dresses the player's model and its ragdoll with
 * it: body parts, wings and particle effects. LoadCharacterArtData uses ArtReader to resolve
 * palette names, check ranges and compare bone and ragdoll names with the lists it is given;
 * BuildCharacterArt then turns the result into meshes and objects. Visuals are built under the
 * model's bones first and copied to the ragdoll at the same place in the world, so the two must
 * stand in matching poses during the build. A target object that is missing is logged and skipped.
 */
#include "app/CharacterArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Vantora::App {

using Engine::Color;
using Engine::GameObject;
using Engine::ParticleSystem;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

enum class ShapeKind { Box, Icosphere, Cylinder };

// Faces whose centre lies beyond a plane in the shape's own space take another colour (a hairline).
struct PaintArt {
    Vector3 normal;
    float offset = 0;
    Color color;
};

// One primitive of a body part, placed in its bone's space.
struct ShapeArt {
    // Decides which of the fields below count: `size` for a box, `radius` and `subdivisions` for
    // an icosphere, the two radii, `height` and `sides` for a cylinder. The others keep their
    // defaults and are ignored.
    ShapeKind kind = ShapeKind::Box;
    Vector3 size = Vector3::one();
    float radius = 0.5f;
    int subdivisions = 1;
    float bottomRadius = 0.5f, topRadius = 0.5f, height = 1;
    int sides = 6;
    Vector3 position, eulerAngles, scale = Vector3::one();
    Color color;
    std::optional<PaintArt> paint;
};

// The same part on the other side: its mesh is this one mirrored across the body's middle.
struct MirrorArt {
    std::string name, bone, ragdollPart;
};

// `bone` names an object in the model and `ragdollPart` one in the ragdoll; the part appears on
// both. After loading, `shapes` holds at least one entry.
struct BodyPartArt {
    std::string name, bone, ragdollPart;
    std::vector<ShapeArt> shapes;
    std::optional<MirrorArt> mirror;
};

// A left wing lying in its parent's xz plane; the right one is its mirror image.
struct WingArt {
    Vector3 position, eulerAngles;
    std::vector<Vector2> outline;  // x out along the span, y along the body; fanned from (0, 0)
    Color rootColor, tipColor;
};

struct ParticleArt {
    std::string name;
    Vector3 position, eulerAngles;
    ParticleSystem::MainModule main;
    ParticleSystem::EmissionModule emission;
    ParticleSystem::ShapeModule shape;
    ParticleSystem::ColorOverLifetimeModule colorOverLifetime;
    ParticleSystem::SizeOverLifetimeModule sizeOverLifetime;
    // One system per colour: the first on this object, the others as children with the same settings.
    std::vector<Color> colors;
    std::vector<ParticleArt> children;
};

struct CharacterArtData {
    std::vector<BodyPartArt> body;
    std::string wingsBone, wingsRagdollPart;
    WingArt upperWing, lowerWing;
    std::vector<ParticleArt> speedUp;
    ParticleArt magnet, shield, death, fire;
    std::string fireRagdollPart;
};

namespace {

// Names later code looks the wings up by.
const char* const kWingsParent = "WingsParent";

// ---- Loading ----

class ArtReader {
public:
    // Keeps references to both name lists, so they must outlive the reader. The palette is read
    // here, before any method can look up a colour in it.
    ArtReader(const DataNode& file, const std::vector<std::string>& bones,
              const std::vector<std::string>& parts)
        : _bones(bones), _parts(parts) {
        DataNode palette = file.Object("palette");
        for (const std::string& name : palette.Keys()) _palette[name] = palette.Color(name);
    }

    // A palette name, or a colour written out as "#RRGGBB(AA)".
    Color ColorOf(const DataNode& node, const std::string& key) const {
        std::string name = node.String(key);
        if (!name.empty() && name[0] == '#') return node.Color(key);
        auto it = _palette.find(name);
        if (it == _palette.end()) node.Fail(key, "names \"" + name + "\", which is not in \"palette\"");
        return it->second;
    }

    // Checked while loading, so a misspelt bone stops the load instead of leaving a part bare when
    // the character is built.
    std::string Bone(const DataNode& node, const std::string& key) const {
        return OneOf(node, key, _bones, "a bone of the player's model");
    }
    std::string RagdollPart(const DataNode& node, const std::string& key) const {
        return OneOf(node, key, _parts, "a part of the player's ragdoll");
    }

    BodyPartArt BodyPart(const DataNode& node) const {
        BodyPartArt p;
        p.name = node.String("name");
        if (p.name.empty()) node.Fail("name", "must not be empty");
        p.bone = Bone(node, "bone");
        p.ragdollPart = RagdollPart(node, "ragdollPart");
        for (const DataNode& s : node.Array("shapes")) p.shapes.push_back(Shape(s));
        if (p.shapes.empty()) node.Fail("shapes", "must list at least one shape");
        if (node.Has("mirror")) {
            DataNode m = node.Object("mirror");
            // A mirror brings only names; its shape comes from this part's own list, so the two
            // sides cannot drift apart.
            p.mirror = MirrorArt{m.String("name"), Bone(m, "bone"), RagdollPart(m, "ragdollPart")};
        }
        return p;
    }

    WingArt Wing(const DataNode& node) const {
        WingArt w;
        w.position = node.Vec3("position");
        w.eulerAngles = node.Vec3("eulerAngles");
        // A flat list of x, z pairs: [0, 1, -2, 1, -2, -1] becomes the points (0, 1), (-2, 1) and
        // (-2, -1). The root at (0, 0) is not listed, as WingMesh adds it.
        std::vector<float> xz = node.Floats("outlineXZ");
        if (xz.size() < 6 || xz.size() % 2 != 0)
            node.Fail("outlineXZ", "must hold x, z pairs of at least three points");
        for (size_t i = 0; i < xz.size(); i += 2) {
            // WingMesh gets the right wing by multiplying x by -1, so a positive x here would put
            // part of each wing on the other side.
            if (xz[i] > 0) node.Fail("outlineXZ", "describes the left wing: every x must be 0 or less");
            w.outline.push_back({xz[i], xz[i + 1]});
        }
        w.rootColor = ColorOf(node, "rootColor");
        w.tipColor = ColorOf(node, "tipColor");
        return w;
    }

    // Reads one effect and, through its children, whole nested effects. Bursts, both over-lifetime
    // modules, the placement and the children are optional; everything else must be in the data.
    ParticleArt Particles(const DataNode& node) const {
        ParticleArt p;
        p.name = node.String("name");
        if (node.Has("position")) p.position = node.Vec3("position");
        if (node.Has("eulerAngles")) p.eulerAngles = node.Vec3("eulerAngles");

        ParticleSystem::MainModule& main = p.main;
        main.duration = node.Float("duration", 0.01f, 600);
        main.loop = node.Bool("loop");
        main.simulationSpace = node.Bool("worldSpace") ? Engine::ParticleSystemSimulationSpace::World
                                                       : Engine::ParticleSystemSimulationSpace::Local;
        main.maxParticles = node.Int("maxParticles", 1, 10000);
        main.startLifetime = Range(node, "lifetime", 0.01f, 60);
        main.startSpeed = Range(node, "speed", -1000, 1000);
        main.startSize = Range(node, "size", 0.001f, 100);
        main.gravityModifier = node.Float("gravity", -100, 100);
        // The game starts every one of these effects itself.
        main.playOnAwake = false;

        p.emission.rateOverTime = node.Float("rate", 0, 10000);
        if (node.Has("bursts"))
            for (const DataNode& b : node.Array("bursts"))
                p.emission.bursts.push_back({b.Float("time", 0, 600), b.Int("count", 1, 10000)});

        DataNode shape = node.Object("shape");
        std::string type = shape.String("type");
        if (type == "cone") {
            p.shape.shapeType = Engine::ParticleSystemShapeType::Cone;
            p.shape.angle = shape.Float("angle", 0, 90);
            p.shape.radius = shape.Float("radius", 0, 100);
        } else if (type == "sphere") {
            p.shape.shapeType = Engine::ParticleSystemShapeType::Sphere;
            p.shape.radius = shape.Float("radius", 0, 100);
        } else if (type == "point") {
            p.shape.enabled = false;
        } else {
            shape.Fail("type", "must be \"cone\", \"sphere\" or \"point\"");
        }

        if (node.Has("colorOverLifetime")) {
            DataNode g = node.Object("colorOverLifetime");
            std::vector<Engine::GradientColorKey> colors;
            std::vector<Engine::GradientAlphaKey> alphas;
            for (const DataNode& k : g.Array("colorKeys"))
                colors.push_back({ColorOf(k, "color"), k.Float("time", 0, 1)});
            for (const DataNode& k : g.Array("alphaKeys"))
                alphas.push_back({k.Float("alpha", 0, 1), k.Float("time", 0, 1)});
            p.colorOverLifetime.enabled = true;
            p.colorOverLifetime.color = Engine::Gradient(std::move(colors), std::move(alphas));
        }
        if (node.Has("sizeOverLifetime")) {
            // [1, 0] lets each particle shrink to nothing over its life, [1, 2] lets it grow to
            // twice its start size.
            std::vector<float> scale = node.Floats("sizeOverLifetime");
            if (scale.size() != 2) node.Fail("sizeOverLifetime", "must be [start scale, end scale]");
            p.sizeOverLifetime = {true, scale[0], scale[1]};
        }

        for (const DataNode& c : node.Array("colors")) p.colors.push_back(ColorOf(c, "color"));
        // Each colour becomes one system in BuildParticles. With none it would return null, and
        // BuildCharacterArt dereferences that result for the shield.
        if (p.colors.empty()) node.Fail("colors", "must list at least one colour");
        if (node.Has("children"))
            for (const DataNode& child : node.Array("children")) p.children.push_back(Particles(child));
        return p;
    }

private:
    std::string OneOf(const DataNode& node, const std::string& key, const std::vector<std::string>& names,
                      const char* what) const {
        std::string name = node.String(key);
        if (std::find(names.begin(), names.end(), name) == names.end())
            node.Fail(key, "names \"" + name + "\", which is not " + what);
        return name;
    }

    // Equal ends are allowed and give a fixed value. As the least is not above the most, testing
    // one end against each limit covers both: [2, 5] lies in [0.01, 60] because 2 >= 0.01 and 5 <=
    // 60.
    static Engine::ParticleRange Range(const DataNode& node, const std::string& key, float lo, float hi) {
        std::vector<float> r = node.Floats(key);
        if (r.size() != 2 || r[0] > r[1]) node.Fail(key, "must be [least, most]");
        if (r[0] < lo || r[1] > hi)
            node.Fail(key, "must lie in [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
        return {r[0], r[1]};
    }

    ShapeArt Shape(const DataNode& node) const {
        ShapeArt s;
        std::string mesh = node.String("mesh");
        if (mesh == "box") {
            s.kind = ShapeKind::Box;
            s.size = node.Vec3("size");
            if (s.size.x <= 0 || s.size.y <= 0 || s.size.z <= 0)
                node.Fail("size", "must be positive on every axis");
        } else if (mesh == "icosphere") {
            s.kind = ShapeKind::Icosphere;
            s.radius = node.Float("radius", 0.001f, 100);
            s.subdivisions = node.Int("subdivisions", 0, 2);
        } else if (mesh == "cylinder") {
            s.kind = ShapeKind::Cylinder;
            s.bottomRadius = node.Float("bottomRadius", 0, 100);
            s.topRadius = node.Float("topRadius", 0, 100);
            // One radius may be 0, which makes a cone; with both at 0 nothing would be left to
            // draw.
            if (s.bottomRadius <= 0 && s.topRadius <= 0)
                node.Fail("topRadius", "one of the radii must be positive");
            s.height = node.Float("height", 0.001f, 100);
            s.sides = node.Int("sides", 3, 32);
        } else {
            node.Fail("mesh", "must be \"box\", \"icosphere\" or \"cylinder\"");
        }
        s.position = node.Vec3("position");
        if (node.Has("eulerAngles")) s.eulerAngles = node.Vec3("eulerAngles");
        if (node.Has("scale")) s.scale = node.Vec3("scale");
        s.color = ColorOf(node, "color");
        if (node.Has("paint")) {
            DataNode paint = node.Object("paint");
            // Normalised before the test for zero, and the offset is taken as written: a normal of
            // (0, 2, 0) becomes (0, 1, 0), and an offset of 0.2 still means 0.2 along it.
            PaintArt p{paint.Vec3("normal").normalized(), paint.Float("offset", -100, 100),
                       ColorOf(paint, "color")};
            if (p.normal.sqrMagnitude() == 0) paint.Fail("normal", "must not be zero");
            s.paint = p;
        }
        return s;
    }

    const std::vector<std::string>& _bones;
    const std::vector<std::string>& _parts;
    std::map<std::string, Color> _palette;
};

// ---- Meshes ----

std::shared_ptr<Engine::Mesh> Primitive(const ShapeArt& s) {
    switch (s.kind) {
        case ShapeKind::Box:
            return Engine::MeshBuilder::Box(s.size);
        case ShapeKind::Icosphere:
            return Engine::MeshBuilder::Icosphere(s.radius, s.subdivisions);
        case ShapeKind::Cylinder:
            return Engine::MeshBuilder::Cylinder(s.bottomRadius, s.topRadius, s.height, s.sides);
    }
    // Not reached for the three kinds above. PartMesh uses the result directly, so a new kind
    // needs its own case.
    return nullptr;
}

// Colours whole faces, so the edge between the two colours follows the facets.
std::shared_ptr<Engine::Mesh> Painted(const Engine::Mesh& mesh, const ShapeArt& s) {
    // Faces that share a corner would also share its colour and blend across the edge; flat
    // shading gives each face its own corners, and so a sharp border.
    std::shared_ptr<Engine::Mesh> faces = Engine::MeshBuilder::FlatShaded(mesh);
    const std::vector<Vector3>& v = faces->vertices();
    const std::vector<uint32_t>& t = faces->triangles();
    std::vector<Color> colors(v.size(), s.color);
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        // For normal (0, 1, 0) and offset 0.2, corners at heights 0.1, 0.3 and 0.5 have their
        // centre at 0.3 and the face is painted, although one corner is below the plane. A centre
        // exactly on the plane keeps the base colour.
        Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
        if (Vector3::Dot(centre, s.paint->normal) > s.paint->offset)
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
        // A painted shape already has its colours per vertex, so it is appended with white to
        // leave them as they are.
        Engine::MeshBuilder::Append(*mesh, *shape, place, s.paint ? Color::white() : s.color);
    }
    return mesh;
}

// The flip is baked into a new mesh: a corner at x = 0.3 moves to x = -0.3. BuildBodyPart hangs
// the result under the other bone without further turning, so both bones need their axes laid out
// alike for the sides to match.
std::shared_ptr<Engine::Mesh> Mirrored(const Engine::Mesh& mesh, const std::string& name) {
    auto mirrored = std::make_shared<Engine::Mesh>(name);
    Engine::MeshBuilder::Append(*mirrored, mesh, Engine::Matrix4x4::Scale({-1, 1, 1}));
    return mirrored;
}

// A flat fan from the wing's root, with faces on both sides as the back faces are culled. The
// colour runs from the root to the tip by the distance from the root.
std::shared_ptr<Engine::Mesh> WingMesh(const WingArt& wing, float side, const std::string& name) {
    // The distance from the root to the farthest point of the outline, the length at which the
    // colour reaches the tip colour: (-3, 4) counts as 5.
    float reach = 0;
    for (Vector2 p : wing.outline) reach = std::max(reach, std::sqrt(p.x * p.x + p.y * p.y));
    auto pointAt = [&](size_t i) {
        Vector2 p = wing.outline[i];
        return Vector3{p.x * side, 0, p.y};
    };
    auto colorAt = [&](Vector3 p) {
        return Color::Lerp(wing.rootColor, wing.tipColor, p.magnitude() / reach);
    };

    std::vector<Vector3> positions, normals;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    for (Vector3 facing : {Vector3::up(), Vector3::down()}) {
        // n points give n - 1 triangles for each facing, as the fan is not closed from the last
        // point to the first. Three points make 2 triangles a side, 12 vertices in all.
        for (size_t i = 0; i + 1 < wing.outline.size(); ++i) {
            // Mirroring reverses the turning direction of a triangle, and so does looking from
            // below. The test against `facing` puts either right, so the outline may run in any
            // direction.
            Vector3 a = Vector3::zero(), b = pointAt(i), c = pointAt(i + 1);
            // Clockwise seen from the side the face looks to.
            if (Vector3::Dot(Vector3::Cross(b - a, c - a), facing) < 0) std::swap(b, c);
            for (Vector3 p : {a, b, c}) {
                // Taken before the push, so the size is the index of the vertex about to be added.
                // Vertices are not shared, as the two faces need opposite normals.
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
    // Depth first, with the root itself tested first; if a name occurs twice, the first one met
    // wins.
    if (root->gameObject()->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (Transform* found = FindInHierarchy(root->GetChild(i), name)) return found;
    return nullptr;
}

// Null is a normal result after the message: callers test it and leave out what would have hung
// there.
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
    // Set after parenting and in world terms, so the copy lands where the source is whatever the
    // ragdoll part's own pose. The model and the ragdoll must already line up at this moment.
    copy->transform()->SetPositionAndRotation(from->position(), from->rotation());
    copy->transform()->setLocalScale(from->localScale());
    // The mesh and material are shared with the source, so a change to the material shows on the
    // ragdoll too.
    if (auto* r = source->GetComponent<Engine::MeshRenderer>())
        copy->AddComponent<Engine::MeshRenderer>(r->sharedMesh(), r->sharedMaterial());
    // Children come after their parent has its final pose, since moving the parent later would
    // carry them along.
    for (int i = 0; i < from->childCount(); ++i) CopyOnto(from->GetChild(i)->gameObject(), copy->transform());
}

void BuildBodyPart(const BodyPartArt& part, const std::shared_ptr<Engine::Material>& material,
                   GameObject* model, GameObject* ragdoll) {
    std::shared_ptr<Engine::Mesh> mesh = PartMesh(part);
    auto place = [&](const std::string& name, const std::string& bone, const std::string& ragdollPart,
                     std::shared_ptr<Engine::Mesh> partMesh) {
        // Without the bone neither the model nor the ragdoll gets the part; without the ragdoll
        // part only the copy is missing.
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

// Makes four wings under one parent on the bone, then copies the finished tree to the ragdoll.
// Each wing is a pivot holding the placement, with the mesh as its child.
void BuildWings(const CharacterArtData& data, GameObject* model, GameObject* ragdoll) {
    Transform* bone = Required(model, data.wingsBone);
    if (!bone) return;
    auto* parent = GameObject::Create(kWingsParent, bone);
    // Shared by every wing of a kind, so a look can recolour or texture them all at once.
    auto upper = std::make_shared<Engine::Material>();
    upper->setName("UpperWings");
    auto bottom = std::make_shared<Engine::Material>();
    bottom->setName("BottomWings");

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
            // Mirroring across x keeps turns about x and reverses those about y and z: (10, 20,
            // 30) on the left becomes (10, -20, -30) on the right.
            pivot->transform()->setLocalEulerAngles(
                {art.eulerAngles.x, art.eulerAngles.y * side.sign, art.eulerAngles.z * side.sign});
            // The fan starts at the mesh's origin, so turning the pivot swings the wing about its
            // root.
            MeshObject(wingName + "_Mesh", pivot->transform(), WingMesh(art, side.sign, wingName), material);
        };
        wing("Wing_Upper", data.upperWing, upper);
        wing("Wing_Lower", data.lowerWing, bottom);
    }
    // Must follow the loop, as only what hangs under `parent` by now is copied. The copies share
    // both wing materials.
    if (Transform* body = Required(ragdoll, data.wingsRagdollPart)) CopyOnto(parent, body);
}

// Builds the effect and everything nested in it, and returns the system on the effect's own
// object. Three colours in an effect named A give the objects A, A_1 and A_2, the last two under
// the first.
ParticleSystem* BuildParticles(const ParticleArt& art, Transform* parent) {
    auto* go = GameObject::Create(art.name, parent);
    go->transform()->setLocalPosition(art.position);
    go->transform()->setLocalEulerAngles(art.eulerAngles);
    ParticleSystem* first = nullptr;
    for (size_t i = 0; i < art.colors.size(); ++i) {
        GameObject* holder =
            i == 0 ? go : GameObject::Create(art.name + "_" + std::to_string(i), go->transform());
        auto* ps = holder->AddComponent<ParticleSystem>();
        // The whole module is copied first and the colour set after, or the copy would overwrite
        // it.
        ps->main() = art.main;
        ps->main().startColor = art.colors[i];
        ps->emission() = art.emission;
        ps->shape() = art.shape;
        ps->colorOverLifetime() = art.colorOverLifetime;
        ps->sizeOverLifetime() = art.sizeOverLifetime;
        if (!first) first = ps;
    }
    for (const ParticleArt& child : art.children) BuildParticles(child, go->transform());
    return first;
}

}  // namespace

// Fails on the first bad value, so a returned result is complete. `bones` and `ragdollParts` are
// the names allowed in the file, and are needed only during the call.
std::shared_ptr<const CharacterArtData> LoadCharacterArtData(const DataNode& file,
                                                             const std::vector<std::string>& bones,
                                                             const std::vector<std::string>& ragdollParts) {
    ArtReader read(file, bones, ragdollParts);
    auto d = std::make_shared<CharacterArtData>();
    for (const DataNode& part : file.Array("body")) d->body.push_back(read.BodyPart(part));

    DataNode wings = file.Object("wings");
    d->wingsBone = read.Bone(wings, "bone");
    d->wingsRagdollPart = read.RagdollPart(wings, "ragdollPart");
    d->upperWing = read.Wing(wings.Object("upper"));
    d->lowerWing = read.Wing(wings.Object("lower"));

    DataNode effects = file.Object("effects");
    for (const DataNode& node : effects.Array("speedUp")) d->speedUp.push_back(read.Particles(node));
    if (d->speedUp.empty()) effects.Fail("speedUp", "must list at least one particle system");
    d->magnet = read.Particles(effects.Object("magnet"));
    d->shield = read.Particles(effects.Object("shield"));
    d->death = read.Particles(effects.Object("death"));
    d->fire = read.Particles(effects.Object("fire"));
    d->fireRagdollPart = read.RagdollPart(effects.Object("fire"), "ragdollPart");
    return d;
}

// Dresses the model and the ragdoll and returns the effects for the caller to start. All three
// objects must exist.
CharacterEffects BuildCharacterArt(const CharacterArtData& data, GameObject* player, GameObject* model,
                                   GameObject* ragdoll) {
    // Colours are in the vertices, so the whole body shares one material.
    auto body = std::make_shared<Engine::Material>();
    body->setName("Character");
    for (const BodyPartArt& part : data.body) BuildBodyPart(part, body, model, ragdoll);
    BuildWings(data, model, ragdoll);

    CharacterEffects effects;
    // Streaks bank with the model; the bubbles only need to follow the flight.
    for (const ParticleArt& art : data.speedUp)
        effects.speedUp.push_back(BuildParticles(art, model->transform()));
    Transform* container = model->transform()->parent();
    effects.magnet = BuildParticles(data.magnet, container);
    // BuildParticles cannot return null here, since loading refuses an effect without colours.
    effects.shield = BuildParticles(data.shield, container)->gameObject();
    // On the player itself: a death hides the model, which would clear a burst inside it.
    effects.death = BuildParticles(data.death, player->transform());
    // The fire burns on the ragdoll, which is what shows after such a death.
    if (Transform* part = Required(ragdoll, data.fireRagdollPart))
        effects.fire = BuildParticles(data.fire, part);
    return effects;
}

}  // namespace Vantora::App
