/*
 * Runs the game's sound controller against the real audio and time services, with a recording
 * backend in place of a sound device. Build creates the services first, then the controller with
 * its rows, and runs one frame so the sources exist before a test looks at them. Ordinary sounds
 * and music are checked through the audio service by clip name, while wind and ambience have
 * sources of their own that the tests read directly. Pauses go through the time service and the
 * sound setting through PlayerData, and both reach the controller from there.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/audio/AudioController.h"
#include "framework/time/TimeManager.h"
#include "game/audio/AudioController.h"
#include "game/score/PlayerData.h"
#include "tests/game/TestServices.h"

using Engine::AudioClip;
using Engine::AudioSource;
using Vantora::AudioController;
using Vantora::GameState;
using Vantora::SoundAction;
using Vantora::SoundData;
using Vantora::SoundType;

namespace {

// `custom` gives the row its own source and also makes it loop, play from the start and use the
// longer clip. The bounds lo and hi limit where later volume changes can take it.
SoundData Row(SoundType type, const char* clip, float volume, bool custom = false, float lo = 0,
              float hi = 1) {
    SoundData row;
    row._soundType = type;
    row._audioClip = AudioClip::Create(clip, custom ? 4.0f : 0.5f);
    row._volume = volume;
    row._customAudioSource = custom;
    row._minVolume = lo;
    row._maxVolume = hi;
    row._loop = custom;
    row._playFromStart = custom;
    return row;
}

// The audio service, the time service and the sound controller with wind and ambience on their own
// sources, in a world on the virtual clock.
class SoundControllerTest : public ::testing::Test {
protected:
    // The backend has to be current before Build creates anything that plays sound.
    void SetUp() override { Engine::AudioBackend::SetCurrent(&backend); }
    void TearDown() override {
        // The time scale is shared by the whole process, so a test that stops halfway through a
        // pause would otherwise freeze the ones after it.
        Engine::Time::setTimeScale(1);
        Engine::AudioBackend::SetCurrent(nullptr);
    }
    void Build(bool soundOn) {
        // Set before the controller exists, so it starts up with the sound setting already in
        // place.
        Vantora::PlayerData::setSound(soundOn);
        Engine::GameObject::Create("AudioController")->AddComponent<AppCore::AudioController>();
        time = Engine::GameObject::Create("TimeManager")->AddComponent<AppCore::TimeManager>();
        controller = Engine::GameObject::Create("Sounds")->AddComponent<AudioController>();
        // Half a second is 30 frames on the virtual clock. The tests run more than that to finish
        // a fade and fewer to catch one midway.
        controller->_fadeDuration = 0.5f;
        controller->_soundDatas = {Row(SoundType::Crash, "crash", 0.9f),
                                   Row(SoundType::Wind, "wind", 0.25f, true, 0.1f, 0.9f),
                                   Row(SoundType::Ambient, "air", 0.3f, true, 0.12f, 0.3f)};
        // The music shares the Ambient type with the "air" row but is kept apart from it: it plays
        // through the service and is found by its clip name.
        controller->_bgSoundData = Row(SoundType::Ambient, "music", 0.35f);
        // The controller's startup runs in this frame; the dedicated sources are looked up after
        // it.
        world.RunFrame();
        wind = controller->CustomSource(SoundType::Wind);
        ambient = controller->CustomSource(SoundType::Ambient);
        ASSERT_NE(wind, nullptr);
        ASSERT_NE(ambient, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame();
    }
    AppCore::IAudioController& service() { return AppCore::AudioController::Instance.Get(); }

    Engine::World world;
    VantoraTest::TestSavedData saved;
    Engine::RecordingAudioBackend backend;
    AppCore::TimeManager* time = nullptr;
    AudioController* controller = nullptr;
    AudioSource* wind = nullptr;
    AudioSource* ambient = nullptr;
};

}  // namespace

TEST_F(SoundControllerTest, StartsTheMusicAndTheDedicatedSourcesAtTheirVolumes) {
    Build(true);
    EXPECT_EQ(&AudioController::Instance.Get(), controller);
    EXPECT_TRUE(service().IsMusicPlaying(std::string_view("music")));
    EXPECT_FLOAT_EQ(service().GetMusicVolume(), 0.35f);
    EXPECT_TRUE(wind->isPlaying());
    EXPECT_TRUE(wind->loop());
    EXPECT_FLOAT_EQ(wind->volume(), 0.25f);
    // With no volume given, the row's own 0.9 is used.
    controller->PlaySound(SoundType::Crash);
    EXPECT_TRUE(controller->IsPlaying(SoundType::Crash));
    EXPECT_FLOAT_EQ(service().GetSourceVolume(std::string_view("crash")), 0.9f);
}

TEST_F(SoundControllerTest, GameplayFadesDedicatedSourcesToTheirMinimumAndLoseSnapsThemBack) {
    Build(true);
    controller->SetGameState(GameState::Gameplay);
    // Fifteen frames are a quarter second, half of the fade. The 20 after them bring the total to
    // 35, past the 30 it needs.
    Frames(15);
    EXPECT_LT(wind->volume(), 0.25f);
    EXPECT_GT(wind->volume(), 0.1f) << "still fading after a quarter second";
    Frames(20);
    EXPECT_FLOAT_EQ(wind->volume(), 0.1f);
    EXPECT_FLOAT_EQ(ambient->volume(), 0.12f);

    controller->SetSoundVolume(SoundType::Wind, 1.5f);
    Frames(40);
    EXPECT_FLOAT_EQ(wind->volume(), 0.9f) << "a value past 1 is the row's maximum";

    // Starts a new fade and leaves it unfinished after 5 of its 30 frames, so that Lose has
    // something to cancel. The 40 frames after the snap are long enough for a surviving fade to
    // show.
    controller->SetSoundVolume(SoundType::Wind, 0.5f);
    Frames(5);
    controller->SetGameState(GameState::Lose);
    EXPECT_FLOAT_EQ(wind->volume(), 0.25f) << "at once";
    EXPECT_FLOAT_EQ(ambient->volume(), 0.3f);
    Frames(40);
    EXPECT_FLOAT_EQ(wind->volume(), 0.25f) << "the killed fade does not come back";
}

TEST_F(SoundControllerTest, SoundOnWhilePausedLeavesDedicatedSourcesPaused) {
    Build(true);
    time->setIsPaused(true);
    // No frame has run since the pause, so the event is handled inside setIsPaused itself.
    EXPECT_FALSE(wind->isPlaying()) << "the pause event reached the controller";
    // Turning Sound off and on again would normally start the dedicated sources; during a pause
    // that has to wait for the resume.
    Vantora::PlayerData::ChangeSoundSettings(false);
    Vantora::PlayerData::ChangeSoundSettings(true);
    EXPECT_FALSE(wind->isPlaying()) << "time scale 0 keeps them paused";
    time->setIsPaused(false);
    EXPECT_TRUE(wind->isPlaying());
    EXPECT_TRUE(ambient->isPlaying());
}

TEST_F(SoundControllerTest, PauseAndResumeBringSoundsBackAtFullVolume) {
    Build(true);
    // The 0.4 differs from both the row's 0.9 and the 1.0 expected after resuming, so the check at
    // the end shows which volume was used.
    controller->PlaySound(SoundType::Crash, 0.4f);
    time->setIsPaused(true);
    Frames(2);
    EXPECT_FALSE(service().IsSoundPlaying(std::string_view("crash")));
    time->setIsPaused(false);
    Frames(1);
    EXPECT_TRUE(service().IsSoundPlaying(std::string_view("crash")));
    EXPECT_FLOAT_EQ(service().GetSourceVolume(std::string_view("crash")), 1.0f);
}

TEST_F(SoundControllerTest, WithSoundOffNothingPlaysButTheMutedMusic) {
    Build(false);
    controller->PlaySound(SoundType::Crash);
    EXPECT_FALSE(controller->IsPlaying(SoundType::Crash));
    // Stopping a sound that never started must be harmless.
    controller->StopSound(SoundType::Crash, 0);
    EXPECT_TRUE(service().IsMusicPlaying()) << "the music starts";
    Frames(1);
    EXPECT_TRUE(AppCore::AudioController::Instance.Exists());
    // The tests otherwise use the service through its interface; the cast reaches the concrete
    // class for its music source.
    auto* music =
        static_cast<AppCore::AudioController&>(AppCore::AudioController::Instance.Get()).MusicSource();
    EXPECT_TRUE(music->mute()) << "but muted";
    EXPECT_FALSE(wind->isPlaying());
    EXPECT_FALSE(ambient->isPlaying());
    for (const auto& e : controller->TakeSoundEvents()) EXPECT_NE(e.action, SoundAction::Play);
}

TEST_F(SoundControllerTest, EventsReportPlaysStopsAndVolumeChangesOnce) {
    Build(true);
    // Throws away the events from startup, so only the calls below are counted.
    controller->TakeSoundEvents();
    controller->PlaySound(SoundType::Crash);
    controller->StopSound(SoundType::Crash, 0);
    // No frame runs between these calls, so wind hasn't moved yet. The event still carries 0.9,
    // which means it reports the volume the fade is heading for, not the current one.
    for (int i = 0; i < 5; ++i) controller->SetSoundVolume(SoundType::Wind, 1);
    auto events = controller->TakeSoundEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].action, SoundAction::Play);
    EXPECT_FLOAT_EQ(events[0].volume, 0.9f);
    EXPECT_EQ(events[1].action, SoundAction::Stop);
    EXPECT_EQ(events[2].action, SoundAction::Volume);
    EXPECT_EQ(events[2].sound, SoundType::Wind);
    EXPECT_FLOAT_EQ(events[2].volume, 0.9f) << "a fade aimed at the same volume every frame is one event";
    // Taking the events also empties the list.
    EXPECT_TRUE(controller->TakeSoundEvents().empty());
}

TEST_F(SoundControllerTest, ASoundWithoutARowIsSkippedWithOneError) {
    Build(true);
    // Capturing starts after Build, so messages from startup can't add to the count.
    Engine::LogCapture log;
    controller->PlaySound(SoundType::Bird);
    // A second call for the same missing row, by another method, must not log again.
    controller->SetSoundVolume(SoundType::Bird, 1);
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.Contains("Bird"));
    EXPECT_FALSE(controller->IsPlaying(SoundType::Bird));
}

TEST_F(SoundControllerTest, SoundTurnedOffDuringAPauseLeavesNoSoundHeldForLater) {
    Build(true);
    controller->PlaySound(SoundType::Crash);
    time->setIsPaused(true);
    // The order matters: the crash is already paused when Sound goes off, so resuming has to
    // release it even though it can't be heard.
    Vantora::PlayerData::ChangeSoundSettings(false);
    time->setIsPaused(false);
    EXPECT_FALSE(service().IsSoundPaused(std::string_view("crash"))) << "resumed, muted";
    // Forty frames are about 0.67 seconds, longer than the crash clip's 0.5, so the sound can
    // finish and be cleaned up.
    Frames(40);
    EXPECT_FALSE(controller->IsPlaying(SoundType::Crash)) << "it ran out and was swept";
    EXPECT_FALSE(wind->isPlaying()) << "dedicated sources wait for Sound";
    Vantora::PlayerData::ChangeSoundSettings(true);
    EXPECT_TRUE(wind->isPlaying());
}
