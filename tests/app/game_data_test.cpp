/*
 * Checks that the loader accepts the shipped data and that its errors name the file or field at
 * fault. Each test works on a temporary copy, which Edit can damage in one place. LoadError then
 * turns the loader's exception into text to search.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "app/DataFile.h"
#include "app/GameData.h"

namespace fs = std::filesystem;
using Vantora::App::DataError;
using Vantora::App::LoadGameData;

namespace {

// A copy of the shipped scene data with one file rewritten.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps runs at the same time from sharing a directory.
        dir = fs::temp_directory_path() / ("vantora-data-" + std::to_string(std::random_device{}()));
        fs::copy(VANTORA_SOURCE_DATA_DIR, dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The pattern is a regular expression and only its first match is replaced, so literal braces
    // need escaping.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(dir / file);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = std::regex_replace(text.str(), std::regex(from), to, std::regex_constants::format_first_only);
        // Fails if the pattern matched nothing; otherwise a changed data file would leave the case
        // testing undamaged data.
        ASSERT_NE(s, text.str()) << "the edit must change " << file;
        std::ofstream(dir / file) << s;
    }
    // Only DataError becomes text. Another exception type escapes and fails the test.
    std::string LoadError() {
        try {
            LoadGameData(dir.string());
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }
    fs::path dir;
};

}  // namespace

TEST_F(GameDataTest, ShippedDataLoads) { EXPECT_EQ(LoadError(), ""); }

TEST_F(GameDataTest, ErrorsNameTheFileAndTheField) {
    struct Case {
        std::string file, from, to, expected;
    };
    // The second case removes the comma with the field, so the file stays valid JSON and the
    // loader gets as far as the missing field. The last case breaks the syntax itself.
    const Case cases[] = {
        {"level_path.json", "\"_maxLevel\": 30", "\"_maxLevel\": \"thirty\"", "level_path.json: field 'curvedPath._maxLevel' must be a number"},
        {"level_path.json", "\"_minSineRate\": 3,", "", "field 'splineSettings._minSineRate' is missing"},
        {"level_path.json", "\"_minLevelLength\": 2500", "\"_minLevelLength\": 20000", "must not exceed _maxLevelLength"},
        {"scene.json", "\"endDistance\": [0-9]+", "\"endDistance\": 1", "scene.json: field 'fog.endDistance'"},
        {"cave.json", "\\{", "{{", "cave.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one edit cannot cause the next case's error.
        SetUp();
        Edit(c.file, c.from, c.to);
        std::string error = LoadError();
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.file << ": got '" << error << "'";
        TearDown();
    }
}

TEST_F(GameDataTest, MissingFileIsNamed) {
    fs::remove(dir / "themes.json");
    EXPECT_NE(LoadError().find("themes.json: cannot be read"), std::string::npos);
}
