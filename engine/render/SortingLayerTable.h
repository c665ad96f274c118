#pragma once

#include <string>
#include <vector>

namespace engine {

class ContentReader;

// The game's sorting layers as content gives them, back to front. Settings asset
// "SortingLayerTable" (SortingLayerTable.json at the top of the resources, beside the physics
// "LayerTable"):
//   {"layers": ["Default", "Weapon", "Tobble", "UI"]}
// An empty name or a name given twice is a ContentException.
class SortingLayerTable {
public:
    void ReadFields(ContentReader& reader);

    const std::vector<std::string>& Layers() const noexcept { return _layers; }

    // SortingLayer::Define with the table's layers.
    void Apply() const;

    // Registers the settings type (once), loads "SortingLayerTable" and applies it; the start-up
    // calls it before the first scene (once per engine), since renderers resolve a layer's name
    // when it is set. False, with an error logged and only "Default" kept, when the asset is missing.
    static bool LoadAndApply();

private:
    std::vector<std::string> _layers;
};

}  // namespace engine
