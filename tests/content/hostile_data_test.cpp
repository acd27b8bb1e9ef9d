// Every number of the shipped scene data, set far out of range one at a time: the start either stops
// with one line naming the file and field, or runs a few frames without the heap growing past a cap.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "ContentTest.h"
#include "engine/core/Log.h"

namespace {

// Live heap bytes while a start runs; past the cap an allocation throws, so a value that sizes a
// huge allocation fails this test instead of exhausting the machine.
std::atomic<bool> g_capped{false};
std::atomic<long long> g_live{0};
constexpr long long kHeapCap = 1LL << 30;

}  // namespace

void* operator new(size_t size) {
    if (g_capped.load(std::memory_order_relaxed) &&
        g_live.fetch_add(static_cast<long long>(size), std::memory_order_relaxed) +
                static_cast<long long>(size) >
            kHeapCap)
        throw std::bad_alloc();
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    if (p && g_capped.load(std::memory_order_relaxed))
        g_live.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, size_t) noexcept {
    operator delete(p);
}
// The nothrow forms too, so every allocation and release goes through the pair above.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}

namespace {

using Json = nlohmann::ordered_json;

// The sanitizer build runs every start about ten times slower: it tries every fifteenth number, so
// each file stays within the test time-out there too.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kStride = 15;
#else
constexpr size_t kStride = 1;
#endif

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// JSON pointers of every number in `j`.
void Numbers(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    if (j.is_number()) {
        out.push_back(at);
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) Numbers(*it, at / it.key(), out);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) Numbers(j[i], at / i, out);
    }
}

class HostileNumbers : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileNumbers, StopWithOneLineOrFlyWithinTheCap) {
    const std::string file = GetParam();
    const std::string text = ReadFile(VantoraTest::kDataDir + "/" + file);
    const Json original = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    std::vector<Json::json_pointer> numbers;
    Numbers(original, Json::json_pointer(), numbers);
    ASSERT_FALSE(numbers.empty());

    Engine::LogCapture quiet;
    int refused = 0, flown = 0;
    for (size_t n = 0; n < numbers.size(); n += kStride) {
        const Json::json_pointer& at = numbers[n];
        for (double value : {-1e9, 1e9}) {
            Json changed = original;
            changed[at] = value;
            g_live = 0;
            g_capped = true;
            std::string error;
            try {
                error = VantoraTest::StartError(VantoraTest::kDataDir, {{file, changed.dump()}}, 3);
            } catch (const std::bad_alloc&) {
                g_capped = false;
                ADD_FAILURE() << file << at.to_string() << " = " << value << " grows the heap past 1 GiB";
                continue;
            }
            g_capped = false;
            if (error.empty()) {
                ++flown;
                continue;
            }
            ++refused;
            EXPECT_NE(error.find(file + ": field '"), std::string::npos)
                << at.to_string() << " = " << value << ": " << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
        quiet.Clear();
    }
    RecordProperty("refused", refused);
    RecordProperty("flown", flown);
}

// The first object in `j` that has `key`, depth first; its pointer in `at`.
bool FindWithKey(const Json& j, const std::string& key, Json::json_pointer& at) {
    if (j.is_object() && j.contains(key)) return true;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            Json::json_pointer inner = at / it.key();
            if (FindWithKey(*it, key, inner)) return at = inner, true;
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            Json::json_pointer inner = at / i;
            if (FindWithKey(j[i], key, inner)) return at = inner, true;
        }
    }
    return false;
}

// One broken piece of a data file.
struct BrokenCase {
    const char* name;
    const char* key;  // the first object holding it is the one changed
    std::function<void(Json&)> change;
    const char* field;
    const char* problem;
};

