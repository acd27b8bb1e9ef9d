#pragma once

#include <string>

namespace AppCore {

// Carried by a pooled template so the pools registry can key it.
class ITypedElement {
public:
    virtual ~ITypedElement() = default;

    virtual std::string TypeAsString() const = 0;
};

}  // namespace AppCore
