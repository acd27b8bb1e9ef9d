/*
 * Drops a ball onto a floor in a real physics world and counts the sounds that ImpactTrigger
 * starts, as a recording audio backend logs them. Each case builds its own Drop, lets the ball
 * land once, then lifts it with Fall for a second landing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/player/ImpactTrigger.h"

using namespace Engine;

namespace {

constexpr Vector3 kDropPoint{0, 2, 0};

// A ball that falls 1.5 units onto a static floor, lands about 0.55 s later and rests there.
struct Drop {
    Drop() {
        world.AddModule(&physics);
        AudioBackend::SetCurrent(&backend);
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->setPosition({0, -0.5f, 0});
        // The box is 1 high and centred at -0.5, so its top lies at 0. The ball's centre starts at
        // 2 with radius 0.5, which leaves 1.5 to fall.
        floor->AddComponent<BoxCollider>()->setSize({20, 1, 20});
        ball = GameObject::Create("Ball");
        ball->transform()->setPosition(kDropPoint);
        ball->AddComponent<SphereCollider>()->setRadius(0.5f);
        body = ball->AddComponent<Rigidbody>();
    }

    // Lifts the ball back up and lets it land again.
    void Fall() {
        body->setPosition(kDropPoint);
        // Clears any speed left from the last landing, so the second fall starts from rest like
        // the first.
        body->setVelocity(Vector3::zero());
        world.RunFrames(60);
    }

    long Plays() const {
        return std::count_if(backend.events().begin(), backend.events().end(),
                             [](const AudioEvent& e) { return e.type == AudioEventType::Play; });
    }

    World world;
    PhysicsWorld physics;
    RecordingAudioBackend backend;
    GameObject* ball = nullptr;
    Rigidbody* body = nullptr;
};

}  // namespace

TEST(ImpactTriggerTest, PlaysOnEveryImpactUnlessStillPlaying) {
    struct Case {
        const char* name;
        float soundLength;
        bool withSource, triggerEnabled;
        long plays;
        float minTime;  // a restarted sound would be well short of this
    };
    const Case cases[] = {
        {"a short sound plays at each landing", 0.1f, true, true, 2, 0.0f},
        {"a landing while the sound plays lets it run on", 30.0f, true, true, 1, 1.2f},
        {"a disabled trigger still hears impacts", 0.1f, true, false, 2, 0.0f},
        {"no source on the object", 0.1f, false, true, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drop drop;
        AudioSource* source = nullptr;
        if (c.withSource) {
            source = drop.ball->AddComponent<AudioSource>();
            source->setClip(AudioClip::Create("Thud", c.soundLength));
        }
        drop.ball->AddComponent<Vantora::ImpactTrigger>()->setEnabled(c.triggerEnabled);

        drop.world.RunFrames(60);
        // Caps the expected total at one landing: 2 and 1 become 1, while the case without a
        // source stays 0.
        EXPECT_EQ(drop.Plays(), std::min(c.plays, 1L)) << "first landing";
        drop.Fall();
        EXPECT_EQ(drop.Plays(), c.plays) << "second landing";
        for (const AudioEvent& e : drop.backend.events()) EXPECT_EQ(e.clip, "Thud");
        if (source) {
            EXPECT_GE(source->time(), c.minTime);
        }
    }
}
