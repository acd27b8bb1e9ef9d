// Physics step and queries on a cave course: thousands of static wall parts that never meet each other,
// one kinematic player flying through, and the overlap checks that shown pickups make every frame.
// Cost should follow what is near the player, not the number of wall parts in the level.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

constexpr int kWallsLayer = 10;
constexpr int kPlayerLayer = 1;
constexpr float kPartSize = 20.0f;
constexpr float kColumnStep = kPartSize * 0.85f;
constexpr int kPartsPerColumn = 10;
constexpr float kPlayerSpeed = 3.0f;  // units per step

struct Cave {
    explicit Cave(int walls) {
        LayerMask::SetLayerName(kWallsLayer, "Walls");
        LayerMask::SetLayerName(kPlayerLayer, "Player");
        Physics::IgnoreLayerCollision(kWallsLayer, kWallsLayer);
        // Two rows of stacked parts, one each side of the flight line.
        int columns = walls / (2 * kPartsPerColumn);
        for (int c = 0; c < columns; ++c)
            for (float side : {-1.0f, 1.0f})
                for (int k = 0; k < kPartsPerColumn; ++k) {
                    GameObject* part = GameObject::Create("CavePart");
                    part->setLayer(kWallsLayer);
                    part->transform()->setPosition({side * (40.0f + 3.0f * static_cast<float>(c % 3)),
                                                    -60.0f + kPartSize * k, kColumnStep * c});
                    part->AddComponent<BoxCollider>()->setSize({kPartSize, kPartSize, kPartSize});
                }
        length = kColumnStep * static_cast<float>(columns);
        GameObject* player = GameObject::Create("Player");
        player->setLayer(kPlayerLayer);
        player->AddComponent<SphereCollider>()->setRadius(1.0f);
        body = player->AddComponent<Rigidbody>();
        body->setIsKinematic(true);
        physics.FixedStep(0.02f);
    }

    // The player weaves along the course and starts over at its end.
    void Fly() {
        z = z + kPlayerSpeed < length ? z + kPlayerSpeed : 0.0f;
        x = z * 0.01f - static_cast<float>(static_cast<int>(z * 0.01f));
        body->MovePosition({-20.0f + 40.0f * x, 0, z});
    }

    // Twenty pickups ahead check that no wall or obstacle is in their way.
    int CheckPickups() const {
        int blocked = 0;
        for (int i = 0; i < 20; ++i) {
            Vector3 at{(i % 5 - 2) * 14.0f, static_cast<float>(i % 3) * 10.0f - 10.0f, z + 40.0f + 12.0f * i};
            blocked += static_cast<int>(Physics::OverlapSphere(at, i % 4 == 0 ? 15.0f : 5.0f).size());
        }
        return blocked;
    }

    World world;
    PhysicsWorld physics;
    Rigidbody* body = nullptr;
    float length = 0, z = 0, x = 0;
};

void BM_PhysicsStepWithPickupChecks(benchmark::State& state) {
    Cave cave(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        cave.Fly();
        cave.physics.FixedStep(0.02f);
        benchmark::DoNotOptimize(cave.CheckPickups());
    }
    state.counters["walls"] = static_cast<double>(cave.physics.counters().colliders - 1);
}
BENCHMARK(BM_PhysicsStepWithPickupChecks)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep(benchmark::State& state) {
    Cave cave(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        cave.Fly();
        cave.physics.FixedStep(0.02f);
    }
}
BENCHMARK(BM_PhysicsStep)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_PickupChecks(benchmark::State& state) {
    Cave cave(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(cave.CheckPickups());
}
BENCHMARK(BM_PickupChecks)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The wall searches of enemy spawners: unlimited sphere casts across the course.
void BM_WallSphereCasts(benchmark::State& state) {
    Cave cave(3000);
    int walls = LayerMask::GetMask({"Walls"});
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Physics::SphereCastAll({0, 0, 800}, 15, Vector3::left(), Mathf::Infinity, walls));
        benchmark::DoNotOptimize(
            Physics::SphereCastAll({0, 0, 800}, 15, Vector3::right(), Mathf::Infinity, walls));
    }
}
BENCHMARK(BM_WallSphereCasts)->Unit(benchmark::kMicrosecond);

}  // namespace
