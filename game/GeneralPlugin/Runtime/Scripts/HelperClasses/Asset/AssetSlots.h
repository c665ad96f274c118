#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/AsyncOperation.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/ResourceKind.h"

namespace Modules::General::HelperClasses::detail {

// The loaded state of a resource, shared with pending loads through a weak reference so that a
// load finishing after its asset is gone does nothing.
class ResourceSlot : public std::enable_shared_from_this<ResourceSlot> {
public:
    explicit ResourceSlot(ResourceKind kind) : _kind(std::move(kind)) {}

    const ResourceKind& Kind() const { return _kind; }
    void SetKind(ResourceKind kind) { _kind = std::move(kind); }

    // A template counts only while it still exists.
    bool IsLoaded() const { return _kind.IsTemplate() ? static_cast<bool>(_template) : _asset != nullptr; }
    const std::shared_ptr<void>& AssetPointer() const { return _asset; }
    engine::GameObject* Template() const { return _template.Get(); }

    void Load(const std::string& path);
    void LoadAsync(const std::string& path, std::function<void()> done);
    // True when the resources released the asset; a template is forgotten, not released.
    bool Unload();
    void Clear();

private:
    void Take(std::shared_ptr<void> asset);

    ResourceKind _kind;
    std::shared_ptr<void> _asset;
    engine::Ref<engine::GameObject> _template;
    std::shared_ptr<engine::AsyncOperation> _pending;
};

// The finished read of a streaming asset (a local file or "jar:file:" URL).
class StreamingSlot : public std::enable_shared_from_this<StreamingSlot> {
public:
    bool IsLoaded() const { return _request != nullptr; }
    engine::WebRequest* Request() const { return _request.get(); }

    // Blocks until the read is done.
    void Load(const std::string& url);
    void LoadAsync(const std::string& url, std::function<void()> done);
    bool Unload();
    void Clear();

private:
    void Finish();

    std::unique_ptr<engine::WebRequest> _request;
};

}  // namespace Modules::General::HelperClasses::detail
