#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's sorting layers, back to front. Layer "Default" always exists with id 0; content
// declares the game's layers once with Define. Ids stay fixed for a layer's life; the value (its
// place in the order) is what drawing sorts by.
class SortingLayer {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    struct Layer {
        int id = 0;
        std::string name;
    };

    // Replaces the layers with these names in back-to-front order ("Default" is placed where it is
    // listed, or first when not listed). Ids are kept for names that existed before.
    static void Define(const std::vector<std::string>& backToFront);
    // Ids for unknown names are 0 ("Default"), as callers rely on a usable layer.
    static int NameToID(std::string_view name);
    // "" for an unknown id.
    static const std::string& IDToName(int id);
    static bool IsValid(int id);
    // Position in the back-to-front order (0 is drawn first); unknown ids sort as "Default".
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }
    static const std::vector<Layer>& Layers();
};

}  // namespace engine
