/*
 * Exercises the audio service by calling it, stepping the world's frames and then inspecting the
 * sources it owns. The fixture puts a recording backend and in-memory preferences in place before
 * it creates the data manager and the service, so no sound hardware or stored file is involved.
 * Stepping matters because mutes, fades and the removal of finished sounds take effect as frames
 * run, and several tests check the state both before and after a particular frame. Weak references
 * show whether a source was really destroyed, where a plain pointer could no longer be read.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "framework/audio/AudioButtons.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/NullAudioController.h"
#include "framework/data/DataManager.h"

using AppCore::AudioController;
using Engine::AudioClip;
using Engine::AudioSource;

namespace {

// Fixed test values, so each fixture's data manager is built with the same input. The loop adds
// ten keys, Salt0 to Salt9.
AppCore::EncryptedPrefsSecret Secret() {
    AppCore::EncryptedPrefsSecret secret;
    secret.privateKey = "AudioTestKey";
    for (int i = 0; i < 10; ++i) secret.keys.push_back("Salt" + std::to_string(i));
    return secret;
}

// The service with saved data and a recording backend, on the virtual clock (1/60 s a frame).
class AudioServiceTest : public ::testing::Test {
protected:
    // The backend and preferences become current before any component exists, so a component that
    // looks them up on creation finds them. The data manager is created ahead of the service.
    void SetUp() override {
        Engine::AudioBackend::SetCurrent(&backend);
        Engine::PrefsStore::SetCurrent(&prefs);
        Engine::GameObject::Create("DataManager")->AddComponent<AppCore::DataManager>(Secret());
        service = Engine::GameObject::Create("AudioController")->AddComponent<AudioController>();
    }
    // Runs while the members are still alive. They are destroyed in reverse order, so the world
    // goes last, after the backend and preferences. Clearing the current pointers here keeps
    // components that die with the world from reaching those objects through them.
    void TearDown() override {
        Engine::PrefsStore::SetCurrent(nullptr);
        Engine::AudioBackend::SetCurrent(nullptr);
    }
    // Writes the stored value directly and does not call the service, so the service has to pick
    // up the change by itself.
    void SetSound(bool on) { prefs.SetInt("Sound_d_int", on ? 1 : 0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame();
    }

    Engine::World world;
    Engine::RecordingAudioBackend backend;
    Engine::MemoryPrefsStore prefs;
    // Not owned by the fixture: the component lives on its game object in the world.
    AudioController* service = nullptr;
    std::shared_ptr<AudioClip> blip = AudioClip::Create("blip", 0.05f);
    std::shared_ptr<AudioClip> hum = AudioClip::Create("hum", 2.0f);
    // Ten seconds are 600 frames, more than any test here steps, so a song does not reach its end
    // during a test.
    std::shared_ptr<AudioClip> songA = AudioClip::Create("a", 10.0f);
    std::shared_ptr<AudioClip> songB = AudioClip::Create("b", 10.0f);
};

}  // namespace

// Does without the fixture, whose SetUp would already have created a service. With none
// registered, Instance still answers calls, returning 0 or false, so callers need no null check.
TEST(AudioServiceInstance, IsTheSilentServiceUntilOneIsCreatedAndAfterItGoes) {
    EXPECT_FALSE(AudioController::Instance.Exists());
    EXPECT_EQ(AudioController::Instance->Play(AudioClip::Create("x", 1), 0, false), 0.0f);
    EXPECT_FALSE(AudioController::Instance->Stop(std::string_view("x"), 0));
    {
        // The inner scope ends the world's life, and with it the first service, before the last
        // check that no instance exists.
        Engine::World world;
        auto* first = Engine::GameObject::Create("AudioController")->AddComponent<AudioController>();
        EXPECT_EQ(&AudioController::Instance.Get(), first);
        Engine::GameObject* second = Engine::GameObject::Create("AudioController");
        second->AddComponent<AudioController>();
        // The duplicate's removal gets a frame to run before Instance is checked again.
        world.RunFrame();
        EXPECT_EQ(&AudioController::Instance.Get(), first) << "the first stays, the second removes itself";
    }
    EXPECT_FALSE(AudioController::Instance.Exists());
}

TEST_F(AudioServiceTest, SoundOffMutesNewSoundsByTheNextFrameAndKeepsTheMusicMuted) {
    struct Case {
        bool soundOn;
        bool muted;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.soundOn ? "Sound on" : "Sound off");
        SetSound(c.soundOn);
        service->PlayMusic(songA, 0);
        service->Play(hum, 0, true);
        Frames(1);
        AudioSource* sound = service->FindSource(hum);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->mute(), c.muted);
        EXPECT_EQ(service->MusicSource()->mute(), c.muted);
        EXPECT_TRUE(sound->isPlaying()) << "muted, not stopped";
        Frames(30);
        EXPECT_EQ(service->MusicSource()->mute(), c.muted) << "and stays so";
        // Clears the looping sound, so the second case finds a source started under its own
        // setting and not the one left by the first.
        service->Stop(0);
        Frames(2);
    }
}

TEST_F(AudioServiceTest, AOneShotIsSweptTheFrameAfterItEnds) {
    service->Play(blip, 0, false);
    service->Play(hum, 0, true);
    AudioSource* oneShot = service->FindSource(blip);
    // Taken while the source is alive. After the sweep the plain pointer must not be used, and
    // only this reference can tell that the source is gone.
    Engine::Ref<AudioSource> ref(oneShot);
    int frames = 0;
    // The cap of 10 frames keeps the test from hanging if the sound never ends. Reading the plain
    // pointer is valid here because the sweep comes a frame after the end.
    while (oneShot->isPlaying() && frames < 10) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(oneShot->isPlaying()) << "0.05 s is three frames";
    EXPECT_EQ(service->SourceCount(), 2) << "still owned in the frame it ends";
    Frames(1);
    EXPECT_EQ(service->SourceCount(), 1);
    EXPECT_EQ(service->FindSource(blip), nullptr);
    EXPECT_FALSE(ref) << "its source is destroyed";
    EXPECT_NE(service->FindSource(hum), nullptr) << "a loop is never finished";
}

TEST_F(AudioServiceTest, AsASceneLoadListenerItCutsTheSoundsAndTakesANewHolderAfter) {
    // The handlers are called through the listener interfaces, as a scene loader would reach them,
    // and in load order: started, then ended.
    AppCore::ISceneLoadStartedListener& started = *service;
    AppCore::ISceneLoadEndedListener& ended = *service;
    service->Play(hum, 0, true);
    // Both references are taken before the load starts, because the service forgets the source at
    // once and FindSource could no longer return it.
    Engine::Ref<AudioSource> playing(service->FindSource(hum));
    Engine::Ref<Engine::GameObject> holder(playing->gameObject());
    started.OnSceneLoadStartedHandler(AppCore::SceneName::Main);
    EXPECT_EQ(service->SourceCount(), 0) << "forgotten at once";
    Frames(2);
    EXPECT_FALSE(playing) << "and destroyed once its zero-length fade completes";
    ended.OnSceneLoadEndedHandler(AppCore::LoadSceneResult::Success, AppCore::SceneName::Main);
    service->Play(blip, 0, false);
    ASSERT_NE(service->FindSource(blip), nullptr);
    EXPECT_NE(service->FindSource(blip)->gameObject(), holder.get()) << "later sounds go to a new holder";
    EXPECT_EQ(service->FindSource(blip)->gameObject()->name(), "AudioController_Sounds");
}

TEST_F(AudioServiceTest, PauseThenUnPauseResumesEverySoundAtVolumeOne) {
    // The two sounds start at different volumes, 0.3 and 0.7, so finding both at 1 after the
    // resume shows that neither value was restored.
    service->PlayVolume(hum, 0, true, 0.3f);
    service->PlayVolume(songA, 0, false, 0.7f);
    Frames(5);
    service->Pause(0);
    Frames(1);
    for (int i = 0; i < service->SourceCount(); ++i) EXPECT_FALSE(service->SourceAt(i)->isPlaying());
    EXPECT_TRUE(service->IsSoundPaused(hum));
    // A paused source reports that it is not playing, just as a finished one does. These frames
    // give the sweep the chance to confuse the two.
    Frames(20);
    EXPECT_EQ(service->SourceCount(), 2) << "paused sounds are not swept";
    service->UnPause(0, false);
    Frames(1);
    for (int i = 0; i < service->SourceCount(); ++i) {
        EXPECT_TRUE(service->SourceAt(i)->isPlaying());
        EXPECT_FLOAT_EQ(service->SourceAt(i)->volume(), 1.0f) << "not the volume it was started with";
    }
    EXPECT_FALSE(service->IsSoundPaused(hum));
}

TEST_F(AudioServiceTest, PlayMusicCrossFadesTheOldClipOutAndTheNewOneIn) {
    service->SetMusicVolume(0.8f, 0);
    service->PlayMusic(songA, 0);
    Frames(1);
    AudioSource* a = service->MusicSource();
    // The old source is destroyed when the cross-fade ends, so the final check uses this reference
    // and no longer the pointer.
    Engine::Ref<AudioSource> oldRef(a);
    EXPECT_FLOAT_EQ(a->volume(), 0.8f) << "no fade: at the music volume at once";

    service->PlayMusic(songB, 2);
    AudioSource* b = service->MusicSource();
    ASSERT_NE(a, b);
    EXPECT_TRUE(b->loop());
    // Sixty frames are half of the 2 s fade, so both volumes must lie strictly between 0 and 0.8.
    // The 62 frames further down bring the total to 122, just past the 120 that the fade needs.
    Frames(60);
    EXPECT_GT(a->volume(), 0.0f);
    EXPECT_LT(a->volume(), 0.8f);
    EXPECT_GT(b->volume(), 0.0f);
    EXPECT_LT(b->volume(), 0.8f);
    EXPECT_NEAR(a->volume() + b->volume(), 0.8f, 1e-3f) << "one fades out as the other fades in";
    Frames(62);
    EXPECT_FALSE(oldRef) << "the old source is destroyed after the fade";
    EXPECT_FLOAT_EQ(b->volume(), 0.8f);
    EXPECT_TRUE(service->IsMusicPlaying(songB));
    EXPECT_FALSE(service->IsMusicPlaying(songA));
}

TEST_F(AudioServiceTest, LookupsByClipAndByNameAnswerFalseForWhatIsNotPlaying) {
    // Only this clip is added to the catalogue, so it can be started by name. A successful start
    // returns the clip's length, here 2 s, and a failed one returns 0.
    service->AddClip(hum);
    EXPECT_FALSE(service->Stop(blip, 0)) << "never played";
    EXPECT_FALSE(service->Stop(std::string_view("blip"), 0));
    EXPECT_FLOAT_EQ(service->GetSourceVolume(blip), 0.0f);
    EXPECT_FLOAT_EQ(service->Play(std::string_view("hum"), 0, true), 2.0f) << "started from the catalogue";
    EXPECT_TRUE(service->IsSoundPlaying(std::string_view("hum")));
    EXPECT_TRUE(service->IsSoundPlaying(hum));
    {
        // The capture is scoped to the one failing call, so the messages it checks cannot come
        // from earlier lookups.
        Engine::LogCapture log;
        EXPECT_FLOAT_EQ(service->Play(std::string_view("nothing"), 0, false), 0.0f);
        EXPECT_TRUE(log.Contains("No clip received"));
        EXPECT_TRUE(log.Contains("nothing"));
    }
    EXPECT_TRUE(service->Stop(std::string_view("hum"), 0));
    // Even a stop with zero fade time needs frames before its source is gone.
    Frames(2);
    EXPECT_FALSE(service->IsSoundPlaying());
    EXPECT_EQ(service->SourceCount(), 0) << "the stop and the sweep removed both";
}

TEST_F(AudioServiceTest, AVolumeChangeFinishesAPendingStopAtOnce) {
    service->Play(hum, 0, true);
    AudioSource* source = service->FindSource(hum);
    // The 5 s fade takes 300 frames, so after the 10 stepped below the stop is still pending and
    // the source still counted.
    service->StopSource(source, 5);
    Frames(10);
    EXPECT_EQ(service->SourceCount(), 1) << "still fading out";
    // The new volume change completes the running fade instead of dropping it, so the stop's own
    // completion removes the source within this call, with no frame stepped. The pointer should
    // not be used after this.
    service->SetVolumeSource(source, 1, 0);
    EXPECT_EQ(service->SourceCount(), 0) << "the stop's completion ran";
}

TEST_F(AudioServiceTest, AudioButtonsRestartTheirClipOnEveryTap) {
    service->AddClip(hum);
    auto* byClip = Engine::GameObject::Create("ClipButton")->AddComponent<AppCore::AudioClipButton>();
    byClip->_audioClip = blip;
    auto* byName = Engine::GameObject::Create("NameButton")->AddComponent<AppCore::AudioNameButton>();
    byName->_audioClipName = "hum";
    // Three taps, one frame apart, fall within the three frames that the short clip lasts. If a
    // tap did not stop the previous sound, several sources for each clip would still be owned at
    // the end.
    for (int tap = 0; tap < 3; ++tap) {
        byClip->OnClick();
        byName->OnClick();
        Frames(1);
    }
    int blips = 0, hums = 0;
    for (int i = 0; i < service->SourceCount(); ++i) {
        // Each comparison adds 0 or 1, which counts the sources that hold the clip.
        blips += service->SourceAt(i)->clip() == blip;
        hums += service->SourceAt(i)->clip() == hum;
    }
    EXPECT_EQ(blips, 1) << "each tap stops the last one";
    EXPECT_EQ(hums, 1);
    EXPECT_TRUE(service->IsSoundPlaying(std::string_view("hum")));
}
