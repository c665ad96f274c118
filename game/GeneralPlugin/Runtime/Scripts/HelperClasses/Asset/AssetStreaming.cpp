/*
 * Turns an asset path into a streaming path and a URL on first request, then loads that URL
 * through a slot held by shared pointer. Both strings are built together and kept for later loads.
 * The blocking and callback loads act only while nothing is loaded, and the request getters go
 * through them before reading the slot's request.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetStreaming.h"

#include "engine/storage/Path.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetPaths.h"

namespace Modules::General::HelperClasses {

AssetStreaming::AssetStreaming(std::string path)
    : fullPath(std::move(path)), _streaming(std::make_shared<detail::StreamingSlot>()) {
    if (!fullPath.empty()) {
        name = engine::Path::GetFileNameWithoutExtension(fullPath);
    }
}

const std::string& AssetStreaming::StreamingAssetPath() const {
    if (!pathsMade) {
        const std::string relative = detail::AssetPaths::AfterMarker(fullPath, STREAMING_ASSETS_FOLDER);
        streamingAssetPath = relative.empty() ? fullPath : detail::AssetPaths::StreamingPathOf(relative);
        cachedWWWStreamingAssetPath = detail::AssetPaths::WwwUrlOf(streamingAssetPath);
        pathsMade = true;
    }
    return streamingAssetPath;
}

const std::string& AssetStreaming::CachedWWWStreamingAssetPath() const {
    StreamingAssetPath();
    return cachedWWWStreamingAssetPath;
}

void AssetStreaming::Load() {
    if (!IsLoaded()) {
        _streaming->Load(CachedWWWStreamingAssetPath());
    }
}

void AssetStreaming::LoadAsync(std::function<void()> callback) {
    // When already loaded, the callback is not run, so GetWWWAsync handles that case itself before
    // coming here.
    if (!IsLoaded()) {
        _streaming->LoadAsync(CachedWWWStreamingAssetPath(), std::move(callback));
    }
}

bool AssetStreaming::Unload() {
    return IsLoaded() && _streaming->Unload();
}

engine::WebRequest* AssetStreaming::GetWWW() {
    Load();
    return _streaming->Request();
}

void AssetStreaming::GetWWWAsync(std::function<void(engine::WebRequest*)> callback) {
    if (IsLoaded()) {
        callback(_streaming->Request());
        return;
    }
    // The lambda keeps a raw this, so this object must outlive the pending load.
    LoadAsync([this, callback = std::move(callback)] { callback(_streaming->Request()); });
}

}  // namespace Modules::General::HelperClasses
