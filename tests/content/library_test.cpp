/*
 * Starts the game on its scene data, once as shipped and then on scratch directories that each
 * carry one fault, and checks the text StartError returns: empty when the start succeeds,
 * otherwise the message that stopped it. The tests with faults share one path: make a ScratchData,
 * damage one file in it, start on its directory and search the message for the expected words. The
 * last test builds the main scene instead and follows the references between its components, so
 * that a wrong name in the data shows up as a wrong pointer.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

#include "ContentTest.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/pools/Pool.h"
#include "game/course/CavesGenerator.h"
#include "game/course/CurvedPath.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/CameraMovement.h"

using namespace Vantora;
using VantoraTest::ScratchData;
using VantoraTest::StartError;

namespace {

// The baseline for the tests below: because the untouched data gives an empty error, a message
// after an edit can be put down to that edit alone.
TEST(LibraryTest, ShippedDataStarts) {
    EXPECT_EQ(StartError(VantoraTest::kDataDir), "");
}

// Every file of the scene data, broken one way each: the start stops with one line naming the
// file and the field.
TEST(LibraryTest, ErrorsNameTheFileAndTheField) {
    using Json = nlohmann::ordered_json;
    // The expected text is searched for anywhere in the message, so an entry may quote only a part
    // of it. Just the entries that spell out the file name, such as "level_path.json: field ...",
    // also check that the message names the file.
    struct Case {
        const char* file;
        std::function<void(Json&)> change;
        const char* expected;
    };
    // The edits cover different kinds of fault: a wrong type, a missing or unknown key, a value
    // out of range, two values that contradict each other, and names that lead to no object,
    // material, prefab or scene. A new rule for the data needs a case here whose edit breaks that
    // rule and no earlier one, since the start reports a single line.
    const Case cases[] = {
        {"level_path.json", [](Json& j) { j["curvedPath"]["_maxLevel"] = "thirty"; },
         "level_path.json: field 'curvedPath._maxLevel' must be a number"},
        {"level_path.json", [](Json& j) { j["curvedPath"]["_splineSettings"].erase("_minSineRate"); },
         "field 'curvedPath._splineSettings._minSineRate' is missing"},
        {"level_path.json", [](Json& j) { j["curvedPath"]["_minLevelLength"] = 20000; },
         "must not exceed _maxLevelLength"},
        {"level_path.json", [](Json& j) { j["curvedPath"]["_coinDistance"] = 5; },
         "field 'curvedPath._coinDistance' is not a field here"},
        {"scene.json", [](Json& j) { j["fog"]["endDistance"] = 1; }, "scene.json: field 'fog.endDistance'"},
        {"player.json", [](Json& j) { j["playerMovement"]["_coinsDistance"] = 0; },
         "player.json: field 'playerMovement._coinsDistance' must lie in [0.01, 1e+06]"},
        {"player.json", [](Json& j) { j["playerMovement"]["_model"] = "PlayerContainer/Tail"; },
         "field 'playerMovement._model' names \"PlayerContainer/Tail\", which is not an object here"},
        {"player.json", [](Json& j) { j["playerCollider"]["_rigidbody"] = "PickupTrigger"; },
         "which lacks the component this field needs"},
        {"player.json", [](Json& j) { j["ragdoll"]["parts"][1]["joint"]["connectedBody"] = "Tail"; },
         "field 'ragdoll.parts[1].joint.connectedBody' must name an earlier part"},
        {"cave.json", [](Json& j) { j["cavePart"]["_cavePartsData"][0]["_rotationType"] = "Spin"; },
         "field 'cavePart._cavePartsData[0]._rotationType' must be one of Rotate_X, Rotate_Y"},
        {"cave.json", [](Json& j) { j["cavePart"]["_diffuseMaterial"] = "Marble"; },
         "which is not a material of materials.json"},
        {"cave.json", [](Json& j) { j["cavePartModel"]["rockModels"].erase(0); },
         "cave.json: field 'cavePartModel.rockModels'"},
        {"camera.json", [](Json& j) { j["cameraAnimation"]["_shopAnimationCurve_Y"][1]["value"] = 0.5; },
         "field 'cameraAnimation._shopAnimationCurve_Y' must be 0 at time 0 and 1 at time 1"},
        {"camera_follow.json", [](Json& j) { j["cameraMovement"]["_deactivationParticleDelay"] = 0.1; },
         "field 'cameraMovement._deactivationParticleDelay' must be at least"},
        {"themes.json", [](Json& j) { j["colorSchemeManager"]["_themeDatas"][0]["_data"].erase(3); },
         "field 'colorSchemeManager._themeDatas[0]._data' has no entry for LeaderboardsButtonMainMenu"},
        {"physics.json", [](Json& j) { j["layers"].erase("Walls"); }, "field 'layers.Walls' is missing"},
        {"scenes.json", [](Json& j) { j["broadcastOrder"].erase("CavesGenerator"); },
         "has no place in \"broadcastOrder\""},
        {"scenes.json", [](Json& j) { j["scenes"]["Main"].push_back("Dragon"); },
         "names \"Dragon\", which is not a prefab"},
        {"scenes.json", [](Json& j) { j["scenes"].erase("Portal"); }, "field 'scenes' has no scene Portal"},
        {"scenes.json", [](Json& j) { j["scenes"]["Dungeon"] = Json::array(); },
         "field 'scenes.Dungeon' is not a scene the game loads"},
        {"materials.json", [](Json& j) { j["CaveDiffuse"]["kind"] = "Glass"; },
         "materials.json: field 'CaveDiffuse.kind' must be one of Diffuse"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that an earlier edit cannot stop the start before the one
        // being tested is reached.
        ScratchData data;
        data.Edit(c.file, c.change);
        Engine::LogCapture quiet;
        std::string error = StartError(data.dir());
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.file << ": got '" << error << "'";
        // The message must fit on one line, so a newline anywhere in it fails the case even when
        // the expected words were found.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

// Values that once had a second copy in code: each is required, so leaving it out of its file stops
// the start with the file and the field instead of flying on a value the data never gave.
TEST(LibraryTest, TuningValuesLeftOutAreNamed) {
    using Json = nlohmann::ordered_json;
    // Each value is given as a JSON pointer, which serves twice: it finds the key to erase, and it
    // is turned into the dotted name that the message should use.
    const std::pair<const char*, const char*> cases[] = {
        {"camera_follow.json", "/cameraMovement/_headingFollow"},
        {"camera_follow.json", "/cameraMovement/_snapDistance"},
        {"shooters.json", "/rifleman/riffle/_farVolumeDistance"},
        {"hazards.json", "/flamethrower/_searchDistance"},
        {"structures.json", "/structuresGenerator/_portalRingStep"},
        {"portal.json", "/cavesGenerator/_maxPartsPerFrame"},
        {"finish_gate.json", "/look/art/width"},
        {"sounds.json", "/mixer/_channels"},
        {"controls.json", "/inputController/_steering/_stickResponseExponent"},
        {"logview.json", "/controller/_maxLines"},
        {"startup.json", "/initializer/_platformServiceTimeout"},
        {"platform.json", "/advertisementOverlay/_toastFromTop"},
    };
    for (const auto& c : cases) {
        const char* file = c.first;
        const char* pointer = c.second;
        const Json::json_pointer at(pointer);
        ScratchData data;
        // The check comes before the erase because operator[] with a pointer adds a missing parent
        // to a non-const document rather than reporting it, which would hide a stale path in the
        // table. ASSERT_TRUE returns from this lambda only, so the loop still goes on with the
        // start for that case.
        data.Edit(file, [&](Json& j) {
            ASSERT_TRUE(j.contains(at)) << file << pointer;
            j[at.parent_pointer()].erase(at.back());
        });
        Engine::LogCapture quiet;
        std::string error = StartError(data.dir());
        // "/a/b/14/c" is named "a.b[14].c".
        std::string path = std::string(pointer).substr(1), named;
        // For "cameraMovement/_headingFollow" the first round finds the slash at 14 and takes
        // "cameraMovement"; the second starts at 15, finds no slash and takes the rest. Replacing
        // npos by the size matters: next + 1 then passes the end and stops the loop, whereas npos
        // + 1 would wrap to 0 and start over.
        for (size_t i = 0, next; i <= path.size(); i = next + 1) {
            next = path.find('/', i);
            if (next == std::string::npos) next = path.size();
            std::string part = path.substr(i, next - i);
            // A part that begins with a digit counts as an array index and is put in brackets
            // without a dot. The test for an empty part guards part[0], and the cast is needed
            // because isdigit is undefined for negative char values.
            if (!part.empty() && std::isdigit(static_cast<unsigned char>(part[0])))
                named += "[" + part + "]";
            else
                named += (named.empty() ? "" : ".") + part;
        }
        // Searches for file, field and problem as one phrase, so a message about a different
        // missing field, or a different fault in this one, does not pass.
        EXPECT_NE(error.find(std::string(file) + ": field '" + named + "' is missing"), std::string::npos)
            << file << pointer << ": got '" << error << "'";
    }
}

// A file that is gone and a file that is cut off must give different messages. The second case
// leaves two braces open, so parsing itself fails before any field can be looked up.
TEST(LibraryTest, UnreadableFilesAreNamed) {
    {
        ScratchData data;
        data.Remove("themes.json");
        EXPECT_NE(StartError(data.dir()).find("themes.json: cannot be read"), std::string::npos);
    }
    {
        ScratchData data;
        data.Write("cave.json", "{ \"cavesGenerator\": { ");
        EXPECT_NE(StartError(data.dir()).find("cave.json: not valid JSON"), std::string::npos);
    }
}

// The wiring a hand-built scene kept forgetting: every reference of the main scene's components
// points at the object the game uses.
TEST(LibraryTest, MainSceneIsWiredByName) {
    VantoraTest::ContentWorld scene;
    scene.BuildMain();
    auto* path = Engine::FindObjectOfType<CurvedPath>();
    auto* player = Engine::FindObjectOfType<PlayerMovement>();
    auto* collider = Engine::FindObjectOfType<PlayerCollider>();
    auto* caves = Engine::FindObjectOfType<CavesGenerator>();
    auto* follow = Engine::FindObjectOfType<CameraMovement>();
    // Stops the test here if one of the five is not found, because the checks below go straight
    // through these pointers.
    ASSERT_TRUE(path && player && collider && caves && follow);

    EXPECT_EQ(player->_curvedPath.get(), path);
    // One component refers to the model through a component and the other through its object, so
    // the two are compared by the object they share.
    EXPECT_EQ(player->_model->gameObject(), collider->_modelObject.get());
    EXPECT_EQ(collider->_playerMovement.get(), player);
    ASSERT_TRUE(collider->_effectsPool);
    EXPECT_EQ(collider->_effectsPool->gameObject()->name(), "ShieldHitEffectsPool");
    EXPECT_TRUE(collider->_deathPS && collider->FirePS);
    EXPECT_EQ(caves->_curvedPath.get(), path);
    EXPECT_EQ(caves->_playerMovement.get(), player);
    EXPECT_EQ(caves->_cavePartsPool->gameObject()->name(), "CavePartsPool");
    EXPECT_EQ(follow->_trackedTransform.get(), player->transform());
    // Only the parent is compared: the speed line pool has to hang directly under the camera's
    // transform, not merely exist in the scene.
    EXPECT_EQ(follow->_speedlinesPool->transform()->parent(), follow->transform());
    // Orders come from the one broadcast table.
    EXPECT_LT(path->Order(), caves->Order());
    // The expected order is read from the loaded table by type name rather than written here, so
    // reordering the table does not break this check. The dereference needs the table to hold an
    // entry of that name.
    EXPECT_EQ(player->Order(), *scene.library.BroadcastOrder("PlayerMovement"));
}

}  // namespace
