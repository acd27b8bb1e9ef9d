#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/Records.h"
#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector3.h"
#include "game/player/Character.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

namespace Vantora {
class CharacterSkin;
}

namespace Vantora::Content {

class Library;

enum class ShapeKind { Box, Icosphere, Cylinder };
inline constexpr Engine::EnumName<ShapeKind> kShapeKindNames[] = {
    {"box", ShapeKind::Box}, {"icosphere", ShapeKind::Icosphere}, {"cylinder", ShapeKind::Cylinder}};
inline std::span<const Engine::EnumName<ShapeKind>> EnumNames(ShapeKind) {
    return kShapeKindNames;
}

// Faces whose centre lies beyond a plane in the shape's own space take another colour (a hairline).
struct PaintArt {
    Engine::Vector3 normal;
    float offset = 0;
    Engine::Color color;

    template <typename V>
    void Fields(V& v) {
        v("normal", normal, -1, 1);
        v.Check(normal.sqrMagnitude() > 0, "normal", "must not be zero");
        v("offset", offset, -100, 100);
        v("color", color);
    }
};

// One primitive of a body part, placed in its bone's space.
struct ShapeArt {
    ShapeKind mesh{};
    Engine::Vector3 size{};
    float radius = 0;
    int32_t subdivisions = 0;
    float bottomRadius = 0, topRadius = 0, height = 0;
    int32_t sides = 0;
    Engine::Vector3 position, eulerAngles, scale = Engine::Vector3::one();
    Engine::Color color;
    std::optional<PaintArt> paint;

    template <typename V>
    void Fields(V& v) {
        v("mesh", mesh);
        switch (mesh) {
            case ShapeKind::Box:
                v("size", size, 0.0001, 100);
                break;
            case ShapeKind::Icosphere:
                v("radius", radius, 0.001, 100);
                v("subdivisions", subdivisions, 0, 2);
                break;
            case ShapeKind::Cylinder:
                v("bottomRadius", bottomRadius, 0, 100);
                v("topRadius", topRadius, 0, 100);
                v.Check(bottomRadius > 0 || topRadius > 0, "topRadius", "one of the radii must be positive");
                v("height", height, 0.001, 100);
                v("sides", sides, 3, 32);
                break;
        }
        v("position", position, -100, 100);
        v.Optional("eulerAngles", eulerAngles, -3600, 3600);
        v.Optional("scale", scale, -100, 100);
        v("color", color);
        v.Optional("paint", paint);
    }
};

// The same part on the other side: its mesh is the part's mirrored across the body's middle.
struct MirrorArt {
    std::string name, bone;

    template <typename V>
    void Fields(V& v) {
        v("name", name);
        v("bone", bone);
    }
};

// Shapes in a bone's space: a piece of the body mesh, or an accessory of its own.
struct BodyPartArt {
    std::string name, bone;
    std::vector<ShapeArt> shapes;
    std::optional<MirrorArt> mirror;

    template <typename V>
    void Fields(V& v) {
        v("name", name);
        v.Check(!name.empty(), "name", "must not be empty");
        v("bone", bone);
        v("shapes", shapes);
        v.Check(!shapes.empty(), "shapes", "must list at least one shape");
        v.Optional("mirror", mirror);
    }
};

// A left wing lying in its root bone's xz plane; the right one is its mirror image on the mirror
// bones. The outline is x, z pairs (x out along the span, z along the body), fanned from (0, 0);
// what lies beyond the tip bone follows the tip bone.
struct WingArt {
    std::string rootBone, tipBone, mirrorRootBone, mirrorTipBone;
    std::vector<float> outlineXZ;

    template <typename V>
    void Fields(V& v) {
        v("rootBone", rootBone);
        v("tipBone", tipBone);
        v("mirrorRootBone", mirrorRootBone);
        v("mirrorTipBone", mirrorTipBone);
        v("outlineXZ", outlineXZ, -100, 100);
        v.Check(outlineXZ.size() >= 6 && outlineXZ.size() % 2 == 0, "outlineXZ",
                "must hold x, z pairs of at least three points");
        v.Check(LeftOnly(), "outlineXZ", "describes the left wing: every x must be 0 or less");
    }
    bool LeftOnly() const {
        for (size_t i = 0; i < outlineXZ.size(); i += 2)
            if (outlineXZ[i] > 0) return false;
        return true;
    }
};

struct WingsArt {
    WingArt upper, lower;