// Each case, alone in `file`, stops the start with one line naming the file, the field and what is
// wrong.
void ExpectEachStopsTheStart(const std::string& file, std::span<const BrokenCase> cases) {
    const Json original =
        Json::parse(ReadFile(VantoraTest::kDataDir + "/" + file), nullptr, true, /*ignore_comments=*/true);
    Engine::LogCapture quiet;
    for (const BrokenCase& c : cases) {
        Json changed = original;
        Json::json_pointer at;
        ASSERT_TRUE(FindWithKey(changed, c.key, at)) << c.name;
        c.change(changed[at]);
        const std::string error = VantoraTest::StartError(VantoraTest::kDataDir, {{file, changed.dump()}});
        EXPECT_NE(error.find(file + ": field '"), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": " << error;
    }
}

// A broken row template of the leaderboard page, or a broken list of its rows.
TEST(HostileTemplates, StopWithOneLineNamingTheField) {
    using Case = BrokenCase;
    const std::string unseen = "Pages/Leaderboards/Nowhere";
    const Case cases[] = {
        {"no copies", "repeat", [](Json& j) { j["repeat"]["count"] = 0; }, "repeat.count'",
         "must lie in [1,"},
        {"a count in words", "repeat", [](Json& j) { j["repeat"]["count"] = "ten"; }, "repeat.count'",
         "must be an integer"},
        {"no template", "repeat", [](Json& j) { j["repeat"].erase("node"); }, "repeat.node'", "is missing"},
        {"a stray key", "repeat", [](Json& j) { j["repeat"]["counts"] = 3; }, "repeat.counts'",
         "is not a field of a repeat"},
        {"a bad value in the template", "repeat",
         [](Json& j) { j["repeat"]["node"]["children"][0]["text"]["size"] = 0; },
         "repeat.node.children[0].text.size'", "must lie in [1, 512]"},
        {"a template field of no component", "repeat",
         [](Json& j) { j["repeat"]["node"]["children"][0]["text"]["sizes"] = 40; },
         "repeat.node.children[0].text.sizes'", "is not a field here"},
        {"a copy named after nothing", "forEachChildOf", [&](Json& j) { j["forEachChildOf"] = unseen; },
         "_rows.forEachChildOf'", "is not an object here"},
        {"a row naming what a copy lacks", "forEachChildOf",
         [](Json& j) { j["each"]["Day"] = "<Child>/Days"; }, "_rows.each.Day'", "is not an object here"},
        {"a stray key beside the rows", "forEachChildOf", [](Json& j) { j["every"] = 1; }, "_rows.every'",
         "is not a field here"},
        {"a theme element on a node that draws nothing", "LeaderboardPanel",
         [](Json& j) {
             j["UIThemeElement"] = {{"_uiComponentType", "PanelBackground"}};
         },
         "UIThemeElement._graphic'", "is left out, so it names this object, which lacks the component"},
    };
    ExpectEachStopsTheStart("ui_leaderboards.json", cases);
}

// A broken collider: the shape names the engine's collider and the other keys are its fields.
TEST(HostileColliders, StopWithOneLineNamingTheField) {
    const BrokenCase cases[] = {
        {"a shape the engine lacks", "pickupTrigger", [](Json& j) { j["pickupTrigger"]["shape"] = "cone"; },
         "player.pickupTrigger.shape'", "must be one of sphere, box, capsule"},
        {"no shape", "pickupTrigger", [](Json& j) { j["pickupTrigger"].erase("shape"); },
         "player.pickupTrigger.shape'", "is missing"},
        {"a field of another shape", "pickupTrigger", [](Json& j) { j["pickupTrigger"]["height"] = 2; },
         "player.pickupTrigger.height'", "is not a field here"},
        {"a radius in words", "bodyCollider", [](Json& j) { j["bodyCollider"]["radius"] = "wide"; },
         "player.bodyCollider.radius'", "must be a number"},
        {"a ragdoll part's capsule along no axis", "boneParts",
         [](Json& j) { j["parts"][3]["collider"]["direction"] = 3; }, "parts[3].collider.direction'",
         "must lie in [0, 2]"},
        {"a ragdoll part's box of two axes", "boneParts",
         [](Json& j) {
             j["parts"][0]["collider"]["size"] = {1, 1};
         },
         "parts[0].collider.size'", "must be [x, y, z]"},
    };
    ExpectEachStopsTheStart("player.json", cases);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, HostileNumbers,
                         ::testing::Values("ambience.json", "camera.json", "camera_follow.json", "cave.json",
                                           "character_art.json", "controls.json", "daily_reward.json",
                                           "finish_gate.json", "game_manager.json", "hazards.json",
                                           "level_path.json", "logview.json", "physics.json", "platform.json",
                                           "player.json", "portal.json", "scene.json", "scenes.json",
                                           "shooters.json", "skins_shop.json", "sounds.json", "splash.json",
                                           "startup.json", "structures.json", "themes.json", "ui.json",
                                           "ui_leaderboards.json", "ui_menu.json", "ui_results.json",
                                           "ui_panels.json"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
