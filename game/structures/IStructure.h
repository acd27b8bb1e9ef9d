#pragma once

namespace Vantora {

// What a structure container drives on the child of the kind it shows.
class IStructure {
public:
    virtual ~IStructure() = default;
    // Comes to life at the container's position; may refuse (and stay hidden).
    virtual void Activate() = 0;
    // Back to the initial, hidden state.
    virtual void ResetData() = 0;
    virtual void Deactivate() = 0;
};

}  // namespace Vantora
