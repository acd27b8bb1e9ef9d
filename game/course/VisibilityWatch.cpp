/*
 * Keeps sleeping parts in four maps sorted by box bound, so a pose change looks at the nearest
 * bound on each side instead of at every part. Sleep files a part under all four bounds, Wake
 * takes it out again, and FollowedTransformChanged wakes the parts whose box the player has left.
 */
#include "game/course/VisibilityWatch.h"

#include <cmath>

#include "game/course/DeactivatableObject.h"

namespace Vantora {

namespace {

bool Inside(Engine::Vector3 player, const VisibilityWatch::Box& box) {
    // The box is mirrored about x = 0: with minX 2 and maxX 5, a player at x = -3 is inside, one
    // at exactly 2 is not.
    float x = std::fabs(player.x);
    return box.minZ < player.z && player.z < box.maxZ && box.minX < x && x < box.maxX;
}

}  // namespace

VisibilityWatch::VisibilityWatch(Engine::Transform* player) : _player(player) {
    if (player) player->AddFollower(this);
}

VisibilityWatch::~VisibilityWatch() {
    if (Engine::Transform* player = _player.get()) player->RemoveFollower(this);
    while (!_sleepers.empty()) Wake(_sleepers.begin()->first);
}

bool VisibilityWatch::Sleep(DeactivatableObject* part, const Box& box) {
    Engine::Transform* player = _player.get();
    if (!player || _sleepers.count(part) || !Inside(player->position(), box)) return false;
    _sleepers[part] = {_edges[kMinZ].emplace(box.minZ, part), _edges[kMaxZ].emplace(box.maxZ, part),
                       _edges[kMinX].emplace(box.minX, part), _edges[kMaxX].emplace(box.maxX, part)};
    return true;
}

void VisibilityWatch::Wake(DeactivatableObject* part) {
    auto sleeper = _sleepers.find(part);
    if (sleeper == _sleepers.end()) return;
    // The stored iterators remove exactly this part's entries, even when several parts share a
    // bound.
    for (size_t edge = 0; edge < _edges.size(); ++edge) _edges[edge].erase(sleeper->second[edge]);
    _sleepers.erase(sleeper);
    // Called after the part is fully removed, so a Sleep made from inside it is not turned down as
    // a duplicate.
    part->WakeUp();
}

// Reading the pose here keeps every later change coming; most changes wake nobody.
void VisibilityWatch::FollowedTransformChanged(Engine::Transform& transform) {
    if (_sleepers.empty()) return;
    Engine::Vector3 p = transform.position();
    float x = std::fabs(p.x);
    // Every part whose box the player is no longer strictly inside, nearest bound first (a NaN
    // pose is inside none).
    auto wakeMinimaFrom = [this](Edge& minima, float value) {
        while (!minima.empty() && !(minima.rbegin()->first < value)) Wake(minima.rbegin()->second);
    };
    auto wakeMaximaFrom = [this](Edge& maxima, float value) {
        while (!maxima.empty() && !(value < maxima.begin()->first)) Wake(maxima.begin()->second);
    };
    // The largest minimum is the first to be crossed: with minima 10 and 40 and z at 25, the part
    // at 40 wakes and the loop stops at 10.
    wakeMinimaFrom(_edges[kMinZ], p.z);
    wakeMaximaFrom(_edges[kMaxZ], p.z);
    wakeMinimaFrom(_edges[kMinX], x);
    wakeMaximaFrom(_edges[kMaxX], x);
}

}  // namespace Vantora
