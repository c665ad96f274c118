/*
 * Turns an asset id or project path into a loaded asset by one of two routes. FullPath feeds the
 * derived paths, which are worked out on first use and kept, and a non-empty ResourcePath or
 * StreamingAssetPath picks the slot that Load, LoadAsync and Unload work on. The resource route is
 * tested first, and a load empties the other slot. The getters load on demand, then read the slot
 * that holds their kind of result.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetLink.h"

#include "engine/scene/Object.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetPaths.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/GUIDMapper.h"

namespace Modules::General::HelperClasses {

namespace {

// An empty string counts as a filled slot, so an empty result is kept as well. The id or path must
// therefore be settled before the first query of a derived path.
const std::string& Cached(std::optional<std::string>& slot, const std::function<std::string()>& make) {
    if (!slot) {
        slot = make();
    }
    return *slot;
}

}  // namespace

// Both slots exist from the start, so the other methods use them without null checks. They are
// made shared because their async loads call weak_from_this.
AssetLink::AssetLink()
    : _resource(std::make_shared<detail::ResourceSlot>(ResourceKind::Template())),
      _streaming(std::make_shared<detail::StreamingSlot>()) {}

// With fullPath already set, FullPath never asks GUIDMapper.
AssetLink::AssetLink(std::string path, ResourceKind kind)
    : fullPath(std::move(path)),
      _resource(std::make_shared<detail::ResourceSlot>(std::move(kind))),
      _streaming(std::make_shared<detail::StreamingSlot>()) {}

AssetLink::AssetLink(const engine::GameObject* object) : AssetLink() {
    AssetLink::SetAsset(object);
}

void AssetLink::SetAsset(const engine::GameObject* /*object*/) {}

void AssetLink::ReadFields(engine::ContentReader& reader) {
    reader.Field("assetGUID", assetGUID);
}

std::optional<std::string> AssetLink::FullPath() const {
    if (!fullPath) {
        // If the lookup yields no value, nothing is kept and the next call asks again.
        fullPath = GUIDMapper::GUIDToAssetPath(assetGUID);
    }
    return fullPath;
}

bool AssetLink::IsAssetExists() const {
    const std::optional<std::string> path = FullPath();
    // Tests only that a non-empty path is known; the file itself is not looked for.
    return path && !path->empty();
}

const std::string& AssetLink::Name() const {
    return Cached(name, [this] { return detail::AssetPaths::NameOf(FullPath().value_or(std::string())); });
}

const std::string& AssetLink::ResourcePath() const {
    return Cached(resourcePath, [this] {
        // "Assets/Resources/UI/Shop.prefab" gives "UI/Shop.prefab" here and "UI/Shop" as the kept
        // value; a path without the marker gives "", which makes IsResource false.
        const std::string relative =
            detail::AssetPaths::AfterMarker(FullPath().value_or(std::string()), RESOURCE_FOLDER);
        return relative.empty() ? relative : detail::AssetPaths::ResourcePathOf(relative);
    });
}

const std::string& AssetLink::StreamingAssetPath() const {
    return Cached(streamingAssetPath, [this] {
        const std::string relative =
            detail::AssetPaths::AfterMarker(FullPath().value_or(std::string()), STREAMING_ASSETS_FOLDER);
        // The empty part is returned as it is, because joining it to the data root could give a
        // non-empty path and make IsStreamingAsset true.
        return relative.empty() ? relative : detail::AssetPaths::StreamingPathOf(relative);
    });
}

const std::string& AssetLink::CachedWWWStreamingAssetPath() const {
    return Cached(cachedWWWStreamingAssetPath,
                  [this] { return detail::AssetPaths::WwwUrlOf(StreamingAssetPath()); });
}

bool AssetLink::IsLoaded() const {
    return _resource->IsLoaded() || _streaming->IsLoaded();
}

// A link with neither route stays unloaded, without an error.
void AssetLink::Load() {
    if (IsLoaded()) {
        return;
    }
    if (IsResource()) {
        _streaming->Clear();
        _resource->Load(ResourcePath());
    } else if (IsStreamingAsset()) {
        _resource->Clear();
        _streaming->Load(CachedWWWStreamingAssetPath());
    }
}

// The callback is dropped when the link is loaded or has no route, which is why the async getters
// answer the loaded case themselves.
void AssetLink::LoadAsync(std::function<void()> callback) {
    if (IsLoaded()) {
        return;
    }
    if (IsResource()) {
        _streaming->Clear();
        _resource->LoadAsync(ResourcePath(), std::move(callback));
    } else if (IsStreamingAsset()) {
        _resource->Clear();
        _streaming->LoadAsync(CachedWWWStreamingAssetPath(), std::move(callback));
    }
}

bool AssetLink::Unload() {
    if (!IsLoaded()) {
        return false;
    }
    if (IsResource()) {
        // The result is taken from the slot of the link's route; the other slot is only emptied.
        // For a template it is false although the slot has let go of it.
        const bool released = _resource->Unload();
        _streaming->Clear();
        return released;
    }
    if (IsStreamingAsset()) {
        const bool released = _streaming->Unload();
        _resource->Clear();
        return released;
    }
    return false;
}

engine::GameObject* AssetLink::InstantiateLoaded() const {
    // Null when the kind is not a template or the template no longer exists.
    engine::GameObject* original = _resource->Template();
    return original != nullptr ? engine::Object::Instantiate(original) : nullptr;
}

std::shared_ptr<void> AssetLink::GetAsset() {
    if (!IsLoaded()) {
        Load();
    }
    // A streaming link gives null here even after a successful load.
    return _resource->IsLoaded() ? _resource->AssetPointer() : nullptr;
}

engine::GameObject* AssetLink::GetInstance() {
    if (!IsLoaded()) {
        Load();
    }
    return _resource->IsLoaded() ? InstantiateLoaded() : nullptr;
}

engine::WebRequest* AssetLink::GetWWW() {
    if (!IsLoaded()) {
        Load();
    }
    // The slot keeps ownership, so the pointer must not be held past an unload or a new load.
    return _streaming->Request();
}

void AssetLink::GetAssetAsync(std::function<void(std::shared_ptr<void>)> callback) {
    if (IsLoaded()) {
        callback(_resource->IsLoaded() ? _resource->AssetPointer() : nullptr);
        return;
    }
    // Capturing the raw this relies on the slot: its completion does nothing once the slot is
    // gone, and the link owns the slot.
    LoadAsync([this, callback = std::move(callback)] {
        callback(_resource->IsLoaded() ? _resource->AssetPointer() : nullptr);
    });
}

void AssetLink::GetInstanceAsync(std::function<void(engine::GameObject*)> callback) {
    if (IsLoaded()) {
        callback(_resource->IsLoaded() ? InstantiateLoaded() : nullptr);
        return;
    }
    LoadAsync([this, callback = std::move(callback)] {
        callback(_resource->IsLoaded() ? InstantiateLoaded() : nullptr);
    });
}

void AssetLink::GetWWWAsync(std::function<void(engine::WebRequest*)> callback) {
    if (IsLoaded()) {
        callback(_streaming->Request());
        return;
    }
    LoadAsync([this, callback = std::move(callback)] { callback(_streaming->Request()); });
}

}  // namespace Modules::General::HelperClasses
