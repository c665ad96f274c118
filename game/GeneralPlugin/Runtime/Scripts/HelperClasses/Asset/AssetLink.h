#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/net/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/Asset.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetSlots.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/ResourceKind.h"

namespace Modules::General::HelperClasses {

// A reference from a settings object to an asset by the editor's asset id ("assetGUID"), loaded
// only when needed. The id becomes a project path through GUIDMapper; a path under the resources
// folder loads through the resources (as the link's ResourceKind, templates by default), a path
// under the streaming-assets folder is read as a file URL. Main thread.
class AssetLink : public Asset {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Resources/";
    static constexpr std::string_view STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    AssetLink();
    // A link by project path, bypassing the id.
    explicit AssetLink(std::string path, ResourceKind kind = ResourceKind::Template());
    // A link to an object: the editor fills the id, so nothing is kept here.
    explicit AssetLink(const engine::GameObject* object);

    const std::string& AssetGUID() const { return assetGUID; }
    void SetAssetGUID(std::string guid) { assetGUID = std::move(guid); }
    const ResourceKind& Kind() const { return _resource->Kind(); }
    void SetKind(ResourceKind kind) { _resource->SetKind(std::move(kind)); }

    // The project path, looked up from the id on first use and kept once found.
    std::optional<std::string> FullPath() const;
    bool IsAssetExists() const;
    const std::string& Name() const;
    const std::string& ResourcePath() const;
    bool IsResource() const { return !ResourcePath().empty(); }
    const std::string& StreamingAssetPath() const;
    bool IsStreamingAsset() const { return !StreamingAssetPath().empty(); }
    const std::string& CachedWWWStreamingAssetPath() const;

    bool IsLoaded() const override;
    void Load() override;
    void LoadAsync(std::function<void()> callback) override;
    bool Unload() override;

    // The loaded resource (a template is the engine's, not owned), loading it first; none when it
    // could not be loaded.
    std::shared_ptr<void> GetAsset();
    // The resource as a T, none when it is of another kind.
    template <class T>
    std::shared_ptr<T> GetAsset() {
        std::shared_ptr<void> asset = GetAsset();
        return asset && Kind().Type() == typeid(T) ? std::static_pointer_cast<T>(asset) : nullptr;
    }
    // A new copy of a loaded template in the scene; none for other kinds.
    engine::GameObject* GetInstance();
    engine::WebRequest* GetWWW();
    void GetAssetAsync(std::function<void(std::shared_ptr<void>)> callback);
    void GetInstanceAsync(std::function<void(engine::GameObject*)> callback);
    void GetWWWAsync(std::function<void(engine::WebRequest*)> callback);

    virtual void SetAsset(const engine::GameObject* object);

    void ReadFields(engine::ContentReader& reader);

private:
    engine::GameObject* InstantiateLoaded() const;

    std::string assetGUID;
    mutable std::optional<std::string> fullPath;
    mutable std::optional<std::string> resourcePath;
    mutable std::optional<std::string> name;
    mutable std::optional<std::string> streamingAssetPath;
    mutable std::optional<std::string> cachedWWWStreamingAssetPath;
    std::shared_ptr<detail::ResourceSlot> _resource;
    std::shared_ptr<detail::StreamingSlot> _streaming;
};

}  // namespace Modules::General::HelperClasses
