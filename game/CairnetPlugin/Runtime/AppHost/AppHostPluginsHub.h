#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/CairnetPlugin/Runtime/AppHost/IAppHostPlugin.h"

namespace Modules::Cairnet {

using PluginPtr = std::shared_ptr<IAppHostPlugin>;

class IAppHostPluginsHubChunk {
public:
    virtual ~IAppHostPluginsHubChunk() = default;
    virtual AppHostLayer Layer() const = 0;
    virtual int Count() const = 0;
    // The first plugin of exactly that type, or nullptr.
    virtual PluginPtr Get(std::type_index type) const = 0;
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::static_pointer_cast<T>(Get(typeid(T)));
    }
    // The plugins in the order they were added.
    virtual const std::vector<PluginPtr>& Plugins() const = 0;
};

// The register of a host's plugins: at most one per exact type, one chunk per layer, handed out with
// the highest layer first. Every change counts up Version(), so a walk over the hub can tell that
// the hub changed under it.
class AppHostPluginsHub {
public:
    class Chunk final : public IAppHostPluginsHubChunk {
    public:
        explicit Chunk(AppHostLayer chunkLayer) : layer(chunkLayer) {}
        AppHostLayer Layer() const override { return layer; }
        int Count() const override { return static_cast<int>(plugins.size()); }
        PluginPtr Get(std::type_index type) const override;
        const std::vector<PluginPtr>& Plugins() const override { return plugins; }

        void Add(PluginPtr plugin) { plugins.push_back(std::move(plugin)); }
        bool Remove(const PluginPtr& plugin);
        bool Remove(std::type_index type);
        void Clear() { plugins.clear(); }

    private:
        std::vector<PluginPtr> plugins;
        AppHostLayer layer;
    };

    // InvalidOperationException "Failed to add plugin of type '{0}' because it already exists." for a
    // second plugin of the same exact type; a missing plugin is ignored.
    void AddPlugin(PluginPtr plugin);
    std::shared_ptr<Chunk> GetChunk(AppHostLayer layer) const;
    bool ContainsChunk(AppHostLayer layer) const { return GetChunk(layer) != nullptr; }

    // KeyNotFoundException for a type never added; a subclass does not match its base.
    PluginPtr GetPlugin(std::type_index type) const;
    template <class T>
    std::shared_ptr<T> GetPlugin() const {
        return std::static_pointer_cast<T>(GetPlugin(typeid(T)));
    }
    bool ContainsPlugin(std::type_index type) const { return uniquePlugins.count(type) > 0; }
    template <class T>
    bool ContainsPlugin() const {
        return ContainsPlugin(typeid(T));
    }
    // True only when this very instance is the registered plugin of its type.
    bool ContainsPlugin(const PluginPtr& plugin) const;

    // Removes this very instance; another instance of a registered type changes nothing (false).
    bool RemovePlugin(const PluginPtr& plugin);
    bool RemovePlugin(std::type_index type);
    template <class T>
    bool RemovePlugin() {
        return RemovePlugin(typeid(T));
    }
    void Clear();
    void Sort();

    // Sorted, highest layer first.
    const std::vector<std::shared_ptr<Chunk>>& Chunks();
    std::uint64_t Version() const { return version; }

private:
    void DropChunkWhenEmpty(const std::shared_ptr<Chunk>& chunk);

    std::vector<std::shared_ptr<Chunk>> chunks;
    std::unordered_map<std::type_index, PluginPtr> uniquePlugins;
    bool isSorted = true;
    std::uint64_t version = 0;
};

}  // namespace Modules::Cairnet
