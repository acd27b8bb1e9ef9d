#pragma once

namespace AppCore::DictionaryExtensions {

// Works for std::map and std::unordered_map.
template <typename Map, typename Key, typename Value>
typename Map::mapped_type GetValueOrDefault(const Map& dict, const Key& key, const Value& defaultValue) {
    auto it = dict.find(key);
    return it == dict.end() ? typename Map::mapped_type(defaultValue) : it->second;
}

// The value under `key`, inserting a default-constructed one when the key is missing.
template <typename Map, typename Key>
typename Map::mapped_type& GetValueOrCreate(Map& dict, const Key& key) {
    return dict.try_emplace(key).first->second;
}

}  // namespace AppCore::DictionaryExtensions
