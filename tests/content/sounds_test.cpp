/*
 * Checks the shipped sound catalogue and the errors that a faulty one gives. The first two tests
 * share one Library, render its clips and compare the controller's rows with the known sound
 * types. The last builds small sounds.json texts with one mistake each and looks for the file and
 * the faulty part in the start error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "ContentTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Wav.h"
#include "engine/core/Log.h"
#include "game/audio/AudioController.h"

namespace fs = std::filesystem;
using Vantora::Content::Library;

namespace {

const Library& Shipped() {
    // Loaded on the first call and kept until the program ends, so the tests share one reading of
    // the data.
    static const Library library(VantoraTest::kDataDir);
    return library;
}

}  // namespace

// Every clip goes to build/sounds/ to be listened to and measured (sox FILE -n stat).
TEST(ShippedSounds, EveryClipRendersWithinRangeAndIsWrittenOut) {
    fs::path dir = fs::path(VANTORA_BINARY).parent_path() / "sounds";
    fs::create_directories(dir);
    ASSERT_FALSE(Shipped().Clips().empty());
    for (const auto& clip : Shipped().Clips()) {
        SCOPED_TRACE(clip->name());
        ASSERT_GT(clip->sampleCount(), 0);
        // Read before samples(), whose rendering must not change the length.
        const int announced = clip->sampleCount();
        float peak = 0;
        // The absolute value lets a deep negative swing count: samples 0.3 and -0.8 give a peak of
        // 0.8.
        for (float v : clip->samples()) peak = std::max(peak, std::fabs(v));
        EXPECT_EQ(clip->sampleCount(), announced) << "rendering keeps the length the catalogue announced";
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.01f) << "silent";
        EXPECT_TRUE(Engine::WriteWav(*clip, (dir / (clip->name() + ".wav")).string()));
    }
}

TEST(ShippedSounds, EverySoundTypeHasARowAndTheMusicAClip) {
    Vantora::AudioControllerData controller;
    Shipped().Read(Shipped().File("sounds.json").Field("soundController"), controller);
    std::set<Vantora::SoundType> types;
    for (const auto& row : controller._soundDatas) {
        EXPECT_TRUE(row._audioClip) << Engine::NameOf(row._soundType);
        types.insert(row._soundType);
    }
    // The set drops repeats, so the sizes agree only when each type has a row; two rows for one
    // type count once.
    EXPECT_EQ(types.size(), Vantora::kSoundTypeNames.size());
    ASSERT_TRUE(controller._bgSoundData._audioClip);
    EXPECT_TRUE(controller._bgSoundData._loop);
    EXPECT_LT(controller._bgSoundData._volume, 0.5f) << "the music sits under the effects";
}

TEST(SoundsData, FaultsNameTheFileAndField) {
    const std::string mixer =
        R"("mixer": {"_channels": 16, "_headroom": 0.7, "_limiterThreshold": 0.9, "_limiterRelease": 0.2})";
    const std::string clip = R"({"_name": "Beep", "_length": 0.2, "_layers": [{"_wave": "Sine"}]})";
    // Builds a whole file around the given clips and rows. The music names the clip Beep, so a
    // case that renamed or left out that clip would bring in a second mistake.
    auto file = [&](const std::string& clips, const std::string& rows) {
        return "{" + mixer + R"(, "clips": [)" + clips +
               R"(], "soundController": {"_fadeDuration": 1, "_runGap": 1.5, "_bgSoundData": {"_soundType": "Ambient", "_audioClip": "Beep", "_volume": 0.3}, "_soundDatas": [)" +
               rows + "]}}";
    };
    auto error = [](const std::string& text) {
        Engine::LogCapture quiet;
        return VantoraTest::StartError(VantoraTest::kDataDir, {{"sounds.json", text}});
    };
    const std::string row = R"({"_soundType": "Crash", "_audioClip": "Beep", "_volume": 1})";
    // Without a base case that loads, a case below could fail for some other reason than its one
    // mistake.
    ASSERT_EQ(error(file(clip, row)), "") << "the base case loads";

    struct Case {
        std::string what, text, fragment;
    };
    // Each case differs from the base in its clips or in its row, not in both. The release of 0.5
    // outlasts the note's duration of 0.1, and the volume of 2 passes the limit of 1.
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
        std::string e = error(c.text);
        EXPECT_NE(e.find("sounds.json"), std::string::npos) << c.what << ": " << e;
        EXPECT_NE(e.find(c.fragment), std::string::npos) << c.what << ": " << e;
    }
}
