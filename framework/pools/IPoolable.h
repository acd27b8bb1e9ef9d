#pragma once

namespace AppCore {

// What a pool tells the items it hands out and takes back.
class IPoolable {
public:
    virtual ~IPoolable() = default;

    virtual bool Return() = 0;
    virtual bool Remove() = 0;
    virtual void _OnActivated() = 0;
    virtual void _OnDeactivated() = 0;
};

}  // namespace AppCore
