/*
 * Loads one resource through a single ResourceSlot, using a resource path worked out from the
 * given path on first use. The getters call Load or LoadAsync first and then read the slot, so
 * callers need not load beforehand.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetResource.h"

#include "engine/scene/Object.h"
#include "engine/storage/Path.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetPaths.h"

namespace Modules::General::HelperClasses {

AssetResource::AssetResource(std::string path, ResourceKind kind)
    : fullPath(std::move(path)), _resource(std::make_shared<detail::ResourceSlot>(std::move(kind))) {
    if (!fullPath.empty()) {
        name = engine::Path::GetFileNameWithoutExtension(fullPath);
    }
}

const std::string& AssetResource::ResourcePath() const {
    if (!resourcePathMade) {
        const std::string relative = detail::AssetPaths::AfterMarker(fullPath, RESOURCE_FOLDER);
        // "Assets/Resources/UI/Shop.prefab" becomes "UI/Shop"; without the marker the path is used
        // unchanged, extension included.
        resourcePath = relative.empty() ? fullPath : detail::AssetPaths::ResourcePathOf(relative);
        resourcePathMade = true;
    }
    return resourcePath;
}

void AssetResource::Load() {
    if (!IsLoaded()) {
        _resource->Load(ResourcePath());
    }
}

void AssetResource::LoadAsync(std::function<void()> callback) {
    if (!IsLoaded()) {
        // When already loaded, the callback is dropped; the async getters therefore check IsLoaded
        // first.
        _resource->LoadAsync(ResourcePath(), std::move(callback));
    }
}

bool AssetResource::Unload() {
    // False when nothing is loaded, and also for a template, which the slot forgets without
    // releasing.
    return IsLoaded() && _resource->Unload();
}

engine::GameObject* AssetResource::InstantiateLoaded() const {
    engine::GameObject* original = _resource->Template();
    return original != nullptr ? engine::Object::Instantiate(original) : nullptr;
}

std::shared_ptr<void> AssetResource::GetAsset() {
    // Does nothing when loaded, so repeated calls share the same asset.
    Load();
    return IsLoaded() ? _resource->AssetPointer() : nullptr;
}

engine::GameObject* AssetResource::GetInstance() {
    Load();
    return IsLoaded() ? InstantiateLoaded() : nullptr;
}

void AssetResource::GetAssetAsync(std::function<void(std::shared_ptr<void>)> callback) {
    if (IsLoaded()) {
        callback(_resource->AssetPointer());
        return;
    }
    LoadAsync([this, callback = std::move(callback)] {
        // A failed load still reaches the callback, with null.
        callback(IsLoaded() ? _resource->AssetPointer() : nullptr);
    });
}

void AssetResource::GetInstanceAsync(std::function<void(engine::GameObject*)> callback) {
    if (IsLoaded()) {
        callback(InstantiateLoaded());
        return;
    }
    LoadAsync(
        [this, callback = std::move(callback)] { callback(IsLoaded() ? InstantiateLoaded() : nullptr); });
}

}  // namespace Modules::General::HelperClasses
