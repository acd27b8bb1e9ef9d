/*
 * Lets a test or script drive the game by text: a line holding one JSON object is parsed, its
 * "cmd" is looked up in a table, and the handler found there works on the game and fills in the
 * reply. A handler refuses by throwing CommandError, which Handle turns into a reply with "ok"
 * false, so a failed command does not end the session. Of the handlers, step, drag and screenshot
 * ask the app to run frames; input set by pointer, key or gamepad therefore needs a later frame to
 * be played out. Objects are looked up by name, and KeyboardShortcuts decides what counts as
 * shown, interactable and pressable.
 */
#include "app/Automation.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/KeyboardShortcuts.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/EventJournal.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/storage/PrefsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/time/TimeManager.h"
#include "framework/utilities/HapticsRecorder.h"
#include "game/audio/AudioController.h"
#include "game/course/CavesGenerator.h"
#include "game/course/CurvedPath.h"
#include "game/course/StructuresGenerator.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/score/DesktopSettings.h"
#include "game/score/ScoreManager.h"
#include "game/structures/GeneratedStructure.h"
#include "game/structures/Structure.h"
#include "game/ui/MenuFocus.h"
#include "game/ui/ReviveOption.h"
#include "game/ui/UIController.h"

namespace Vantora::App {

using nlohmann::json;

namespace {

// A command that cannot be carried out; the text becomes the reply's "error".
struct CommandError {
    std::string message;
};

// Bounds a single step or drag, so one mistyped number cannot hold the session for long; a longer
// run is sent as several commands.
constexpr long long kMaxFramesPerCommand = 100000;
constexpr double kMaxDragPixelsPerFrame = 10000;

json Vec(Engine::Vector3 v) {
    return json::array({v.x, v.y, v.z});
}

// The reference points into `cmd`, so it is good only as long as the command is. A field that is
// present but null is returned like any other and left to the caller's type check.
const json& Field(const json& cmd, const char* name) {
    auto it = cmd.find(name);
    if (it == cmd.end()) throw CommandError{std::string("missing field '") + name + "'"};
    return *it;
}

// Both ends of the range are allowed. The type follows how the number is written: 3 passes, while
// 3.0 is parsed as a float and refused.
long long IntField(const json& cmd, const char* name, long long lo, long long hi) {
    const json& v = Field(cmd, name);
    if (!v.is_number_integer()) throw CommandError{std::string("field '") + name + "' must be an integer"};
    long long i = v.get<long long>();
    if (i < lo || i > hi)
        throw CommandError{std::string("field '") + name + "' must lie in [" + std::to_string(lo) + ", " +
                           std::to_string(hi) + "]"};
    return i;
}

// Takes integers and floats alike. `limit` bounds the magnitude, so a limit of 1 allows -1 to 1.
double NumberField(const json& cmd, const char* name, double limit) {
    const json& v = Field(cmd, name);
    if (!v.is_number()) throw CommandError{std::string("field '") + name + "' must be a number"};
    double d = v.get<double>();
    // A NaN compares false with every limit, so the finite test has to stand beside the range
    // test.
    if (!std::isfinite(d) || std::fabs(d) > limit)
        throw CommandError{std::string("field '") + name + "' must be a finite number within ±" +
                           std::to_string(static_cast<long long>(limit))};
    return d;
}

std::string StringField(const json& cmd, const char* name) {
    const json& v = Field(cmd, name);
    if (!v.is_string()) throw CommandError{std::string("field '") + name + "' must be a text"};
    // A NUL would cut the name or path short wherever it is handed to C.
    if (v.get_ref<const std::string&>().find('\0') != std::string::npos)
        throw CommandError{std::string("field '") + name + "' must not hold a NUL character"};
    return v.get<std::string>();
}

// Returns the first shown object of that name, else the first hidden one, else null. Callers that
// need a visible object must still check, as the result may be a hidden one.
Engine::GameObject* FindAnyByName(const std::string& name) {
    // Inactive objects count too: tests ask whether something is hidden. Pages share some names
    // (each result page has its scores): the one shown wins over hidden ones.
    Engine::GameObject* found = nullptr;
    Engine::GameObject* hidden = nullptr;
    // Walks depth first, parents before children. A hidden match is only remembered and the walk
    // goes on below it, while a shown match ends the whole search. It is a std::function because
    // the lambda calls itself.
    std::function<void(Engine::Transform*)> visit = [&](Engine::Transform* t) {
        if (found) return;
        if (t->gameObject()->name() == name) {
            if (KeyboardShortcuts::IsShown(t->gameObject())) {
                found = t->gameObject();
                return;
            }
            if (!hidden) hidden = t->gameObject();
        }
        for (int i = 0; i < t->childCount(); ++i) visit(t->GetChild(i));
    };
    // The order settles ties: a shown object in an earlier scene wins over one of the same name in
    // a later scene. A scene that is not found is skipped.
    for (const char* sceneName : {"DontDestroyOnLoad", "Main", "Portal"}) {
        if (Engine::Scene* scene = Engine::SceneManager::GetSceneByName(sceneName))
            for (Engine::Transform* root : scene->rootTransforms()) visit(root);
    }
    // Reaches an active scene with some other name. If it is one of the three above it is walked
    // again to no effect, as `hidden` keeps its first match.
    if (!found)
        if (Engine::Scene* active = Engine::SceneManager::GetActiveScene())
            for (Engine::Transform* root : active->rootTransforms()) visit(root);
    return found ? found : hidden;
}

// `find`: what a test needs to know of a named object; canvas objects answer in screen pixels.
json FindReport(const std::string& name) {
    json r;
    Engine::GameObject* go = FindAnyByName(name);
    // A missing object is an answer here, not an error: the reply then holds "found" false and
    // none of the other fields.
    r["found"] = go != nullptr;
    if (!go) return r;
    auto* rect = go->GetComponent<Engine::RectTransform>();
    // Canvas objects are judged by IsShown, the rest by the scene hierarchy alone.
    r["active"] = rect ? KeyboardShortcuts::IsShown(go) : go->activeInHierarchy();
    // Both are asked, so a control that would accept a press but is hidden reports false.
    r["interactable"] = KeyboardShortcuts::IsShown(go) && KeyboardShortcuts::IsInteractable(go);
    if (rect) {
        Engine::Vector2 p = rect->screenPosition();
        r["position"] = json::array({p.x, p.y});
    } else {
        r["position"] = Vec(go->transform()->position());
    }
    if (auto* text = go->GetComponent<Engine::Text>()) r["text"] = text->text();
    if (auto* image = go->GetComponent<Engine::Image>(); image && image->type() == Engine::ImageType::Filled)
        r["fill"] = image->fillAmount();
    // A bar's fill is its child's: name the bar, read its progress.
    if (!r.contains("fill"))
        for (int i = 0; i < go->transform()->childCount(); ++i)
            if (auto* image = go->transform()->GetChild(i)->gameObject()->GetComponent<Engine::Image>();
                image && image->type() == Engine::ImageType::Filled) {
                // The first filled image among the direct children wins; deeper descendants are
                // not looked at.
                r["fill"] = image->fillAmount();
                break;
            }
    return r;
}

// `screenshot`: draws one more frame and saves it; only a window draws.
void ScreenshotCommand(GameApp& app, const std::string& path) {
    if (app.options().headless)
        throw CommandError{"nothing is drawn headless: run with a window to save screenshots"};
    if (path.empty()) throw CommandError{"field 'path' must not be empty"};
    // Into a folder that is there: a mistyped path makes no folders.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // With an error code, is_directory returns false on a failed lookup. The form without one
    // would throw a filesystem error, which Handle does not catch.
    std::error_code error;
    // A bare file name has an empty parent folder and skips the check.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        throw CommandError{"the folder '" + folder.string() + "' does not exist"};
    if (!app.RunFrameAndSave(path)) throw CommandError{"could not save '" + path + "' (see the log)"};
}

// `click`: the press a player's finger would make on the named control.
void ClickCommand(const std::string& name) {
    // The checks go from missing to hidden to disabled, so the error names the first thing in the
    // way. PressControl comes last because it is the step that acts; false from it means the
    // object is not something to click.
    Engine::GameObject* go = FindAnyByName(name);
    if (!go) throw CommandError{"no object named '" + name + "'"};
    if (!KeyboardShortcuts::IsShown(go)) throw CommandError{"'" + name + "' is not active"};
    if (!KeyboardShortcuts::IsInteractable(go)) throw CommandError{"'" + name + "' is not interactable"};
    if (!KeyboardShortcuts::PressControl(go)) throw CommandError{"'" + name + "' takes no clicks"};
}

// The distance from `at` to the nearest solid wall or structure collider (the flyer and its ragdoll
// left out): the radius at which a sphere there first touches one, found by halving. Null when nothing
// lies within `reach`.
json Clearance(Engine::Vector3 at, float reach) {
    // Worked out on the first call and kept, so the layer names are looked up once rather than for
    // every state report.
    static const int mask =
        Engine::Physics::AllLayers &
        ~((1 << Engine::LayerMask::NameToLayer("PlayerBody")) |
          (1 << Engine::LayerMask::NameToLayer("Player")) | (1 << Engine::LayerMask::NameToLayer("Ragdoll")));
    // Growing the sphere about a fixed centre can only add contacts, which is what makes halving
    // valid: once some radius touches, every larger one does too.
    auto touches = [&](float radius) {
        return !Engine::Physics::OverlapSphere(at, radius, mask, Engine::QueryTriggerInteraction::Ignore)
                    .empty();
    };
    // Settles the far end first: without a contact at `reach` the search below would have no
    // touching radius to close in on.
    if (!touches(reach)) return nullptr;
    float lo = 0, hi = reach;
    // Something at the point itself is answered with 0, which a reader must keep apart from null,
    // meaning nothing within reach.
    if (touches(0.001f)) return 0.0f;
    // Throughout, `lo` is a radius that touches nothing and `hi` one that touches. With a reach of
    // 100 the gap falls to about 0.003 after 15 halvings and the loop ends.
    while (hi - lo > 0.005f) {
        float mid = 0.5f * (lo + hi);
        (touches(mid) ? hi : lo) = mid;
    }
    // The touching end is returned, so the answer may lie up to 0.005 above the true distance.
    return hi;
}

json CameraReport(const Engine::Camera& camera) {
    const Engine::Transform* t = camera.transform();
    // Clearance is searched as far as the far plane, so it is null when no counted collider lies
    // within that distance of the camera.
    return {{"position", Vec(t->position())},
            {"forward", Vec(t->forward())},
            {"up", Vec(t->up())},
            {"fovY", camera.fieldOfView()},
            {"aspect", camera.aspect()},
            {"near", camera.nearClipPlane()},
            {"clearance", Clearance(t->position(), camera.farClipPlane())}};
}

// Where the camera shows `position`: the view's edges at ±1; null behind the camera.
json ScreenPoint(const Engine::Camera* camera, Engine::Vector3 position) {
    if (!camera) return nullptr;
    Engine::Vector3 v = camera->WorldToViewportPoint(position);
    // z is the depth in front of the camera. Points behind it would still yield x and y, but
    // mirrored ones, so they are dropped before the mapping.
    if (v.z <= 0) return nullptr;
    // Viewport coordinates run from 0 to 1 and are stretched to -1 to 1: 0.5 becomes 0, the
    // middle, and 0.75 becomes 0.5. Values beyond ±1 are points off the edge and are reported as
    // they are.
    return json::array({v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f});
}

// Everything the `state` command lists that exists in this build.
json StateReport() {
    Engine::Camera* camera = Engine::Camera::main();
    json r;
    // Sections whose object does not exist are left out rather than set to null, here and below,
    // so a reader has to test for the key.
    if (GameManager::Instance.Exists()) {
        r["state"] = ToString(GameManager::Instance->CurrentGameState());
        r["space"] = ToString(GameManager::Instance->CurrentPlayerSpace());
    }
    r["level"] = GameManager::Level();
    r["timeScale"] = Engine::Time::timeScale();
    if (AppCore::TimeManager::Instance.Exists()) r["paused"] = AppCore::TimeManager::Instance->IsPaused();
    if (UIController::Instance.Exists()) r["page"] = ToString(UIController::Instance->CurrentPage());
    if (ScoreManager::Instance.Exists()) {
        const IScoreManager& score = ScoreManager::Instance.Get();
        r["scores"] = {{"player", score.PlayerScore()},
                       {"level", score.LevelScore()},
                       {"distance", score.DistanceScore()}};
    }
    if (auto* player = Engine::FindObjectOfType<PlayerMovement>()) {
        // Read from the game state, not from the player: every state but Lose counts as alive,
        // waiting in a menu included.
        bool dead = GameManager::Instance->CurrentGameState() == GameState::Lose;
        r["player"] = {{"position", Vec(player->transform()->position())},
                       {"active", player->Active()},
                       {"alive", !dead},
                       {"shield", player->ShieldActive()},
                       {"inPortal", player->InPortal()},
                       {"screen", ScreenPoint(camera, player->transform()->position())}};
        // The length test keeps the division from meeting zero. With 300 passed of a level of
        // 1200, progress is 0.25.
        if (auto* path = Engine::FindObjectOfType<CurvedPath>(); path && path->LevelLength() > 0)
            r["progress"] = player->PassedLength() / path->LevelLength();
    }
    if (camera) r["camera"] = CameraReport(*camera);
    r["steering"] = Engine::NameOf(DesktopSettings::Steering());
    r["volumes"] = {{"music", DesktopSettings::MusicVolume()}, {"effects", DesktopSettings::EffectsVolume()}};
    auto* focus = Engine::FindObjectOfType<MenuFocus>();
    std::string focused = focus ? focus->FocusedName() : std::string();
    // No MenuFocus in the scene and one with nothing focused both come out as null.
    r["focused"] = focused.empty() ? json(nullptr) : json(focused);
    if (Engine::Gamepads* pad = Engine::Gamepads::Current())
        r["gamepad"] = {{"connected", pad->connected()}, {"rumble", pad->canRumble()}};
    r["frame"] = Engine::Time::frameCount();
    return r;
}

// What a command handler works on: the game, the command and the reply it fills in.
struct CommandContext {
    // The name, command and reply are locals of Handle, and `quit` is the Automation's own flag,
    // so a handler must not keep any of these references after it returns.
    GameApp& app;
    const std::string& name;
    const json& cmd;
    json& reply;
    bool& quit;
};

using CommandHandler = void (*)(CommandContext&);

void Step(CommandContext& c) {
    // 0 is allowed: it runs nothing and simply reports the current frame number.
    long long frames = IntField(c.cmd, "frames", 0, kMaxFramesPerCommand);
    for (long long i = 0; i < frames; ++i) c.app.RunFrame();
    c.reply["frame"] = Engine::Time::frameCount();
}

void State(CommandContext& c) {
    // Replaces the whole reply. This works because Handle adds "ok" only after the handler has
    // returned.
    c.reply = StateReport();
}

// A revive is the offer's to give: pressed through the first of its buttons shown now, so it is paid
// for, once a level and never in the bonus world, as a player's press would be.
void ReviveAction(CommandContext& c) {
    // If several offers are visible, the last one found is used.
    ReviveOption* offer = nullptr;
    for (ReviveOption* option : Engine::FindObjectsOfType<ReviveOption>())
        if (option->Visible()) offer = option;
    if (!offer || GameManager::Instance->CurrentGameState() != GameState::Lose)
        throw CommandError{"no revive is offered now"};
    // Pressing is itself the test: buttons are tried in list order, and one that is gone or
    // refuses the press passes the turn to the next. "paidWith" is written only once a press has
    // been taken.
    for (const ReviveButton& record : offer->_reviveButtons) {
        UIButton* button = record.UIButton.get();
        if (!button || !KeyboardShortcuts::PressControl(button->gameObject())) continue;
        c.reply["paidWith"] =
            record.ReviveButtonType == ReviveButtonType::ReviveCoins ? "coins" : "advertisement";
        return;
    }
    throw CommandError{"no revive button can be pressed now"};
}

void Action(CommandContext& c) {
    std::string type = StringField(c.cmd, "type");
    UIButtonType action;
    // `action` holds no value until parsing succeeds, so an unknown name has to throw before it is
    // read.
    if (!ParseUIButtonType(type.c_str(), action)) throw CommandError{"unknown UIButtonType '" + type + "'"};
    // ReviveAction uses the GameManager without asking whether it exists, so this test must stay
    // ahead of that call.
    if (!GameManager::Instance.Exists()) throw CommandError{"no GameManager in the scene"};
    // Leaves before the tap sound and the tracking below, since a revive goes through the press of
    // a real button instead.
    if (action == UIButtonType::Revive) return ReviveAction(c);
    // As its button would: the tap sound, then the action.
    AudioController::Instance->PlaySound(SoundType::UIButtonTap);
    GameManager::Instance->TrackUIButtonAction(action);
}

// What the sound controller played, stopped and faded since the last call.
void Sounds(CommandContext& c) {
    // The instance is reached as an interface, while the recorded events belong to the concrete
    // class; any other implementation gives null here and is answered with an error.
    auto* controller = dynamic_cast<AudioController*>(&AudioController::Instance.Get());
    if (!controller) throw CommandError{"no sound controller in the scene"};
    json sounds = json::array();
    for (const SoundEvent& e : controller->TakeSoundEvents())
        sounds.push_back({{"sound", Engine::NameOf(e.sound)},
                          {"action", ToString(e.action)},
                          {"volume", e.volume},
                          {"step", e.step}});
    c.reply["sounds"] = sounds;
}

// Sets the pointer without running a frame. A press meant to last needs a step between "down" and
// "up", or both fall before the same frame.
void Pointer(CommandContext& c) {
    Engine::ScriptedInputDevice& pointer = c.app.pointer();
    std::string action = StringField(c.cmd, "action");
    // x and y are required for every action, "up" included, and are read before the action's name
    // is judged.
    Engine::Vector2 at{static_cast<float>(NumberField(c.cmd, "x", 1e5)),
                       static_cast<float>(NumberField(c.cmd, "y", 1e5))};
    if (action == "down")
        pointer.Press(at);
    else if (action == "move")
        pointer.MoveTo(at);
    else if (action == "up") {
        // Moves first so that the release happens at the given point and not where the pointer
        // last was.
        pointer.MoveTo(at);
        pointer.Release();
    } else
        throw CommandError{"field 'action' must be \"down\", \"move\" or \"up\""};
}

// Drags from the middle of the screen by the same amount each frame. With dx 5 and 10 frames the
// pointer ends 50 pixels to the side, and 11 frames are run in all.
void Drag(CommandContext& c) {
    Engine::ScriptedInputDevice& pointer = c.app.pointer();
    double dx = NumberField(c.cmd, "dx", kMaxDragPixelsPerFrame);
    double dy = NumberField(c.cmd, "dy", kMaxDragPixelsPerFrame);
    // All three fields are checked before the press below, so a refused command leaves no pointer
    // held down.
    long long frames = IntField(c.cmd, "frames", 1, kMaxFramesPerCommand);
    Engine::Vector2 at = c.app.screenSize() * 0.5f;
    pointer.Press(at);
    for (long long i = 0; i < frames; ++i) {
        at += Engine::Vector2{static_cast<float>(dx), static_cast<float>(dy)};
        // The move comes before the frame, so even the first frame already sees the pointer one
        // step away from the middle.
        pointer.MoveTo(at);
        c.app.RunFrame();
    }
    pointer.Release();
    // One more frame lets the game see the release before the next command arrives.
    c.app.RunFrame();
    c.reply["frame"] = Engine::Time::frameCount();
}

bool BoolField(const json& cmd, const char* name) {
    const json& v = Field(cmd, name);
    if (!v.is_boolean()) throw CommandError{std::string("field '") + name + "' must be true or false"};
    return v.get<bool>();
}

// A key held or let go on the keyboard the game reads.
void Key(CommandContext& c) {
    std::string name = StringField(c.cmd, "key");
    Engine::Key key;
    if (!Engine::ParseKey(name, key)) throw CommandError{"unknown key '" + name + "'"};
    // BoolField throws before SetKey is entered, so a command without a proper "down" leaves the
    // key as it was. Nothing here lets the key go again: a tap is two commands with a step between
    // them.
    c.app.keyboard().SetKey(key, BoolField(c.cmd, "down"));
}

// The virtual game controller: attached, detached, its stick and its buttons.
void Gamepad(CommandContext& c) {
    Engine::Gamepads* pads = c.app.gamepads();
    if (!pads) throw CommandError{"no game-controller support in this run (see the log)"};
    // One command does one thing: if several are given, "attach" goes before "axis" and "axis"
    // before "button", and the rest are ignored.
    if (c.cmd.contains("attach")) {
        std::string error;
        if (BoolField(c.cmd, "attach")) {
            if (!pads->AttachVirtual(error)) throw CommandError{error};
        } else if (!pads->DetachVirtual()) {
            throw CommandError{"no virtual controller is attached"};
        }
    } else if (c.cmd.contains("axis")) {
        std::string name = StringField(c.cmd, "axis");
        Engine::GamepadAxis axis;
        if (!Engine::ParseGamepadAxis(name, axis))
            throw CommandError{"unknown axis '" + name + "' (leftx, lefty)"};
        // The limit of 1 gives the stick its range of -1 to 1; values outside are refused, not
        // clamped.
        double value = NumberField(c.cmd, "value", 1);
        if (!pads->SetVirtualAxis(axis, static_cast<float>(value)))
            throw CommandError{"no virtual controller is attached"};
    } else if (c.cmd.contains("button")) {
        std::string name = StringField(c.cmd, "button");
        Engine::GamepadButton button;
        if (!Engine::ParseGamepadButton(name, button))
            throw CommandError{"unknown button '" + name + "' (a, b, start, dpup, dpdown, dpleft, dpright)"};
        if (!pads->SetVirtualButton(button, BoolField(c.cmd, "down")))
            throw CommandError{"no virtual controller is attached"};
    } else {
        throw CommandError{"give 'attach', 'axis' with 'value', or 'button' with 'down'"};
    }
    c.reply["connected"] = pads->virtualAttached();
}

void Find(CommandContext& c) {
    // An unknown name still gets "ok" true with "found" false, unlike click, which treats it as an
    // error.
    json report = FindReport(StringField(c.cmd, "name"));
    for (auto it = report.begin(); it != report.end(); ++it) c.reply[it.key()] = it.value();
}

void Click(CommandContext& c) {
    ClickCommand(StringField(c.cmd, "name"));
}

void Screenshot(CommandContext& c) {
    ScreenshotCommand(c.app, StringField(c.cmd, "path"));
    c.reply["frame"] = Engine::Time::frameCount();
}

Engine::PrefsStore& Store() {
    Engine::PrefsStore* store = Engine::PrefsStore::Current();
    if (!store) throw CommandError{"no saved data store"};
    return *store;
}

void Prefs(CommandContext& c) {
    // Begins as an empty object so that a store without entries answers {} and not null.
    json values = json::object();
    for (const auto& entry : Store().Entries()) {
        // The value is a variant; visiting it keeps the entry's own type, so numbers stay numbers
        // and texts stay texts in the reply.
        std::visit([&](const auto& v) { values[entry.key] = v; }, entry.value);
    }
    c.reply["values"] = values;
}

void SetPrefs(CommandContext& c) {
    Engine::PrefsStore& store = Store();
    const json& values = Field(c.cmd, "values");
    if (!values.is_object()) throw CommandError{"field 'values' must be an object"};
    // Check everything first so that a bad entry writes nothing.
    for (auto it = values.begin(); it != values.end(); ++it) {
        const json& v = it.value();
        // Booleans, nulls, arrays and objects are refused. An integer must fit 32 bits: 2147483648
        // fails, though written as 2147483648.0 it passes as a float. The float bound lies just
        // under the largest float, so narrowing the value later cannot make it infinite.
        bool ok =
            v.is_string() ||
            (v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX) ||
            (v.is_number_float() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= 3.4e38);
        if (!ok) throw CommandError{"value of '" + it.key() + "' must be a 32-bit int, a float or a text"};
    }
    for (auto it = values.begin(); it != values.end(); ++it) {
        const json& v = it.value();
        // The way a number is written picks the stored type: 3 goes to SetInt and 3.0 to SetFloat.
        bool stored;
        if (v.is_string())
            stored = store.SetString(it.key(), v.get<std::string>());
        else if (v.is_number_integer())
            stored = store.SetInt(it.key(), static_cast<int32_t>(v.get<long long>()));
        else
            stored = store.SetFloat(it.key(), v.get<float>());
        // A read-only save refuses every write; say so rather than answer ok.
        if (!stored) throw CommandError{"'" + it.key() + "' was not saved (see the log)"};
    }
}

void Course(CommandContext& c) {
    auto* path = Engine::FindObjectOfType<CurvedPath>();
    if (!path || !path->GeneratedBranch()) throw CommandError{"no level path has been generated yet"};
    c.reply["start"] = Vec(path->StartPoint());
    c.reply["levelLength"] = path->LevelLength();
    // The level length is laid off along z: a start at z 50 and a length of 1200 put the finish at
    // 1250.
    c.reply["finishZ"] = path->StartPoint().z + path->LevelLength();
    c.reply["end"] = Vec(path->GeneratedBranch()->EndPoint);
    // "pending" comes from the generator's points and "live" from its structures. Both are sent
    // even without a generator, as empty lists.
    json pending = json::array(), live = json::array();
    if (auto* structures = Engine::FindObjectOfType<StructuresGenerator>()) {
        for (const auto& [at, row] : structures->Points())
            pending.push_back({{"type", Engine::NameOf(row->Type())}, {"position", Vec(at)}});
        for (const Engine::Ref<Structure>& structure : structures->Structures()) {
            // Entries whose structure is gone or has no generated row have no type to report and
            // are passed over.
            if (!structure || !structure->GeneratedStructure()) continue;
            Engine::GameObject* shown = structure->Shown();
            // A structure with a shown child is placed where that child stands; otherwise its own
            // transform has to do.
            Engine::Transform* where = shown ? shown->transform() : structure->transform();
            live.push_back({{"type", Engine::NameOf(structure->GeneratedStructure()->Type())},
                            {"position", Vec(where->position())},
                            {"shown", shown && shown->activeInHierarchy()}});
        }
    }
    c.reply["pending"] = pending;
    c.reply["live"] = live;
    // Summed over every caves generator found, not just the first.
    size_t wallParts = 0;
    for (CavesGenerator* caves : Engine::FindObjectsOfType<CavesGenerator>())
        wallParts += caves->SummaryGeneratedPoints().size();
    c.reply["wallParts"] = wallParts;
}

void Autopilot(CommandContext& c) {
    const json& on = Field(c.cmd, "on");
    if (!on.is_boolean()) throw CommandError{"field 'on' must be true or false"};
    // Stays empty when the command names no model, so SetAutopilot can tell "not given" from a
    // choice.
    std::optional<AutopilotModel> model;
    if (c.cmd.contains("model")) {
        model = ParseAutopilotModel(StringField(c.cmd, "model"));
        if (!model) throw CommandError{"field 'model' must be \"perfect\" or \"human\""};
    }
    c.app.SetAutopilot(on.get<bool>(), model);
}

void Haptics(CommandContext& c) {
    json played = json::array();
    for (AppCore::HapticType type : c.app.haptics().Played())
        played.push_back({{"type", AppCore::ToString(type)}});
    // Cleared only after the list has been copied, so each reply holds what was played since the
    // one before.
    c.app.haptics().Clear();
    c.reply["haptics"] = played;
}

// Sets how the local advertisements behave: whether one is ready, how it ends unattended.
void Ads(CommandContext& c) {
    // Changes are made to a local copy and handed over by Configure at the end. A bad "outcome"
    // after a good "ready" therefore changes nothing, and a field left out keeps its current
    // setting.
    Engine::AdvertisingSettings settings = c.app.advertising().settings();
    if (c.cmd.contains("ready")) {
        const json& ready = c.cmd["ready"];
        if (!ready.is_boolean()) throw CommandError{"field 'ready' must be true or false"};
        settings.ready = ready.get<bool>();
    }
    if (c.cmd.contains("outcome")) {
        std::string outcome = StringField(c.cmd, "outcome");
        if (outcome == "complete")
            settings.outcome = Engine::AdOutcome::Complete;
        else if (outcome == "skip")
            settings.outcome = Engine::AdOutcome::Skip;
        else
            throw CommandError{"field 'outcome' must be \"complete\" or \"skip\""};
    }
    if (!c.cmd.contains("ready") && !c.cmd.contains("outcome"))
        throw CommandError{"give 'ready', 'outcome' or both"};
    c.app.advertising().Configure(settings);
    c.reply["ready"] = settings.ready;
    c.reply["outcome"] = settings.outcome == Engine::AdOutcome::Complete ? "complete" : "skip";
}

// What the platform services were asked since the last call.
void Events(CommandContext& c) {
    json events = json::array();
    for (const Engine::EventRecord& record : c.app.journal().Take()) {
        json params = json::object();
        for (const Engine::EventParam& p : record.params)
            std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        json event = {{"service", record.service}, {"name", record.name}, {"params", params}};
        // The key is present only when there is a token, so readers must not count on it.
        if (!record.token.empty()) event["token"] = record.token;
        events.push_back(event);
    }
    // Rumbles are added after all journal records, so the list does not show how the two were
    // interleaved in time.
    if (Engine::Gamepads* pads = c.app.gamepads())
        for (const Engine::RumbleRequest& rumble : pads->TakeRumbles())
            events.push_back({{"service", "gamepad"},
                              {"name", "rumble"},
                              {"params", {{"strength", rumble.strength}, {"seconds", rumble.seconds}}}});
    c.reply["events"] = events;
}

// Every text on screen as drawn, topmost canvas last: what a contrast or layout check needs.
void Texts(CommandContext& c) {
    // A box is sent as x, y, width and height, not as two corners.
    auto box = [](const Engine::Rect& r) { return json::array({r.x, r.y, r.width, r.height}); };
    json texts = json::array();
    for (Engine::Canvas* canvas : Engine::Canvas::Drawn())
        for (const Engine::TextOnScreen& t : canvas->VisibleTexts())
            texts.push_back({{"string", t.text->text()},
                             {"name", t.text->gameObject()->name()},
                             {"rect", box(t.glyphs)},
                             {"panel", box(t.panel)},
                             {"size", t.pixelSize},
                             {"color", json::array({t.color.r, t.color.g, t.color.b, t.color.a})}});
    c.reply["texts"] = texts;
}

void Quit(CommandContext& c) {
    // Only raises the flag: this command is still answered, and Run stops before it reads another
    // line.
    c.quit = true;
}

const std::map<std::string, CommandHandler, std::less<>>& Commands() {
    // Built on the first call and shared from then on. A new handler needs an entry here, or its
    // name is answered as an unknown command.
    static const std::map<std::string, CommandHandler, std::less<>> commands = {
        {"step", Step},
        {"state", State},
        {"action", Action},
        {"pointer", Pointer},
        {"drag", Drag},
        {"find", Find},
        {"prefs", Prefs},
        {"set_prefs", SetPrefs},
        {"course", Course},
        {"autopilot", Autopilot},
        {"haptics", Haptics},
        {"quit", Quit},
        {"click", Click},
        {"ads", Ads},
        {"events", Events},
        {"sounds", Sounds},
        {"screenshot", Screenshot},
        {"key", Key},
        {"gamepad", Gamepad},
        {"texts", Texts},
    };
    return commands;
}

bool IsBlank(const std::string& line) {
    // The '\r' matters for input with Windows line ends: getline removes only the '\n', so an
    // empty line would arrive as "\r".
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

// Keeps a reference, so the app must outlive this object.
Automation::Automation(GameApp& app) : _app(app) {}

std::string Automation::Handle(const std::string& line) {
    json reply;
    try {
        // Tested ahead of the parser, which would otherwise report an empty line as a syntax
        // error.
        if (IsBlank(line)) throw CommandError{"empty line: a command is one JSON object"};
        json cmd = json::parse(line);
        if (!cmd.is_object()) throw CommandError{"a command must be a JSON object"};
        std::string name = StringField(cmd, "cmd");
        auto command = Commands().find(name);
        if (command == Commands().end()) throw CommandError{"unknown command '" + name + "'"};
        CommandContext context{_app, name, cmd, reply, _quit};
        command->second(context);
        // Set last: a handler may replace the whole reply, and one that throws never gets here.
        reply["ok"] = true;
    } catch (const json::exception& e) {
        reply = json{{"ok", false}, {"error", std::string("malformed JSON: ") + e.what()}};
    } catch (const CommandError& e) {
        // Builds a new reply, so fields a handler had filled in before it failed are not sent.
        reply = json{{"ok", false}, {"error", e.message}};
    }
    // An indent of -1 keeps the reply on one line, and line breaks inside texts are escaped. Bytes
    // that are not valid UTF-8 are replaced rather than thrown on, which matters because this call
    // stands outside the try.
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The quit flag is tested before the read, so nothing is taken from `in` after a quit. Each reply
// is flushed, as one left in the buffer would keep a waiting client waiting.
int Automation::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // Every line is answered, blank ones too: a client waits for one reply per line it sends.
    while (!_quit && std::getline(in, line)) out << Handle(line) << '\n' << std::flush;
    // The end of the input and a quit both give 0; commands that failed along the way do not show
    // in the code.
    return 0;
}

int Automation::RunOverStdio() {
    int code = Run(std::cin, std::cout);
    // Comes after the session is over, so it cannot fall between a command and its reply.
    _app.PrintBench();
    return code;
}

}  // namespace Vantora::App
