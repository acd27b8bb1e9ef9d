/*
 * Checks how saved values pass from the data container and the prefs managers into the rows of a
 * prefs store, and back. A plain value is one row under its key's text. The encrypted manager adds
 * a salt index and an MD5 check, and answers the caller's default when they do not match the
 * value. The store is reached through a global current pointer, so it is set before a DataManager
 * is used and cleared at the end. Many tests write rows directly into the store and then read them
 * through a manager. The rest cover loading the secret, reopening a SQLite file and values that
 * announce their assignments.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "engine/storage/SqlitePrefsStore.h"
#include "framework/data/DataManager.h"
#include "framework/data/Md5.h"
#include "framework/data/TrackedValue.h"
#include "tests/engine/SavedRows.h"

namespace {

namespace fs = std::filesystem;
using namespace AppCore;

// A secret of the form the parser accepts: a private key of 20 letters and digits, and ten salts
// of eight characters. Every call builds a new one, so a test can alter its copy freely.
EncryptedPrefsSecret TestSecret() {
    return {"Zq7Lm2Xv9Pt4Rb6Wn1Ks",
            {"aB3dE5gH", "iJ7kL9mN", "oP1qR3sT", "uV5wX7yZ", "A2b4C6d8", "E1f3G5h7", "J9k8L7m6", "N5o4P3q2",
             "R1s2T3u4", "V5w6X7y8"}};
}

// A record kept under a key as its JSON text.
struct Profile {
    std::string name;
    int level = 0;
    // One list of fields serves both reading and writing. Its order is also the order in the JSON
    // text, which the tests compare letter by letter.
    void Fields(Engine::JsonFields& f) {
        f("name", name);
        f("level", level);
    }
    bool operator==(const Profile&) const = default;
};

// Counts the converter's calls, so a test can tell whether it was asked at all.
class CountingConverter final : public IJsonConverter {
public:
    std::string SerializeFields(const Engine::JsonFields::Visit& visit) override {
        ++calls;
        // The real converter does the work, so the stored text and the values read back are
        // genuine while the calls are counted.
        return _engine.SerializeFields(visit);
    }
    bool DeserializeFields(std::string_view json, const Engine::JsonFields::Visit& visit) override {
        ++calls;
        return _engine.DeserializeFields(json, visit);
    }
    int calls = 0;

private:
    EngineJsonConverter _engine;
};

class TempDir {
public:
    TempDir() {
        // Must be a writable array, because mkdtemp replaces the six X characters in place with
        // the name it has chosen.
        char pattern[] = "/tmp/vantora-data-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempDir() {
        // With an error code, a failed removal is reported there and ignored, where the other
        // overload would throw out of a destructor.
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

// Sets an environment variable for the test's lifetime and restores what was there.
class ScopedEnv {
public:
    // A null value means that the variable is to be absent during the test. The name is kept as a
    // pointer, so its text must outlive this object.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old text is copied before the change, since the pointer from getenv may become
        // invalid once the variable is set again.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    // Empty when the variable did not exist, which is not the same as a variable set to an empty
    // text: the first is unset again, the second is put back.
    std::optional<std::string> _old;
};

class DataTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::PrefsStore::SetCurrent(&store); }
    void TearDown() override { Engine::PrefsStore::SetCurrent(nullptr); }

    // The service belongs to its game object, so callers do not delete the returned pointer.
    // Creating a second one in the same test makes that one remove itself.
    DataManager* CreateService(const std::string& name = "DataManager") {
        return Engine::GameObject::Create(name)->AddComponent<DataManager>(TestSecret());
    }

    Engine::World world;
    Engine::MemoryPrefsStore store;
};

// ------------------------------------------------------------------------------------------ keys

TEST(PrefsKeyTest, MemberNamesAreTheStoredKeyTexts) {
    // Saved values are found by these texts, so changing one would cut off the data stored under
    // it. The ending is part of the name and no promise about the type: PlayerScore_d_int holds a
    // float.
    const char* const names[] = {
        "CharacterIndex_d_int",
        "PlayerScore_d_int",
        "Level_d_int",
        "ThemeIndex_d_int",
        "LevelThemeIndex_d_int",
        "NightMode_d_int",
        "Vibration_d_int",
        "Sound_d_int",
        "SoundVolume_d_int",
        "OpenedCharacters_d_int",
        "InvertedControls_d_int",
        "LastLetterIndex_d_int",
        "AppInstallationTicks_d_string",
        "DailyWordTimer_d_string",
    };
    // Stops the test on a different count, because the loop below would otherwise read past the
    // end of names.
    ASSERT_EQ(AllPrefsKeys.size(), std::size(names));
    for (size_t i = 0; i < AllPrefsKeys.size(); ++i) {
        // The numeric values run from 0 without gaps, in the order of the array.
        EXPECT_EQ(static_cast<int32_t>(AllPrefsKeys[i]), static_cast<int32_t>(i));
        EXPECT_STREQ(ToString(AllPrefsKeys[i]), names[i]);
    }
}

TEST(DataManagerParseTest, ParseKeyStringTable) {
    struct Case {
        const char* name;
        bool ok;
        const char* property;
        const char* type;
        const char* manager;
    };
    // Two parts give the property and the type, and the default manager. With three parts the
    // middle one picks the manager: d the default one, E or enc the encrypted one. Four parts, a
    // single part or an empty type are refused.
    const Case cases[] = {
        {"Level_d_int", true, "Level", "int", DataManager::DefaultPrefsManagerName},
        {"A_int", true, "A", "int", DataManager::DefaultPrefsManagerName},
        {"A_E_x", true, "A", "x", DataManager::EncryptedPrefsManagerName},
        {"Coins_enc_float", true, "Coins", "float", DataManager::EncryptedPrefsManagerName},
        {"A_d_string", true, "A", "string", DataManager::DefaultPrefsManagerName},
        {"A_b_c_d", false, "", "", ""},
        {"A_", false, "", "", ""},
        {"A_e_", false, "", "", ""},
        {"Abc", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const auto& c : cases) {
        // The outputs start with a text that no case expects, so a refused name must clear all
        // three and not just return false.
        std::string property = "stale", type = "stale", manager = "stale";
        EXPECT_EQ(DataManager::ParseKeyString(c.name, property, type, manager), c.ok) << c.name;
        EXPECT_EQ(property, c.property) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(manager, c.manager) << c.name;
    }
}

// --------------------------------------------------------------------------------------- service

TEST_F(DataTest, EveryKeyIsRecordedForThePlainStore) {
    DataManager* service = CreateService();
    EXPECT_EQ(&DataManager::Instance.Get(), service);
    for (PrefsKey key : AllPrefsKeys) EXPECT_EQ(service->GetManager(key), &service->DefaultPrefsManager());
    EXPECT_EQ(service->GetManager(DataManager::EncryptedPrefsManagerName), &service->EncryptedPrefsManager());
    // Managers are found by their registered names or by a key. A name the service does not know,
    // and a key value outside the enum, both give null.
    EXPECT_EQ(service->GetManager("DefaultPrefsManager"), nullptr);
    EXPECT_EQ(service->GetManager(static_cast<PrefsKey>(99)), nullptr);
}

TEST_F(DataTest, FirstServiceStaysAndSurvivesSceneLoads) {
    Engine::SceneManager::RegisterScene("Next", [](Engine::Scene&) {});
    // Refs are used because they turn false when their object is destroyed, which is how this test
    // sees who was removed.
    Engine::Ref<DataManager> first = CreateService("First");
    Engine::Ref<Engine::GameObject> secondObject = Engine::GameObject::Create("Second");
    secondObject->AddComponent<DataManager>(TestSecret());

    // No frame has been run, so the second service must have removed its object already while it
    // was being added.
    EXPECT_FALSE(secondObject) << "a second service removes its whole object";
    EXPECT_EQ(&DataManager::Instance.Get(), first.get());

    Engine::SceneManager::LoadScene("Next");
    ASSERT_TRUE(first);
    EXPECT_EQ(&DataManager::Instance.Get(), first.get());

    // Destroying the object by hand must also withdraw Instance at once, again without a frame in
    // between.
    Engine::Object::Destroy(first->gameObject());
    EXPECT_FALSE(DataManager::Instance.Exists());
}

TEST_F(DataTest, ContainerReadsAndWritesThePlainKeys) {
    DataContainer& data = CreateService()->DataContainer();
    EXPECT_EQ(data.Level(), 0);
    EXPECT_EQ(data.PlayerScore(), 0.0f);
    EXPECT_EQ(data.Vibration(), 0) << "the container's own default is 0 for every int";
    EXPECT_EQ(data.DailyWordTimer(), "");

    data.setLevel(6);
    data.setPlayerScore(41.5f);
    data.setAppInstallationTicks("638400000000000000");
    EXPECT_EQ(store.GetInt("Level_d_int"), 6);
    // Comparing whole PrefsValue objects checks the stored type along with the number, which a
    // plain GetFloat would not show.
    EXPECT_EQ(store.Find("PlayerScore_d_int"), Engine::PrefsValue(41.5f)) << "the balance is a float";
    EXPECT_EQ(data.AppInstallationTicks(), "638400000000000000");
    // Three setters have run and there are three rows, so the reads of missing keys above stored
    // nothing either.
    EXPECT_EQ(store.Entries().size(), 3u) << "plain values write no companion keys";

    // Negative amounts are stored as 0. The default of 99 below tells a stored 0 from a missing
    // row.
    data.setLevel(-3);
    data.setPlayerScore(-2.0f);
    EXPECT_EQ(store.GetInt("Level_d_int", 99), 0);
    EXPECT_EQ(store.Find("PlayerScore_d_int"), Engine::PrefsValue(0.0f));
    // -0.0f compares equal to 0.0f, so the check above would accept it and the sign bit has to be
    // looked at separately.
    EXPECT_FALSE(std::signbit(store.GetFloat("PlayerScore_d_int"))) << "-0 would print as a debt";
}

TEST_F(DataTest, GetKeyValueAnswersTheStoredValueAsText) {
    DataManager* service = CreateService();
    // Both outputs start with values the calls must overwrite, so an untouched one shows up as a
    // failure.
    std::string value = "stale";
    bool json = true;

    // A key without a row still succeeds and answers its default as text, here 0.
    EXPECT_TRUE(service->GetKeyValue(PrefsKey::Level_d_int, value, json));
    EXPECT_EQ(value, "0");
    EXPECT_FALSE(json);

    store.SetInt("Level_d_int", 12);
    store.SetFloat("PlayerScore_d_int", 250.75f);
    store.SetString("DailyWordTimer_d_string", "not json");
    // The text follows the stored value and not the key's ending: 250.75 keeps its fraction
    // although the name ends in int. Strings come back unchanged, and a missing one is empty.
    const std::pair<PrefsKey, const char*> cases[] = {
        {PrefsKey::Level_d_int, "12"},
        {PrefsKey::PlayerScore_d_int, "250.75"},
        {PrefsKey::DailyWordTimer_d_string, "not json"},
        {PrefsKey::AppInstallationTicks_d_string, ""},
    };
    for (const auto& [key, text] : cases) {
        EXPECT_TRUE(service->GetKeyValue(key, value, json)) << ToString(key);
        EXPECT_EQ(value, text) << ToString(key);
        EXPECT_FALSE(json) << ToString(key);
    }
}

TEST_F(DataTest, ClearDeletesEveryKeyOfTheStore) {
    DataManager* service = CreateService();
    // This row belongs to no PrefsKey. Both managers write to the same store, and clearing either
    // one removes foreign rows and the other manager's rows as well.
    store.SetString("SomebodyElse", "x");
    service->DefaultPrefsManager().SetInt(PrefsKey::Level_d_int, 3);
    service->EncryptedPrefsManager().SetInt(PrefsKey::Sound_d_int, 1);

    service->EncryptedPrefsManager().Clear();
    EXPECT_TRUE(store.Entries().empty());

    store.SetString("SomebodyElse", "x");
    service->DefaultPrefsManager().Clear();
    EXPECT_TRUE(store.Entries().empty());
}

// ------------------------------------------------------------------------------------ typed values

TEST_F(DataTest, TypedValuesAreJsonTextUnderTheKey) {
    CountingConverter converter;
    DefaultPrefsManager prefs(converter);

    EXPECT_EQ(prefs.Get(PrefsKey::DailyWordTimer_d_string, Profile{"fallback", 1}), (Profile{"fallback", 1}));
    // The returned value alone would not prove this, since a converter that failed on an empty
    // text could lead to the same default.
    EXPECT_EQ(converter.calls, 0) << "an absent key answers the default without converting";

    prefs.Set(PrefsKey::DailyWordTimer_d_string, Profile{"Ada", 7});
    EXPECT_EQ(prefs.GetString(PrefsKey::DailyWordTimer_d_string), R"({"name":"Ada","level":7})");
    EXPECT_EQ(prefs.Get<Profile>(PrefsKey::DailyWordTimer_d_string), (Profile{"Ada", 7}));
    EXPECT_EQ(prefs.Get(PrefsKey::DailyWordTimer_d_string, Profile{}), (Profile{"Ada", 7}));

    // Text that cannot be parsed gives the caller's default, which for Get without a second
    // argument is a value-initialised Profile.
    store.SetString("DailyWordTimer_d_string", "{broken");
    EXPECT_EQ(prefs.Get<Profile>(PrefsKey::DailyWordTimer_d_string), Profile{}) << "unreadable text";
    EXPECT_EQ(prefs.Get<Profile>(PrefsKey::AppInstallationTicks_d_string), Profile{}) << "absent key";
}

// ------------------------------------------------------------------------------- encrypted store

class EncryptedPrefsTest : public DataTest {
protected:
    // Recomputes the check from its parts. The salt is chosen by the manager, so its index is read
    // back from the store and not predicted. With index 3 and an int of 5, the digest covers int,
    // the private key, the fourth salt and 5, joined by underscores.
    std::string Digest(const std::string& type, const std::string& valueText) {
        // The default of -1 makes a missing index row fail the range check below.
        const int index = store.GetInt("Sound_d_int_used_key", -1);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 10);
        const EncryptedPrefsSecret secret = TestSecret();
        // A failed EXPECT does not stop the function, so at() is needed: it throws on a bad index
        // where [] would read outside the vector.
        return Md5::HexDigest(type + "_" + secret.privateKey + "_" + secret.keys.at(index) + "_" + valueText);
    }

    // Declared before prefs, whose initialiser uses it, because members are built in the order of
    // their declaration.
    EngineJsonConverter converter;
    EncryptedPrefs prefs{converter, TestSecret()};
};

TEST_F(EncryptedPrefsTest, WritesTheValueWithItsCheckAndSaltIndex) {
    prefs.SetInt(PrefsKey::Sound_d_int, 5);
    // The three rows are the value, its check and the index of the salt used.
    EXPECT_EQ(store.Entries().size(), 3u);
    EXPECT_EQ(store.GetInt("Sound_d_int"), 5);
    EXPECT_EQ(store.GetString("Sound_d_int_encryption_check"), Digest("int", "5"));
    EXPECT_EQ(prefs.GetInt(PrefsKey::Sound_d_int, -1), 5);

    prefs.SetFloat(PrefsKey::Sound_d_int, 0.75f);
    // A float enters the digest as floor(value * 1000), so 0.75 becomes 750. Writing another type
    // under the same key also replaces the check.
    EXPECT_EQ(store.GetString("Sound_d_int_encryption_check"), Digest("float", "750"));
    EXPECT_EQ(prefs.GetFloat(PrefsKey::Sound_d_int), 0.75f);

    // A record is checked as a string, with its JSON text as the value.
    prefs.Set(PrefsKey::Sound_d_int, Profile{"Ada", 7});
    EXPECT_EQ(store.GetString("Sound_d_int_encryption_check"),
              Digest("string", R"({"name":"Ada","level":7})"));
    EXPECT_EQ(prefs.Get<Profile>(PrefsKey::Sound_d_int), (Profile{"Ada", 7}));
}

TEST_F(EncryptedPrefsTest, TamperedValuesReadAsTheCallersDefault) {
    struct Case {
        const char* what;
        std::function<void(Engine::PrefsStore&)> tamper;
    };
    // Each change breaks one thing. The value 6 meets a check made for 5, and the indexes 10 and
    // -1 lie just outside the ten salts.
    const Case cases[] = {
        {"value changed", [](Engine::PrefsStore& s) { s.SetInt("Sound_d_int", 6); }},
        {"check deleted", [](Engine::PrefsStore& s) { s.DeleteKey("Sound_d_int_encryption_check"); }},
        {"check in capitals",
         [](Engine::PrefsStore& s) {
             // The digest is compared exactly, so even the right one is refused when its letters
             // are in capitals.
             std::string check = s.GetString("Sound_d_int_encryption_check");
             for (char& c : check) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             s.SetString("Sound_d_int_encryption_check", check);
         }},
        {"other salt",
         [](Engine::PrefsStore& s) {
             // The remainder keeps the index valid, for example 9 becomes 0, so the refusal comes
             // from the digest and not from the range check.
             s.SetInt("Sound_d_int_used_key", (s.GetInt("Sound_d_int_used_key") + 1) % 10);
         }},
        {"salt index 10", [](Engine::PrefsStore& s) { s.SetInt("Sound_d_int_used_key", 10); }},
        {"salt index -1", [](Engine::PrefsStore& s) { s.SetInt("Sound_d_int_used_key", -1); }},
    };
    for (const auto& c : cases) {
        // Every case starts again from an intact value, so that one change cannot hide the effect
        // of another.
        store.DeleteAll();
        prefs.SetInt(PrefsKey::Sound_d_int, 5);
        c.tamper(store);
        // Two different defaults show that the answer is the caller's and not a fixed number.
        // HasKey stays true, so it does not tell whether the value can be read.
        EXPECT_EQ(prefs.GetInt(PrefsKey::Sound_d_int, -1), -1) << c.what;
        EXPECT_EQ(prefs.GetInt(PrefsKey::Sound_d_int), 0) << c.what;
        EXPECT_TRUE(prefs.HasKey(PrefsKey::Sound_d_int)) << c.what << ": only the value's own key counts";
    }

    prefs.SetString(PrefsKey::Sound_d_int, "Ada");
    store.SetString("Sound_d_int", "Eve");
    EXPECT_EQ(prefs.GetString(PrefsKey::Sound_d_int, "none"), "none");
    EXPECT_EQ(prefs.Get<Profile>(PrefsKey::Sound_d_int, Profile{"none", 0}), (Profile{"none", 0}));
}

TEST_F(EncryptedPrefsTest, FloatsAreCheckedToAThousandth) {
    // 0.7501 and 0.7509 both give 750, so the check still fits and the changed value is returned.
    // 0.7511 gives 751 and is refused.
    prefs.SetFloat(PrefsKey::Sound_d_int, 0.7501f);
    store.SetFloat("Sound_d_int", 0.7509f);
    EXPECT_EQ(prefs.GetFloat(PrefsKey::Sound_d_int, -1.0f), 0.7509f) << "same floor(value * 1000)";
    store.SetFloat("Sound_d_int", 0.7511f);
    EXPECT_EQ(prefs.GetFloat(PrefsKey::Sound_d_int, -1.0f), -1.0f);
}

TEST_F(EncryptedPrefsTest, AnotherSecretCannotReadTheValues) {
    prefs.SetInt(PrefsKey::Sound_d_int, 5);
    EncryptedPrefsSecret other = TestSecret();
    // One changed character is enough. The length and the salts stay the same, so the private key
    // alone causes the mismatch.
    other.privateKey[0] = 'Y';
    EncryptedPrefs stranger(converter, other);
    EXPECT_EQ(stranger.GetInt(PrefsKey::Sound_d_int, -1), -1);
}

TEST_F(EncryptedPrefsTest, DeleteKeyRemovesTheCompanionKeysToo) {
    // A row of another key, which has to survive while the three rows of the encrypted value go.
    store.SetInt("Level_d_int", 2);
    prefs.SetInt(PrefsKey::Sound_d_int, 5);
    prefs.DeleteKey(PrefsKey::Sound_d_int);
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.Entries()[0].key, "Level_d_int");
}

// ------------------------------------------------------------------------------------- the secret

TEST(EncryptedPrefsSecretTest, MalformedSecretsNameTheFieldButNeverTheValue) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The private keys fail by being absent, 21 characters long, containing a hyphen or being a
    // number. One salt has seven characters where eight are needed, and the error names its index.
    // An empty field stands for text that is broken as a whole, where no field name is expected.
    const Case cases[] = {
        {R"({"keys":[]})", "privateKey"},
        {R"({"privateKey":"Hidden7Hidden7Hidden","keys":["aB3dE5gH"]})", "keys"},
        {R"({"privateKey":"Hidden7Hidden7Hidden7","keys":[]})", "privateKey"},
        {R"({"privateKey":"Hidden7Hidden7Hidd-n","keys":[]})", "privateKey"},
        {R"({"privateKey":"Hidden7Hidden7Hidden","keys":["aB3dE5gH","iJ7kL9mN","oP1qR3sT","uV5wX7yZ",
            "A2b4C6d8","E1f3G5h7","J9k8L7m6","N5o4P3q2","R1s2T3u4","Hidden7"]})",
         "keys[9]"},
        {R"({"privateKey":42,"keys":[]})", "privateKey"},
        {R"({"privateKey":"Hidden7Hidden7Hidden","keys":"Hidden7"})", "keys"},
        {R"({"privateKey":"Hidden7Hid)", ""},
        {R"([])", ""},
    };
    for (const auto& c : cases) {
        // Starts out filled, so that a failed parse that wrote into it would be noticed.
        EncryptedPrefsSecret secret = TestSecret();
        std::string error;
        EXPECT_FALSE(ParseEncryptedPrefsSecret(c.json, "prefs.json", secret, error)) << c.json;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the file name.
        EXPECT_EQ(error.rfind("prefs.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        // The bad values contain this marker, so finding it in the message would mean that part of
        // the secret had been printed.
        EXPECT_EQ(error.find("Hidden7"), std::string::npos) << error;
        EXPECT_EQ(secret.privateKey, TestSecret().privateKey) << "a failed read leaves the secret as it was";
    }
}

TEST(EncryptedPrefsSecretTest, LoadsFromTheEnvironmentBeforeTheFile) {
    TempDir dir;
    const fs::path file = dir.path() / "encrypted_prefs.json";
    EncryptedPrefsSecret secret;
    std::string error;

    {
        // Removes the variable even if the machine running the test has it set, which leaves the
        // file as the only source.
        ScopedEnv unset(EncryptedPrefsSecretVariable, nullptr);
        EXPECT_FALSE(LoadEncryptedPrefsSecret(file, secret, error));
        EXPECT_EQ(error, file.string() + ": cannot be opened");

        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is loaded.
        std::ofstream(file) << Engine::JsonUtility::ToJson(TestSecret());
        ASSERT_TRUE(LoadEncryptedPrefsSecret(file, secret, error)) << error;
        EXPECT_EQ(secret.privateKey, TestSecret().privateKey);
        EXPECT_EQ(secret.keys, TestSecret().keys);
    }

    EncryptedPrefsSecret fromEnv = TestSecret();
    fromEnv.privateKey = "EnvironmentSecret123";
    // The JSON string is a temporary that lasts until the end of this statement, which is enough
    // because setenv copies the value.
    ScopedEnv set(EncryptedPrefsSecretVariable, Engine::JsonUtility::ToJson(fromEnv).c_str());
    // The file is still there with a different private key, so the key read here shows that the
    // environment comes first.
    ASSERT_TRUE(LoadEncryptedPrefsSecret(file, secret, error)) << error;
    EXPECT_EQ(secret.privateKey, "EnvironmentSecret123");
}

TEST(EncryptedPrefsSecretTest, ShippedSecretIsWellFormed) {
    // Without this, a secret set in the environment would be loaded and the shipped file would go
    // unchecked.
    ScopedEnv unset(EncryptedPrefsSecretVariable, nullptr);
    EncryptedPrefsSecret secret;
    std::string error;
    EXPECT_TRUE(
        LoadEncryptedPrefsSecret(fs::path(VANTORA_SOURCE_DATA_DIR) / "encrypted_prefs.json", secret, error))
        << error;
}

// ------------------------------------------------------------------------------------ persistence

TEST(DataPersistenceTest, ValuesSurviveReopeningTheStoreFile) {
    TempDir dir;
    const fs::path file = dir.path() / Engine::SqlitePrefsStore::FileName;
    {
        // Leaving this block destroys the service and the store, so the values read below must
        // come from the file.
        Engine::World world;
        auto store = Engine::SqlitePrefsStore::Open(file);
        Engine::PrefsStore::SetCurrent(store.get());
        auto* service = Engine::GameObject::Create("DataManager")->AddComponent<DataManager>(TestSecret());
        service->DataContainer().setLevel(4);
        service->DataContainer().setPlayerScore(123.5f);
        service->DataContainer().setDailyWordTimer("2024-03-05");
        // Reading this back needs the value, its check and its salt index to survive together, and
        // the same secret in the second service.
        service->EncryptedPrefsManager().SetInt(PrefsKey::LastLetterIndex_d_int, 17);
        service->DefaultPrefsManager().Set(PrefsKey::AppInstallationTicks_d_string, Profile{"Ada", 7});
    }
    Engine::World world;
    auto store = Engine::SqlitePrefsStore::Open(file);
    Engine::PrefsStore::SetCurrent(store.get());
    auto* service = Engine::GameObject::Create("DataManager")->AddComponent<DataManager>(TestSecret());
    EXPECT_EQ(service->DataContainer().Level(), 4);
    EXPECT_EQ(service->DataContainer().PlayerScore(), 123.5f);
    EXPECT_EQ(service->DataContainer().DailyWordTimer(), "2024-03-05");
    EXPECT_EQ(service->EncryptedPrefsManager().GetInt(PrefsKey::LastLetterIndex_d_int, -1), 17);
    EXPECT_EQ(service->DefaultPrefsManager().Get<Profile>(PrefsKey::AppInstallationTicks_d_string),
              (Profile{"Ada", 7}));
    Engine::PrefsStore::SetCurrent(nullptr);
}

// A save whose numbers do not fit: each reads as the caller's default, with one warning per key.
TEST(DataPersistenceTest, SavedNumbersThatDoNotFitReadAsTheCallersDefault) {
    // The first two numbers exceed 32 bits: 4294967297 is 2^32 + 1 and would turn into 1 if it
    // were simply cut. The others are a NULL, a text in an int row and a number too large for a
    // double.
    const std::vector<VantoraTest::SavedRow> rows = {
        {"Level_d_int", "int", "9223372036854775807"}, {"CharacterIndex_d_int", "int", "4294967297"},
        {"PlayerScore_d_int", "float", "NULL"},        {"ThemeIndex_d_int", "int", "'7'"},
        {"SoundVolume_d_int", "int", "1e999"},
    };
    VantoraTest::TempPrefsFile file;
    VantoraTest::WriteSavedRows(file.path, rows);
    Engine::World world;
    auto store = Engine::SqlitePrefsStore::Open(file.path);
    Engine::PrefsStore::SetCurrent(store.get());
    auto* service = Engine::GameObject::Create("DataManager")->AddComponent<DataManager>(TestSecret());
    Engine::LogCapture log;
    // The second pass repeats all the reads, so a warning given on every read would be counted
    // twice.
    for (int pass = 0; pass < 2; ++pass) {
        DataContainer& data = service->DataContainer();
        EXPECT_EQ(data.Level(), 0);
        EXPECT_EQ(data.CharacterIndex(), 0);
        EXPECT_EQ(data.PlayerScore(), 0.0f);
        EXPECT_EQ(data.ThemeIndex(), 0);
        EXPECT_EQ(data.SoundVolume(), 0);
        // The container's defaults are 0, which could be mistaken for a converted value. The
        // defaults 9 and 2.5 can only come from the caller.
        EXPECT_EQ(service->DefaultPrefsManager().GetInt(PrefsKey::Level_d_int, 9), 9);
        EXPECT_EQ(service->DefaultPrefsManager().GetFloat(PrefsKey::PlayerScore_d_int, 2.5f), 2.5f);
        std::string value;
        bool json = true;
        EXPECT_TRUE(service->GetKeyValue(PrefsKey::PlayerScore_d_int, value, json));
        EXPECT_EQ(value, "0");
    }
    EXPECT_EQ(log.entries().size(), rows.size()) << "one warning per key, however often it is read";
    // The quotes around the key make sure that the whole key is named and not just a longer one
    // containing it.
    for (const auto& row : rows) EXPECT_TRUE(log.Contains(std::string("\"") + row.key + "\"")) << row.key;

    service->DataContainer().setPlayerScore(12.0f);
    EXPECT_EQ(service->DataContainer().PlayerScore(), 12.0f) << "a good value replaces the bad one";
    Engine::PrefsStore::SetCurrent(nullptr);
}

// ---------------------------------------------------------------------------------- tracked values

TEST(TrackedValueTest, EveryAssignmentIsAnnounced) {
    TrackedString page("MainMenu");
    std::vector<std::string> seen;
    // Subscribing does not report the current value: seen ends up with the two assignments and
    // without MainMenu.
    page.OnValueChanged.Subscribe([&](const std::string& value) { seen.push_back(value); });
    EXPECT_EQ(page.Value(), "MainMenu");

    page.setValue("Shop");
    page.setValue("Shop");
    EXPECT_EQ(page.Value(), "Shop");
    EXPECT_EQ(seen, (std::vector<std::string>{"Shop", "Shop"})) << "an unchanged value is announced too";
}

}  // namespace
