/*
 * Tests sound clips and sources without any audio device. Sources keep their own play position
 * from frame time and report audible changes to the current AudioBackend, here one that records
 * them as events. The tests therefore check two things: the state a source shows, such as time and
 * isPlaying, and the exact list of events it sent. A source's instance id serves as its voice in
 * those events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {
// Readable failures for event lists.
void PrintTo(const AudioEvent& e, std::ostream* os) {
    // Indexed by the enum's value, so the names must stand in the order of AudioEventType. A new
    // type needs its name at the matching place.
    static const char* const kTypes[] = {"Play", "PlayOneShot", "Pause", "UnPause", "Stop", "Volume", "Loop"};
    *os << kTypes[static_cast<int>(e.type)] << "(" << e.voice << ", \"" << e.clip << "\", " << e.volume
        << ", " << (e.loop ? "loop" : "once") << ")";
}
}  // namespace Engine

using namespace Engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AudioTest : public ::testing::Test {
protected:
    // The backend is a global setting, so each test puts its own in place before it makes a
    // source.
    void SetUp() override { AudioBackend::SetCurrent(&backend); }

    // Each call makes a new object and points speaker at it. Earlier ones stay in the world. A
    // null clip is allowed and gives a source with nothing to play.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip) {
        speaker = GameObject::Create("Speaker");
        auto* source = speaker->AddComponent<AudioSource>();
        source->setClip(std::move(clip));
        return source;
    }

    World world;
    // Members are destroyed in reverse order, so the backend goes before the world. A destroyed
    // backend stops being current, so sources that end with the world do not call into it.
    RecordingAudioBackend backend;
    GameObject* speaker = nullptr;
};

}  // namespace

TEST(AudioClipTest, LengthFollowsTheSamplesAndTheFrequency) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<AudioClip>()> make;
        int samples, frequency;
        float length;
        bool logsError;
    };
    // Length is samples divided by frequency: 22050 / 44100 = 0.5. Create goes the other way, 0.25
    // * 8000 = 2000 samples. A negative length gives no samples, and a frequency of 0 is logged
    // and replaced by 44100.
    const Case cases[] = {
        {"from samples", [] { return AudioClip::FromSamples("a", std::vector<float>(22050, 0.5f)); }, 22050,
         44100, 0.5f, false},
        {"from a length", [] { return AudioClip::Create("b", 0.25f, 8000); }, 2000, 8000, 0.25f, false},
        {"negative length is empty", [] { return AudioClip::Create("c", -1.0f); }, 0, 44100, 0.0f, false},
        {"bad frequency falls back", [] { return AudioClip::FromSamples("d", std::vector<float>(441), 0); },
         441, 44100, 0.01f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto clip = c.make();
        EXPECT_EQ(clip->sampleCount(), c.samples);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_FLOAT_EQ(clip->length(), c.length);
        EXPECT_EQ(log.Contains("frequency"), c.logsError);
    }
    // A clip made from a length holds real zero samples, here 0.01 * 1000 = 10 of them.
    auto silent = AudioClip::Create("e", 0.01f, 1000);
    EXPECT_EQ(silent->samples(), std::vector<float>(10, 0.0f));
}

TEST(AudioSourceTimeTest, PositionFollowsUnscaledFrameTime) {
    struct Case {
        const char* name;
        float length;
        bool loop;
        float timeScale;
        int frames;
        float time;
        bool playing;
    };
    // At 60 frames a second, 90 frames are 1.5 seconds, which wraps to 0.5 in a one-second loop.
    // In the 0.25 second loop, 40 frames are about 0.667, less two whole rounds of 0.25, or about
    // 0.167. The cases use 59 and 61 frames because 60 would land on the end itself, where
    // rounding could decide the result.
    const Case cases[] = {
        {"half way", 1.0f, false, 1.0f, 30, 0.5f, true},
        {"time scale 0 does not hold it", 1.0f, false, 0.0f, 30, 0.5f, true},
        {"just before the end", 1.0f, false, 1.0f, 59, 59 * kFrame, true},
        {"past the end it stops and rewinds", 1.0f, false, 1.0f, 61, 0.0f, false},
        {"a loop wraps", 1.0f, true, 1.0f, 90, 0.5f, true},
        {"a short loop wraps many times", 0.25f, true, 1.0f, 40, 40 * kFrame - 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each row keeps the time scale and the sources of one case out of the
        // next.
        World world;
        world.time().timeScale = c.timeScale;
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->setClip(AudioClip::Create("tone", c.length));
        source->setLoop(c.loop);
        source->Play();
        world.RunFrames(c.frames);
        EXPECT_NEAR(source->time(), c.time, 1e-4f);
        EXPECT_EQ(source->isPlaying(), c.playing);
    }
}

TEST_F(AudioTest, PauseHoldsThePositionAndStopRewinds) {
    AudioSource* source = MakeSource(AudioClip::Create("music", 10.0f));
    source->Play();
    world.RunFrames(30);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    world.RunFrames(30);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f) << "a paused source must not advance";
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    world.RunFrames(15);
    EXPECT_NEAR(source->time(), 0.75f, 1e-4f);

    // Play on a source that is already playing restarts it, here from 0.75 back to 0.
    source->Play();
    EXPECT_EQ(source->time(), 0.0f) << "Play starts again from the beginning";
    EXPECT_TRUE(source->isPlaying());

    world.RunFrames(15);
    source->Pause();
    // Stopping while paused also drops the pause, so the UnPause that follows has nothing to bring
    // back.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    source->UnPause();
    world.RunFrames(5);
    EXPECT_FALSE(source->isPlaying()) << "a stopped source has nothing to resume";
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, BackendHearsEveryChangeWithTheClipName) {
    AudioSource* source = MakeSource(AudioClip::Create("hum", 5.0f));
    const AudioBackend::Voice v = source->GetInstanceID();
    auto click = AudioClip::Create("click", 0.1f);

    source->setVolume(0.5f);  // nothing plays yet: the volume goes with Play
    source->Play();
    // The volume is capped at 1, so the event carries 1.0 and not 2.0.
    source->setVolume(2.0f);
    source->setMute(true);
    source->setVolume(0.3f);  // muted: nothing audible changes
    source->setMute(false);
    source->setLoop(true);
    source->Pause();
    source->Pause();
    source->UnPause();
    source->PlayOneShot(click, 0.5f);
    source->Stop();
    source->Stop();

    // Thirteen calls give nine events. The silent ones are the volume set before Play, the volume
    // set while muted, the second Pause and the second Stop. Unmuting reports 0.3, the volume set
    // during the mute, and the one-shot carries the source's volume times its own scale.
    const std::vector<AudioEvent> expected = {
        {AudioEventType::Play, v, "hum", 0.5f, false},
        {AudioEventType::Volume, v, "hum", 1.0f, false},
        {AudioEventType::Volume, v, "hum", 0.0f, false},
        {AudioEventType::Volume, v, "hum", 0.3f, false},
        {AudioEventType::Loop, v, "hum", 0.0f, true},
        {AudioEventType::Pause, v, "hum", 0.0f, false},
        {AudioEventType::UnPause, v, "hum", 0.0f, false},
        {AudioEventType::PlayOneShot, v, "click", 0.3f * 0.5f, false},
        {AudioEventType::Stop, v, "hum", 0.0f, false},
    };
    EXPECT_EQ(backend.events(), expected);
    EXPECT_EQ(source->volume(), 0.3f);
}

TEST_F(AudioTest, OneShotsLeaveTheSourcesOwnStateAlone) {
    AudioSource* source = MakeSource(nullptr);
    source->PlayOneShot(AudioClip::Create("pop", 1.0f));
    world.RunFrames(10);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(source->clip(), nullptr);
    // The source itself was never playing and has no clip, yet Stop is still sent because the
    // one-shot used the same voice.
    source->Stop();
    ASSERT_EQ(backend.events().size(), 2u);
    EXPECT_EQ(backend.events()[1].type, AudioEventType::Stop) << "Stop must silence the one-shot too";
}

TEST_F(AudioTest, SourcesThatCannotPlayLogAndStaySilent) {
    struct Case {
        const char* name;
        bool withClips;
        std::function<void(AudioSource*)> prepare;
        const char* message;
    };
    const Case cases[] = {
        {"no clip", false, [](AudioSource*) {}, "no clip"},
        {"disabled", true, [](AudioSource* s) { s->setEnabled(false); }, "disabled"},
        {"inactive object", true, [](AudioSource* s) { s->gameObject()->SetActive(false); }, "disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.Clear();
        AudioSource* source = MakeSource(c.withClips ? AudioClip::Create("beep", 1.0f) : nullptr);
        c.prepare(source);
        LogCapture log;
        source->Play();
        EXPECT_TRUE(log.Contains(c.message));
        // Without this, the message from Play would satisfy the check on PlayOneShot as well.
        log.Clear();
        source->PlayOneShot(c.withClips ? AudioClip::Create("blip", 1.0f) : nullptr);
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_FALSE(source->isPlaying());
        EXPECT_TRUE(backend.events().empty());
    }
}

TEST_F(AudioTest, WhatStopsAPlayingSource) {
    struct Case {
        const char* name;
        std::function<void(AudioSource*)> act;
        bool stops;
    };
    const Case cases[] = {
        {"disabling it", [](AudioSource* s) { s->setEnabled(false); }, true},
        {"deactivating its object", [](AudioSource* s) { s->gameObject()->SetActive(false); }, true},
        {"destroying it", [](AudioSource* s) { Object::DestroyImmediate(s); }, true},
        {"a new clip", [](AudioSource* s) { s->setClip(AudioClip::Create("other", 1.0f)); }, true},
        {"the same clip again", [](AudioSource* s) { s->setClip(s->clip()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* source = MakeSource(AudioClip::Create("engine", 3.0f));
        // One case destroys the source, which leaves the raw pointer dangling. The Ref tests false
        // after that, so it guards the reads at the end, and the voice is read before the action
        // for the same reason.
        Ref<AudioSource> ref(source);
        const AudioBackend::Voice voice = source->GetInstanceID();
        source->Play();
        world.RunFrames(3);
        // Drops the Play event, so whatever is recorded next was caused by the action alone.
        backend.Clear();
        c.act(source);
        if (c.stops) {
            ASSERT_EQ(backend.events().size(), 1u);
            // The event names the clip that was playing, even in the case where a new clip has
            // just been set.
            EXPECT_EQ(backend.events()[0], (AudioEvent{AudioEventType::Stop, voice, "engine"}));
        } else {
            EXPECT_TRUE(backend.events().empty());
        }
        if (ref) {
            EXPECT_EQ(source->isPlaying(), !c.stops);
            EXPECT_EQ(source->time() > 0, !c.stops) << "a stopped source rewinds";
        }
    }
}

TEST_F(AudioTest, WithoutABackendSourcesKeepTimeSilently) {
    {
        RecordingAudioBackend other;
        // This replaces the fixture's backend as the current one. When the inner one is destroyed
        // the fixture's is not put back, which leaves none current and the fixture's event list
        // empty.
        AudioBackend::SetCurrent(&other);
    }
    EXPECT_EQ(AudioBackend::Current(), nullptr) << "a destroyed backend must not stay current";
    AudioSource* source = MakeSource(AudioClip::Create("wind", 1.0f));
    source->Play();
    world.RunFrames(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    source->Stop();
    EXPECT_TRUE(backend.events().empty());
}

TEST_F(AudioTest, ALongRunKeepsTheRecentCallsOnly) {
    AudioSource* source = MakeSource(AudioClip::Create("wind", 5.0f));
    source->Play();
    const int changes = 3 * static_cast<int>(RecordingAudioBackend::kKeptEvents);
    // The volume alternates between 1 and 0, so each call after the first is a real change and
    // sends an event.
    for (int i = 1; i <= changes; ++i) source->setVolume(static_cast<float>(i % 2));
    EXPECT_GE(backend.events().size(), RecordingAudioBackend::kKeptEvents);
    // The size may lie anywhere from the kept count to twice that, which leaves the recorder free
    // to drop old events in batches.
    EXPECT_LE(backend.events().size(), 2 * RecordingAudioBackend::kKeptEvents);
    EXPECT_EQ(backend.events().back().type, AudioEventType::Volume);
    EXPECT_EQ(backend.events().back().clip, "wind") << "the newest call is kept";
}
