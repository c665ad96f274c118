/*
 * Stores plugins twice: in an index with one plugin per concrete type, and in chunks that group
 * them by layer. Adding and removing update both, so lookups use the index while Chunks gives the
 * groups from the highest layer down. Sorting waits until Chunks is called. Adding, removing and
 * clearing raise the version; sorting does not.
 */
#include "game/CairnetPlugin/Runtime/AppHost/AppHostPluginsHub.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Type.h"

namespace Modules::Cairnet {

// Compares the exact runtime type, so asking for a base class or interface finds nothing.
PluginPtr AppHostPluginsHub::Chunk::Get(std::type_index type) const {
    for (const auto& plugin : plugins) {
        if (std::type_index(typeid(*plugin)) == type) {
            return plugin;
        }
    }
    return nullptr;
}

bool AppHostPluginsHub::Chunk::Remove(const PluginPtr& plugin) {
    const auto found = std::find(plugins.begin(), plugins.end(), plugin);
    if (found == plugins.end()) {
        return false;
    }
    plugins.erase(found);
    return true;
}

bool AppHostPluginsHub::Chunk::Remove(std::type_index type) {
    const auto found = std::find_if(plugins.begin(), plugins.end(), [&](const PluginPtr& plugin) {
        return std::type_index(typeid(*plugin)) == type;
    });
    if (found == plugins.end()) {
        return false;
    }
    plugins.erase(found);
    return true;
}

// Null is ignored. A second plugin of the same runtime type throws before anything is changed,
// even when it has another layer.
void AppHostPluginsHub::AddPlugin(PluginPtr plugin) {
    if (!plugin) {
        return;
    }
    const std::type_index type(typeid(*plugin));
    if (uniquePlugins.count(type) > 0) {
        throw engine::InvalidOperationException(engine::Format(
            "Failed to add plugin of type '{0}' because it already exists.", engine::DisplayNameOf(type)));
    }
    const AppHostLayer layer = plugin->Layer();
    auto chunk = GetChunk(layer);
    if (!chunk) {
        chunk = std::make_shared<Chunk>(layer);
        chunks.push_back(chunk);
        // A new chunk goes to the end, which may break the order; adding to an existing chunk
        // leaves the order intact.
        isSorted = false;
    }
    uniquePlugins.emplace(type, plugin);
    chunk->Add(std::move(plugin));
    ++version;
}

std::shared_ptr<AppHostPluginsHub::Chunk> AppHostPluginsHub::GetChunk(AppHostLayer layer) const {
    for (const auto& chunk : chunks) {
        if (chunk->Layer() == layer) {
            return chunk;
        }
    }
    return nullptr;
}

PluginPtr AppHostPluginsHub::GetPlugin(std::type_index type) const {
    const auto found = uniquePlugins.find(type);
    if (found == uniquePlugins.end()) {
        throw engine::KeyNotFoundException::ForKey(engine::DisplayNameOf(type));
    }
    return found->second;
}

// Another instance of the same type does not count: the index must hold this very object.
bool AppHostPluginsHub::ContainsPlugin(const PluginPtr& plugin) const {
    if (!plugin) {
        return false;
    }
    const auto found = uniquePlugins.find(typeid(*plugin));
    return found != uniquePlugins.end() && found->second == plugin;
}

// Expects a chunk taken from the list, as GetChunk returns it; erasing one that is not there would
// be undefined behaviour.
void AppHostPluginsHub::DropChunkWhenEmpty(const std::shared_ptr<Chunk>& chunk) {
    if (chunk->Count() == 0) {
        chunks.erase(std::find(chunks.begin(), chunks.end(), chunk));
        isSorted = false;
    }
}

bool AppHostPluginsHub::RemovePlugin(const PluginPtr& plugin) {
    if (!ContainsPlugin(plugin)) {
        return false;
    }
    uniquePlugins.erase(typeid(*plugin));
    ++version;
    // Layer must still return what it did when the plugin was added, or the lookup misses its
    // chunk.
    const auto chunk = GetChunk(plugin->Layer());
    if (!chunk) {
        return false;
    }
    const bool removed = chunk->Remove(plugin);
    DropChunkWhenEmpty(chunk);
    return removed;
}

bool AppHostPluginsHub::RemovePlugin(std::type_index type) {
    const auto found = uniquePlugins.find(type);
    if (found == uniquePlugins.end()) {
        return false;
    }
    // Keeps the plugin alive after its index entry is gone, since its layer is still needed.
    const PluginPtr plugin = found->second;
    uniquePlugins.erase(found);
    ++version;
    const auto chunk = GetChunk(plugin->Layer());
    if (!chunk) {
        return false;
    }
    const bool removed = chunk->Remove(type);
    DropChunkWhenEmpty(chunk);
    return removed;
}

void AppHostPluginsHub::Clear() {
    uniquePlugins.clear();
    chunks.clear();
    isSorted = true;
    ++version;
}

void AppHostPluginsHub::Sort() {
    if (isSorted) {
        return;
    }
    // Insertion sort, descending by layer; chunks never share a layer.
    for (std::size_t i = 1; i < chunks.size(); ++i) {
        auto moving = chunks[i];
        std::size_t j = i;
        // Shifts lower layers one place right: 0, 100, 10 becomes 100, 0, 10 and then 100, 10, 0.
        while (j > 0 && chunks[j - 1]->Layer() < moving->Layer()) {
            chunks[j] = chunks[j - 1];
            --j;
        }
        chunks[j] = std::move(moving);
    }
    isSorted = true;
}

// The reference is to the live list, so adding or removing plugins while walking it can invalidate
// iterators.
const std::vector<std::shared_ptr<AppHostPluginsHub::Chunk>>& AppHostPluginsHub::Chunks() {
    Sort();
    return chunks;
}

}  // namespace Modules::Cairnet