    template <typename V>
    void Fields(V& v) {
        v("upper", upper);
        v("lower", lower);
    }
};

// How a wing texture is drawn over its root-to-tip gradient: u runs from the root out to the
// tip, v along the body.
enum class WingPattern { Plain, Bands, Stripes, Dots, Checks, Feathers, Stars };
inline constexpr Engine::EnumName<WingPattern> kWingPatternNames[] = {
    {"plain", WingPattern::Plain}, {"bands", WingPattern::Bands},   {"stripes", WingPattern::Stripes},
    {"dots", WingPattern::Dots},   {"checks", WingPattern::Checks}, {"feathers", WingPattern::Feathers},
    {"stars", WingPattern::Stars}};
inline std::span<const Engine::EnumName<WingPattern>> EnumNames(WingPattern) {
    return kWingPatternNames;
}

struct WingTextureArt {
    Engine::Color rootColor, tipColor, patternColor;
    WingPattern pattern{};
    int32_t count = 0;

    template <typename V>
    void Fields(V& v) {
        v("rootColor", rootColor);
        v("tipColor", tipColor);
        v("patternColor", patternColor);
        v("pattern", pattern);
        v("count", count, 1, 16);
    }
};

// One character: its colours (over the file's palette, for the shared body too), the pieces its
// body adds, its accessories and its wing textures.
struct CharacterLookArt {
    Character character{};
    std::vector<std::pair<std::string, Engine::Color>> palette;
    std::vector<BodyPartArt> body;
    std::vector<BodyPartArt> accessories;
    WingTextureArt upperWings, bottomWings;
    // The file's palette with this character's over it, and the file's shared body in those
    // colours; filled by the reader.
    std::map<std::string, Engine::Color> colors;
    std::vector<BodyPartArt> sharedBody;

    template <typename V>
    void Fields(V& v) {
        v("character", character);
        v("palette", palette);
        v("body", body);
        v("accessories", accessories);
        v("upperWings", upperWings);
        v("bottomWings", bottomWings);
    }
};

// Colours of a character resolve against its own palette first, then the file's.
void ReadValue(const DataNode& node, CharacterLookArt& value, const ReadContext& context);

struct CharacterEffectsArt {
    std::vector<ParticleEffect> speedUp;
    ParticleEffect magnet, shield, death, fire, shieldHit, wingsAppearing;
    std::string fireRagdollPart;

    template <typename V>
    void Fields(V& v) {
        v("speedUp", speedUp);
        v.Check(!speedUp.empty(), "speedUp", "must list at least one particle system");
        v("magnet", magnet);
        v("shield", shield);
        v("death", death);
        v("fire", fire);
        v("fireRagdollPart", fireRagdollPart);
        v("shieldHit", shieldHit);
        v("wingsAppearing", wingsAppearing);
    }
};

// character_art.json: the body every character shares, the wings, the ten characters' looks and
// the effects. Colours may name the palette.
struct CharacterArt {
    std::vector<std::pair<std::string, Engine::Color>> palette;
    std::vector<BodyPartArt> body;
    WingsArt wings;
    std::vector<CharacterLookArt> characters;
    CharacterEffectsArt effects;

    template <typename V>
    void Fields(V& v) {
        v("palette", palette);
        v("body", body);
        v("wings", wings);
        v("characters", characters);
        v.Check(InCharacterOrder(), "characters", "must list the ten characters once each, in their order");
        v("effects", effects);
    }
    bool InCharacterOrder() const {
        if (characters.size() != static_cast<size_t>(kCharacterCount)) return false;
        for (size_t i = 0; i < characters.size(); ++i)
            if (static_cast<size_t>(characters[i].character) != i) return false;
        return true;
    }
};

// Reads `fileName` of the library; throws DataError naming the file and field at the first value
// that is missing or malformed, including a bone or ragdoll part that the prefab does not have.
CharacterArt ReadCharacterArt(const Library& library, const std::string& fileName,
                              const std::vector<std::string>& bones,
                              const std::vector<std::string>& ragdollParts);

// Where the character hangs: the model's bones in rig order, and for each the ragdoll part that
// carries it.
struct CharacterRig {
    std::vector<std::string> bones;
    std::vector<std::string> ragdollParts;
};

// The effects the player's components start and stop; none plays by itself.
struct CharacterEffects {
    std::vector<Engine::ParticleSystem*> speedUp;
    Engine::ParticleSystem* magnet = nullptr;
    Engine::GameObject* shield = nullptr;  // carries the shield's particle system
    Engine::ParticleSystem* death = nullptr;
    Engine::ParticleSystem* fire = nullptr;
    Engine::ParticleSystem* wingsAppearing = nullptr;
};

// Skins the model and the ragdoll: one body mesh per character on the rig ("Body" under each,
// drawn by a skinned renderer), the wings ("WingsParent" with "UpperWings" and "BottomWings" under
// the model, "Wings" under the ragdoll), the accessories, the wing textures, and the effects. The
// skin gets every character's tables. The model (inside the player's container) and the ragdoll
// must still be in their rest pose.
CharacterEffects BuildCharacterArt(const Library& library, const CharacterArt& art, const CharacterRig& rig,
                                   Engine::GameObject* player, Engine::GameObject* model,
                                   Engine::GameObject* ragdoll, CharacterSkin& skin);

}  // namespace Vantora::Content
