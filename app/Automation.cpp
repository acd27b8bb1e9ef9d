#include "app/Automation.h"

#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/storage/PrefsStore.h"
#include "engine/time/Time.h"
#include "framework/time/TimeManager.h"
#include "framework/utilities/HapticsRecorder.h"
#include "game/course/CavesGenerator.h"
#include "game/course/CurvedPath.h"
#include "game/course/StructuresGenerator.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/score/ScoreManager.h"
#include "game/structures/GeneratedStructure.h"
#include "game/structures/Structure.h"

namespace Vantora::App {

using nlohmann::json;

namespace {

// A command that cannot be carried out; the text becomes the reply's "error".
struct CommandError {
    std::string message;
};

constexpr long long kMaxFramesPerCommand = 100000;
constexpr double kMaxDragPixelsPerFrame = 10000;

json Vec(Engine::Vector3 v) {
    return json::array({v.x, v.y, v.z});
}

const json& Field(const json& cmd, const char* name) {
    auto it = cmd.find(name);
    if (it == cmd.end()) throw CommandError{std::string("missing field '") + name + "'"};
    return *it;
}

long long IntField(const json& cmd, const char* name, long long lo, long long hi) {
    const json& v = Field(cmd, name);
    if (!v.is_number_integer()) throw CommandError{std::string("field '") + name + "' must be an integer"};
    long long i = v.get<long long>();
    if (i < lo || i > hi)
        throw CommandError{std::string("field '") + name + "' must lie in [" + std::to_string(lo) + ", " +
                           std::to_string(hi) + "]"};
    return i;
}

double NumberField(const json& cmd, const char* name, double limit) {
    const json& v = Field(cmd, name);
    if (!v.is_number()) throw CommandError{std::string("field '") + name + "' must be a number"};
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > limit)
        throw CommandError{std::string("field '") + name + "' must be a finite number within ±" +
                           std::to_string(static_cast<long long>(limit))};
    return d;
}

std::string StringField(const json& cmd, const char* name) {
    const json& v = Field(cmd, name);
    if (!v.is_string()) throw CommandError{std::string("field '") + name + "' must be a text"};
    return v.get<std::string>();
}

Engine::GameObject* FindAnyByName(const std::string& name) {
    // Inactive objects count too: tests ask whether something is hidden.
    Engine::GameObject* found = nullptr;
    Engine::World* world = Engine::World::Current();
    std::function<void(Engine::Transform*)> visit = [&](Engine::Transform* t) {
        if (found) return;
        if (t->gameObject()->name() == name) {
            found = t->gameObject();
            return;
        }
        for (int i = 0; i < t->childCount(); ++i) visit(t->GetChild(i));
    };
    for (const char* sceneName : {"DontDestroyOnLoad", "Main", "Portal"}) {
        if (Engine::Scene* scene = world->GetSceneByName(sceneName))
            for (Engine::Transform* root : scene->rootTransforms()) visit(root);
    }
    if (!found)
        if (Engine::Scene* active = world->activeScene())
            for (Engine::Transform* root : active->rootTransforms()) visit(root);
    return found;
}

// Everything the `state` command lists that exists in this build.
json StateReport() {
    json r;
    if (GameManager::Instance.Exists()) {
        r["state"] = ToString(GameManager::Instance->CurrentGameState());
        r["space"] = ToString(GameManager::Instance->CurrentPlayerSpace());
    }
    r["level"] = GameManager::Level();
    r["timeScale"] = Engine::Time::timeScale();
    if (AppCore::TimeManager::Instance.Exists()) r["paused"] = AppCore::TimeManager::Instance->IsPaused();
    if (ScoreManager::Instance.Exists()) {
        const IScoreManager& score = ScoreManager::Instance.Get();
        r["scores"] = {{"player", score.PlayerScore()},
                       {"level", score.LevelScore()},
                       {"distance", score.DistanceScore()}};
    }
    if (auto* player = Engine::FindObjectOfType<PlayerMovement>()) {
        bool dead = GameManager::Instance->CurrentGameState() == GameState::Lose;
        r["player"] = {{"position", Vec(player->transform()->position())},
                       {"active", player->Active()},
                       {"alive", !dead},
                       {"shield", player->ShieldActive()},
                       {"inPortal", player->InPortal()}};
        if (auto* path = Engine::FindObjectOfType<CurvedPath>(); path && path->LevelLength() > 0)
            r["progress"] = player->PassedLength() / path->LevelLength();
    }
    if (Engine::Camera* camera = Engine::Camera::main())
        r["camera"] = {{"position", Vec(camera->transform()->position())}};
    r["frame"] = Engine::Time::frameCount();
    return r;
}

}  // namespace

