#include "framework/data/EngineJsonConverter.h"

#include "framework/logging/Log.h"

namespace AppCore {

namespace {

// Lets the engine's utility read and write whatever fields a visit describes.
struct VisitedRecord {
    const Engine::JsonFields::Visit* visit;
    void Fields(Engine::JsonFields& fields) { (*visit)(fields); }
};

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::string EngineJsonConverter::SerializeFields(const Engine::JsonFields::Visit& visit) {
    return Engine::JsonUtility::ToJson(VisitedRecord{&visit});
}

bool EngineJsonConverter::DeserializeFields(std::string_view json, const Engine::JsonFields::Visit& visit) {
    // Like the engine's FromJson: no text is a default record, not an error.
    if (IsBlank(json)) return true;
    VisitedRecord record{&visit};
    std::string error;
    if (Engine::JsonUtility::FromJsonOverwrite(json, record, &error)) return true;
    Log::Warning("EngineJsonConverter: cannot read the record (" + error + ")");
    return false;
}

}  // namespace AppCore
