#pragma once

#include "framework/data/IJsonConverter.h"

namespace AppCore {

// Forwards to the engine's JSON utility.
class EngineJsonConverter final : public IJsonConverter {
public:
    std::string SerializeFields(const Engine::JsonFields::Visit& visit) override;
    bool DeserializeFields(std::string_view json, const Engine::JsonFields::Visit& visit) override;
};

}  // namespace AppCore