Automation::Automation(GameApp& app) : _app(app) {}

std::string Automation::Handle(const std::string& line) {
    json reply;
    try {
        json cmd = json::parse(line);
        if (!cmd.is_object()) throw CommandError{"a command must be a JSON object"};
        std::string name = StringField(cmd, "cmd");
        Engine::ScriptedInputDevice& pointer = _app.pointer();

        if (name == "step") {
            long long frames = IntField(cmd, "frames", 0, kMaxFramesPerCommand);
            for (long long i = 0; i < frames; ++i) _app.RunFrame();
            reply["frame"] = Engine::Time::frameCount();
        } else if (name == "state") {
            reply = StateReport();
        } else if (name == "action") {
            std::string type = StringField(cmd, "type");
            UIButtonType action;
            if (!ParseUIButtonType(type.c_str(), action))
                throw CommandError{"unknown UIButtonType '" + type + "'"};
            if (!GameManager::Instance.Exists()) throw CommandError{"no GameManager in the scene"};
            GameManager::Instance->TrackUIButtonAction(action);
        } else if (name == "pointer") {
            std::string action = StringField(cmd, "action");
            Engine::Vector2 at{static_cast<float>(NumberField(cmd, "x", 1e5)),
                               static_cast<float>(NumberField(cmd, "y", 1e5))};
            if (action == "down")
                pointer.Press(at);
            else if (action == "move")
                pointer.MoveTo(at);
            else if (action == "up") {
                pointer.MoveTo(at);
                pointer.Release();
            } else
                throw CommandError{"field 'action' must be \"down\", \"move\" or \"up\""};
        } else if (name == "drag") {
            double dx = NumberField(cmd, "dx", kMaxDragPixelsPerFrame);
            double dy = NumberField(cmd, "dy", kMaxDragPixelsPerFrame);
            long long frames = IntField(cmd, "frames", 1, kMaxFramesPerCommand);
            Engine::Vector2 at = _app.screenSize() * 0.5f;
            pointer.Press(at);
            for (long long i = 0; i < frames; ++i) {
                at += Engine::Vector2{static_cast<float>(dx), static_cast<float>(dy)};
                pointer.MoveTo(at);
                _app.RunFrame();
            }
            pointer.Release();
            _app.RunFrame();
            reply["frame"] = Engine::Time::frameCount();
        } else if (name == "find") {
            std::string target = StringField(cmd, "name");
            Engine::GameObject* go = FindAnyByName(target);
            reply["found"] = go != nullptr;
            if (go) {
                reply["active"] = go->activeInHierarchy();
                reply["position"] = Vec(go->transform()->position());
            }
        } else if (name == "prefs") {
            Engine::PrefsStore* store = Engine::PrefsStore::Current();
            if (!store) throw CommandError{"no saved data store"};
            json values = json::object();
            for (const auto& entry : store->Entries()) {
                std::visit([&](const auto& v) { values[entry.key] = v; }, entry.value);
            }
            reply["values"] = values;
        } else if (name == "set_prefs") {
            Engine::PrefsStore* store = Engine::PrefsStore::Current();
            if (!store) throw CommandError{"no saved data store"};
            const json& values = Field(cmd, "values");
            if (!values.is_object()) throw CommandError{"field 'values' must be an object"};
            // Check everything first so that a bad entry writes nothing.
            for (auto it = values.begin(); it != values.end(); ++it) {
                const json& v = it.value();
                bool ok = v.is_string() ||
                          (v.is_number_integer() && v.get<long long>() >= INT32_MIN &&
                           v.get<long long>() <= INT32_MAX) ||
                          (v.is_number_float() && std::isfinite(v.get<double>()) &&
                           std::fabs(v.get<double>()) <= 3.4e38);
                if (!ok)
                    throw CommandError{"value of '" + it.key() + "' must be a 32-bit int, a float or a text"};
            }
            for (auto it = values.begin(); it != values.end(); ++it) {
                const json& v = it.value();
                bool stored;
                if (v.is_string())
                    stored = store->SetString(it.key(), v.get<std::string>());
                else if (v.is_number_integer())
                    stored = store->SetInt(it.key(), static_cast<int32_t>(v.get<long long>()));
                else
                    stored = store->SetFloat(it.key(), v.get<float>());
                // A read-only save refuses every write; say so rather than answer ok.
                if (!stored) throw CommandError{"'" + it.key() + "' was not saved (see the log)"};
            }
        } else if (name == "course") {
            auto* path = Engine::FindObjectOfType<CurvedPath>();
            if (!path || !path->GeneratedBranch()) throw CommandError{"no level path has been generated yet"};
            reply["start"] = Vec(path->StartPoint());
            reply["levelLength"] = path->LevelLength();
            reply["finishZ"] = path->StartPoint().z + path->LevelLength();
            reply["end"] = Vec(path->GeneratedBranch()->EndPoint);
            json pending = json::array(), live = json::array();
            if (auto* structures = Engine::FindObjectOfType<StructuresGenerator>()) {
                for (const auto& [at, row] : structures->Points())
                    pending.push_back({{"type", Engine::NameOf(row->Type())}, {"position", Vec(at)}});
                for (const Engine::Ref<Structure>& structure : structures->Structures()) {
                    if (!structure || !structure->GeneratedStructure()) continue;
                    Engine::GameObject* shown = structure->Shown();
                    Engine::Transform* where = shown ? shown->transform() : structure->transform();
                    live.push_back({{"type", Engine::NameOf(structure->GeneratedStructure()->Type())},
                                    {"position", Vec(where->position())},
                                    {"shown", shown && shown->activeInHierarchy()}});
                }
            }
            reply["pending"] = pending;
            reply["live"] = live;
            auto* caves = Engine::FindObjectOfType<CavesGenerator>();
            reply["wallParts"] = caves ? caves->SummaryGeneratedPoints().size() : 0;
        } else if (name == "autopilot") {
            const json& on = Field(cmd, "on");
            if (!on.is_boolean()) throw CommandError{"field 'on' must be true or false"};
            _app.SetAutopilot(on.get<bool>());
        } else if (name == "haptics") {
            json played = json::array();
            for (AppCore::HapticType type : _app.haptics().Played())
                played.push_back({{"type", AppCore::ToString(type)}});
            _app.haptics().Clear();
            reply["haptics"] = played;
        } else if (name == "quit") {
            _quit = true;
        } else if (name == "click" || name == "ads" || name == "events" || name == "sounds" ||
                   name == "screenshot") {
            throw CommandError{"'" + name + "' is not available yet: its system is not built into this game"};
        } else {
            throw CommandError{"unknown command '" + name + "'"};
        }
        reply["ok"] = true;
    } catch (const json::exception& e) {
        reply = json{{"ok", false}, {"error", std::string("malformed JSON: ") + e.what()}};
    } catch (const CommandError& e) {
        reply = json{{"ok", false}, {"error", e.message}};
    }
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

int Automation::RunOverStdio() {
    std::string line;
    while (!_quit && std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::cout << Handle(line) << '\n' << std::flush;
    }
    _app.PrintBench();
    return 0;
}

}  // namespace Vantora::App
