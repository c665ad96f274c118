/*
 * Declares an asset that is addressed by path alone and keeps its loaded state in a ResourceSlot.
 * The path is fixed at construction, while the resource path is derived lazily and cached.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/Asset.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetSlots.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/ResourceKind.h"

namespace Modules::General::HelperClasses {

// A resource by path: a project path under the resources folder, or a resource path as it stands.
// Loads as its ResourceKind (templates by default). Main thread.
class AssetResource : public Asset {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Resources/";

    explicit AssetResource(std::string path, ResourceKind kind = ResourceKind::Template());

    const std::string& Name() const { return name; }
    const std::string& FullPath() const { return fullPath; }
    const std::string& ResourcePath() const;

    // Turns false again when a loaded template is destroyed, so the next getter reloads it.
    bool IsLoaded() const override { return _resource->IsLoaded(); }
    void Load() override;
    void LoadAsync(std::function<void()> callback) override;
    bool Unload() override;

    std::shared_ptr<void> GetAsset();
    template <class T>
    std::shared_ptr<T> GetAsset() {
        std::shared_ptr<void> asset = GetAsset();
        // The cast from void is unchecked, so the kind's type must equal T exactly; a base class
        // of the loaded type gives null.
        return asset && _resource->Kind().Type() == typeid(T) ? std::static_pointer_cast<T>(asset) : nullptr;
    }
    // Each call makes another scene object; the loaded template stays in the slot.
    engine::GameObject* GetInstance();
    void GetAssetAsync(std::function<void(std::shared_ptr<void>)> callback);
    void GetInstanceAsync(std::function<void(engine::GameObject*)> callback);

private:
    engine::GameObject* InstantiateLoaded() const;

    std::string name;
    std::string fullPath;
    mutable std::string resourcePath;
    // A separate flag is needed because an empty resourcePath can be a finished result.
    mutable bool resourcePathMade = false;
    // Shared ownership lets a pending load hold a weak reference to the slot.
    std::shared_ptr<detail::ResourceSlot> _resource;
};

}  // namespace Modules::General::HelperClasses
