/*
 * Keeps the sorting layers in back-to-front order and converts between their names, ids and
 * positions. Define rebuilds the list but keeps the id of each name already in it, so stored ids
 * survive a reorder. An id is a lasting handle; a layer's value is its current place in the list
 * and is what changes.
 */
#include "engine/render/SortingLayer.h"

#include "engine/scene/EngineModuleImpl.h"

#include <algorithm>

namespace engine {

namespace {

struct LayerState {
    std::vector<SortingLayer::Layer> layers{{0, "Default"}};
    // Holds -1 for an id whose layer is no longer defined.
    std::vector<int> valueById{0};  // index = id
    int nextId = 1;
};

}  // namespace

struct SortingLayer::State : LayerState {};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::SortingLayer::State);

namespace engine {

namespace {

LayerState& SortingLayerState() {
    return EngineModule<SortingLayer::State>::Require();
}

}  // namespace

void SortingLayer::Define(const std::vector<std::string>& backToFront) {
    LayerState& s = SortingLayerState();
    std::vector<Layer> layers;
    // Default goes to the very back unless the caller places it, so the list always contains it.
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end()) {
        layers.push_back({0, "Default"});
    }
    for (const std::string& name : backToFront) {
        // A repeated name keeps its first position.
        if (std::any_of(layers.begin(), layers.end(), [&](const Layer& l) { return l.name == name; })) {
            continue;
        }
        int id = -1;
        for (const Layer& old : s.layers) {
            if (old.name == name) {
                id = old.id;
            }
        }
        if (id < 0) {
            // Ids are not reused. From the initial state, defining A, Default, B gives ids 1, 0, 2
            // and values 0, 1, 2.
            id = name == "Default" ? 0 : s.nextId++;
        }
        layers.push_back({id, name});
    }
    s.layers = std::move(layers);
    // Sized after the loop because new names raise nextId.
    s.valueById.assign(static_cast<std::size_t>(s.nextId), -1);
    for (std::size_t i = 0; i < s.layers.size(); ++i) {
        s.valueById[static_cast<std::size_t>(s.layers[i].id)] = static_cast<int>(i);
    }
}

int SortingLayer::NameToID(std::string_view name) {
    for (const Layer& layer : SortingLayerState().layers) {
        if (layer.name == name) {
            return layer.id;
        }
    }
    // An unknown name falls back to Default's id.
    return 0;
}

const std::string& SortingLayer::IDToName(int id) {
    static const std::string none;
    for (const Layer& layer : SortingLayerState().layers) {
        if (layer.id == id) {
            return layer.name;
        }
    }
    return none;
}

bool SortingLayer::IsValid(int id) {
    const LayerState& s = SortingLayerState();
    return id >= 0 && id < static_cast<int>(s.valueById.size()) &&
           s.valueById[static_cast<std::size_t>(id)] >= 0;
}

int SortingLayer::GetLayerValueFromID(int id) {
    const LayerState& s = SortingLayerState();
    if (IsValid(id)) {
        return s.valueById[static_cast<std::size_t>(id)];
    }
    // Unknown ids sort with Default, whose entry is always filled.
    return s.valueById[0];
}

const std::vector<SortingLayer::Layer>& SortingLayer::Layers() {
    return SortingLayerState().layers;
}

}  // namespace engine
