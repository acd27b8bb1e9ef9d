#pragma once

namespace Vantora {

// A cave part or live structure that the player's clearing sweeps may hide. The sweeps find it on
// the collider they meet (layers "Walls" and "Obstacle") or one of that collider's parents.
class IReviveClearable {
public:
    virtual ~IReviveClearable() = default;
    // A revive put the player back in front of it: hide it, main-course parts included, or the
    // player flies straight back into what killed it.
    virtual void HideForRevive() = 0;
    // The player came back from the bonus world in front of it: hide it only if the course's own
    // rule allows (while the player is being moved, only bonus-world parts may go).
    virtual void HideForReturn() = 0;
};

}  // namespace Vantora
