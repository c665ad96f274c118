#pragma once

#include <functional>

namespace Modules::General::HelperClasses {

// An asset loaded on demand and released when no longer needed: the base of links, resources and
// streaming assets, and what AssetQueue holds. Disposing unloads. Main thread.
class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    virtual void Dispose() { Unload(); }
    virtual bool IsLoaded() const = 0;
    virtual void Load() = 0;
    // Runs `callback` once the load is over; nothing at all (no callback) when already loaded or
    // when there is nothing to load.
    virtual void LoadAsync(std::function<void()> callback) = 0;
    virtual bool Unload() = 0;
    // Assets are shared, not copied: the asset itself.
    virtual Asset* Copy() { return this; }
};

}  // namespace Modules::General::HelperClasses
