#pragma once

namespace Vantora {

// Told whenever a skin is selected, before the action is broadcast.
class ICharacterSkinSelected {
public:
    virtual ~ICharacterSkinSelected() = default;
    virtual void UpdateItem() = 0;
};

}  // namespace Vantora
