#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/Asset.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetSlots.h"

namespace Modules::General::HelperClasses {

// A streaming asset by path: a project path under the streaming-assets folder, or a path inside
// the streaming-assets root as it stands. Read as a file URL. Main thread.
class AssetStreaming : public Asset {
public:
    static constexpr std::string_view STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    explicit AssetStreaming(std::string path);

    const std::string& Name() const { return name; }
    const std::string& FullPath() const { return fullPath; }
    const std::string& StreamingAssetPath() const;
    const std::string& CachedWWWStreamingAssetPath() const;

    bool IsLoaded() const override { return _streaming->IsLoaded(); }
    void Load() override;
    void LoadAsync(std::function<void()> callback) override;
    bool Unload() override;

    engine::WebRequest* GetWWW();
    void GetWWWAsync(std::function<void(engine::WebRequest*)> callback);

private:
    std::string name;
    std::string fullPath;
    mutable std::string streamingAssetPath;
    mutable std::string cachedWWWStreamingAssetPath;
    mutable bool pathsMade = false;
    std::shared_ptr<detail::StreamingSlot> _streaming;
};

}  // namespace Modules::General::HelperClasses
