#pragma once

#include "engine/base/Exceptions.h"

// Merging of dictionaries without replacing what is already there.
class DictionaryExtensions {
public:
    // Adds every entry of collection whose key source lacks, in collection's order; keys already in
    // source keep their values. A missing collection raises ArgumentNullException "Collection is null".
    template <class Map>
    static void AddRange(Map& source, const Map* collection) {
        if (collection == nullptr) {
            throw engine::ArgumentNullException("Collection is null");
        }
        for (const auto& [key, value] : *collection) {
            if constexpr (requires { source.TryAdd(key, value); }) {
                source.TryAdd(key, value);
            } else {
                source.try_emplace(key, value);
            }
        }
    }
    template <class Map>
    static void AddRange(Map& source, const Map& collection) {
        AddRange(source, &collection);
    }
};
