/*
 * Checks the sound data from two sides: the shipped folder is loaded whole and its clips and
 * controller rows are inspected, while small JSON texts built in memory go through the same loader
 * to provoke errors. The shipped tests share one loaded SoundsData, so they only read it. The
 * error test starts from a text that loads, swaps one piece at a time for a faulty one, and looks
 * for the file name and the offending field or value in the message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "app/DataFile.h"
#include "app/SoundsLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Wav.h"

namespace fs = std::filesystem;
using Vantora::App::DataError;
using Vantora::App::DataNode;
using Vantora::App::LoadSounds;
using Vantora::App::SoundsData;

namespace {

// Loaded on the first call and kept until the program ends, so the returned reference stays valid
// and both shipped tests read one copy. If loading throws, nothing is kept and the next call tries
// again.
const SoundsData& Shipped() {
    static const SoundsData data = LoadSounds(std::string(VANTORA_SOURCE_DATA_DIR));
    return data;
}

// An empty result means the text loaded. Only DataError is turned into text; an exception of
// another kind escapes and fails the test.
std::string ParseError(const std::string& text) {
    try {
        LoadSounds(DataNode::Parse(text, "sounds.json"));
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// Every clip goes to build/sounds/ to be listened to and measured (sox FILE -n stat).
TEST(ShippedSounds, EveryClipRendersWithinRangeAndIsWrittenOut) {
    const SoundsData& data = Shipped();
    fs::path dir = fs::path(VANTORA_BINARY).parent_path() / "sounds";
    fs::create_directories(dir);
    for (const auto& clip : data.clips) {
        SCOPED_TRACE(clip->name());
        ASSERT_GT(clip->sampleCount(), 0);
        float peak = 0;
        // The peak is taken by absolute value, so a swing to -1.2 breaks the limit of 1 just as
        // 1.2 does.
        for (float v : clip->samples()) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.01f) << "silent";
        EXPECT_TRUE(Engine::WriteWav(*clip, (dir / (clip->name() + ".wav")).string()));
    }
}

TEST(ShippedSounds, EverySoundTypeHasARowAndTheMusicAClip) {
    const auto& controller = Shipped().controller;
    std::set<Vantora::SoundType> types;
    for (const auto& row : controller._soundDatas) {
        EXPECT_TRUE(row._audioClip) << Engine::NameOf(row._soundType);
        types.insert(row._soundType);
    }
    // The set counts a type once however many rows it has, so the sizes agree only when no named
    // type lacks a row.
    EXPECT_EQ(types.size(), Vantora::kSoundTypeNames.size());
    ASSERT_TRUE(controller._bgSoundData._audioClip);
    EXPECT_TRUE(controller._bgSoundData._loop);
    EXPECT_LT(controller._bgSoundData._volume, 0.5f) << "the music sits under the effects";
}

TEST(SoundsLoader, FaultsNameTheFileAndField) {
    const std::string mixer =
        R"("mixer": {"_channels": 16, "_headroom": 0.7, "_limiterThreshold": 0.9, "_limiterRelease": 0.2})";
    const std::string clip = R"({"_name": "Beep", "_length": 0.2, "_layers": [{"_wave": "Sine"}]})";
    // Wraps a clip list and a row list in an otherwise valid file. The music row plays "Beep", so
    // the clip list has to define that name whatever else it holds.
    auto file = [&](const std::string& clips, const std::string& rows) {
        return "{" + mixer + R"(, "clips": [)" + clips +
               R"(], "soundController": {"_order": 0, "_fadeDuration": 1, "_bgSoundData": {"_soundType": "Ambient", "_audioClip": "Beep", "_volume": 0.3}, "_soundDatas": [)" +
               rows + "]}}";
    };
    const std::string row = R"({"_soundType": "Crash", "_audioClip": "Beep", "_volume": 1})";
    // Were the base text itself refused, the cases below could pass on an error that has nothing
    // to do with their change.
    ASSERT_EQ(ParseError(file(clip, row)), "") << "the base case loads";

    struct Case {
        std::string what, text, fragment;
    };
    const Case cases[] = {
        {"unknown wave", file(R"({"_name": "Beep", "_length": 0.2, "_layers": [{"_wave": "Pulse"}]})", row),
         "_wave"},
        {"misspelt field",
         file(R"({"_name": "Beep", "_length": 0.2, "_layers": [{"_wave": "Sine", "_atack": 1}]})", row),
         "_atack"},
        {"no length", file(R"({"_name": "Beep", "_layers": [{"_wave": "Sine"}]})", row), "_length"},
        {"frequency out of range",
         file(R"({"_name": "Beep", "_length": 0.2, "_layers": [{"_wave": "Sine", "_frequency": -5}]})", row),
         "_frequency"},
        {"release longer than the note",
         file(
             R"({"_name": "Beep", "_length": 0.2, "_layers": [{"_wave": "Sine", "_duration": 0.1, "_release": 0.5}]})",
             row),
         "_release"},
        {"twice the same name", file(clip + "," + clip, row), "used twice"},
        {"unknown clip", file(clip, R"({"_soundType": "Crash", "_audioClip": "Bang", "_volume": 1})"),
         "Bang"},
        {"unknown sound type", file(clip, R"({"_soundType": "Boom", "_audioClip": "Beep", "_volume": 1})"),
         "_soundType"},
        {"volume above 1", file(clip, R"({"_soundType": "Crash", "_audioClip": "Beep", "_volume": 2})"),
         "_volume"},
    };
    for (const Case& c : cases) {
        std::string error = ParseError(c.text);
        EXPECT_NE(error.find("sounds.json"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.what << ": " << error;
    }
}
