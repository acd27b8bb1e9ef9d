// A purchase and a win, stopped at every write they make to the save as a kill -9 would stop them:
// after each stop the file holds the save wholly before or wholly after the action.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ContentTest.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SqlitePrefsStore.h"
#include "game/flow/GameManager.h"
#include "game/score/PlayerData.h"
#include "game/score/ScoreManager.h"
#include "game/shop/CharacterSkinOffer.h"
#include "game/shop/IShopConfirmation.h"

using namespace Vantora;
namespace fs = std::filesystem;

namespace {

constexpr int kStopped = 3;
constexpr int kFinished = 0;

// Forwards to the SQLite store; once armed, the process ends right before its Nth write (a set, a
// delete or a batch's commit) reaches the store underneath.
class StopAtWrite final : public Engine::PrefsStore {
public:
    StopAtWrite(std::unique_ptr<PrefsStore> store, int stopAt) : _store(std::move(store)), _stopAt(stopAt) {}

    // From here on the writes count.
    void Arm() {
        _armed = true;
        if (_stopAt == 0) _exit(kStopped);
    }

    std::optional<Engine::PrefsValue> Find(std::string_view key) const override { return _store->Find(key); }
    bool Set(std::string_view key, const Engine::PrefsValue& value) override {
        Reach();
        return _store->Set(key, value);
    }
    bool DeleteKey(std::string_view key) override {
        Reach();
        return _store->DeleteKey(key);
    }
    bool DeleteAll() override {
        Reach();
        return _store->DeleteAll();
    }
    std::vector<Engine::PrefsEntry> Entries() const override { return _store->Entries(); }

protected:
    void BeginWrites() override { _store->BeginBatch(); }
    bool CommitWrites() override {
        Reach();
        return _store->EndBatch();
    }

private:
    void Reach() {
        if (_armed && ++_writes == _stopAt) _exit(kStopped);
    }

    std::unique_ptr<PrefsStore> _store;
    const int _stopAt;
    bool _armed = false;
    int _writes = 0;
};

// Answers yes at once.
class Yes final : public IShopConfirmation {
public:
    void ShowBlocker() override {}
    void HideBlocker() override {}
    void BuyProduct(std::function<void()> onConfirm, const std::string&, const std::string&) override {
        onConfirm();
    }
};

// Runs `act` in a child on the save in `file`: the scene is built, then the store is armed to stop
// at write `stopAt` (0: before the action, INT_MAX: never). Answers how the child ended.
int RunStopped(const fs::path& file, int stopAt, const std::function<void(StopAtWrite&)>& act) {
    const pid_t child = fork();
    if (child == 0) {
        StopAtWrite store(Engine::SqlitePrefsStore::Open(file), stopAt);
        act(store);
        _exit(kFinished);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using Save = std::map<std::string, std::string>;

Save Read(const fs::path& file) {
    Save save;
    auto store = Engine::SqlitePrefsStore::Open(file);
    for (const auto& entry : store->Entries())
        save[entry.key] = std::visit(
            [](const auto& v) -> std::string {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    return v;
                else
                    return std::to_string(v);
            },
            entry.value);
    return save;
}

// Only the keys the action changes, so writes made while the scene is built do not count.
Save Only(const Save& save, const std::set<std::string>& keys) {
    Save out;
    for (const auto& key : keys) {
        auto it = save.find(key);
        out[key] = it == save.end() ? "(absent)" : it->second;
    }
    return out;
}

std::string Describe(const Save& save) {
    std::string text;
    for (const auto& [key, value] : save) {
        text += key;
        text += "=";
        text += value;
        text += " ";
    }
    return text;
}

// Every stop from the first write to the last leaves the save before or after the action.
void ExpectWholeAtEveryStop(const char* action, const std::function<void(StopAtWrite&)>& act) {
    char pattern[] = "/tmp/vantora-crash-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path seed = dir / "seed.sqlite3";
    const fs::path file = dir / "prefs.sqlite3";
    {
        auto store = Engine::SqlitePrefsStore::Open(seed);
        store->SetFloat("PlayerScore_d_int", 1000);
        store->SetInt("Level_d_int", 20);
    }
    auto fresh = [&] {
        fs::remove(file);
        fs::copy_file(seed, file);
    };

    fresh();
    ASSERT_EQ(RunStopped(file, 0, act), kStopped);
    const Save beforeAll = Read(file);
    fresh();
    ASSERT_EQ(RunStopped(file, INT_MAX, act), kFinished);
    const Save afterAll = Read(file);
    std::set<std::string> changed;
    for (const auto& [key, value] : afterAll)
        if (!beforeAll.contains(key) || beforeAll.at(key) != value) changed.insert(key);
    for (const auto& [key, value] : beforeAll)
        if (!afterAll.contains(key)) changed.insert(key);
    ASSERT_GE(changed.size(), 2u) << action << " changes several keys: " << Describe(afterAll);
    const Save before = Only(beforeAll, changed);
    const Save after = Only(afterAll, changed);

    int stops = 0;
    for (int stopAt = 1;; ++stopAt) {
        fresh();
        const int ended = RunStopped(file, stopAt, act);
        ASSERT_TRUE(ended == kStopped || ended == kFinished) << action << " ended with " << ended;
        const Save now = Only(Read(file), changed);
        EXPECT_TRUE(now == before || now == after)
            << action << " stopped at write " << stopAt << " left " << Describe(now)
            << "\nbefore: " << Describe(before) << "\nafter: " << Describe(after);
        if (ended == kFinished) break;
        ++stops;
    }
    EXPECT_GE(stops, 2) << action << " was stopped at each of its writes";
    fs::remove_all(dir);
}

TEST(SaveCrash, APurchaseIsSavedWhollyOrNotAtAll) {
    ExpectWholeAtEveryStop("a purchase", [](StopAtWrite& store) {
        PlayerData::setCurrentPreviewCharacter(0);
        VantoraTest::ContentWorld scene;
        Engine::PrefsStore::SetCurrent(&store);
        scene.Build({"GameManager", "ScoreManager", "LevelPath", "Player", "SkinsShop"});
        scene.world.RunFrame();
        auto* offer = Engine::GameObject::Find("SkinOffer_Blonde")->GetComponent<CharacterSkinOffer>();
        offer->Initialize();
        if (!offer->CanBuy()) _exit(9);
        Yes yes;
        store.Arm();
        offer->PurchaseForInGameCurrency(yes);
    });
}

TEST(SaveCrash, AWinIsSavedWhollyOrNotAtAll) {
    ExpectWholeAtEveryStop("a win", [](StopAtWrite& store) {
        VantoraTest::ContentWorld scene;
        Engine::PrefsStore::SetCurrent(&store);
        scene.Build({"GameManager", "ScoreManager"});
        scene.world.RunFrame();
        GameManager::Instance->SetGameState(GameState::Gameplay);
        ScoreManager::Instance->AddDistanceScore(49);
        store.Arm();
        GameManager::Instance->SetGameState(GameState::Win);
    });
}

}  // namespace
