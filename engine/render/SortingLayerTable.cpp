/*
 * Reads the game's layer names from content, checks them and hands them to SortingLayer.
 * LoadAndApply is the whole path: register the settings type, load the table, then Apply it.
 * ReadFields rejects bad names, so Apply can pass the list on unchecked.
 */
#include "engine/render/SortingLayerTable.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/SortingLayer.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/SettingsRegistry.h"

namespace engine {

void SortingLayerTable::ReadFields(ContentReader& reader) {
    reader.Field("layers", _layers);
    for (auto name = _layers.begin(); name != _layers.end(); ++name) {
        if (name->empty()) {
            reader.FailAt("layers", "a layer has no name");
        }
        // Searches only the names before this one, so in A, B, A the third entry is the one
        // reported.
        if (std::find(_layers.begin(), name, *name) != name) {
            reader.FailAt("layers", "the name \"" + *name + "\" is given twice");
        }
    }
}

void SortingLayerTable::Apply() const {
    SortingLayer::Define(_layers);
}

bool SortingLayerTable::LoadAndApply() {
    if (!SettingsRegistry::IsRegistered<SortingLayerTable>()) {
        SettingsRegistry::Register<SortingLayerTable>("SortingLayerTable");
    }
    const std::shared_ptr<SortingLayerTable> table = SettingsRegistry::Load<SortingLayerTable>();
    if (!table) {
        Log::Error(
            "[Render] The sorting layer table \"SortingLayerTable\" is missing: only \"Default\" exists");
        return false;
    }
    table->Apply();
    return true;
}

}  // namespace engine
