#pragma once

#include <functional>

#include "engine/scene/ComponentT.h"

namespace AssetBundlesCode {

// The routine runner of the bundle downloader, on a persistent object made on first use. Adding
// it switches the application to keep running in the background; a second copy destroys its
// object at once.
class AssetBundleDownloaderComponent final : public engine::ComponentT<AssetBundleDownloaderComponent> {
public:
    static constexpr const char* ObjectName = "AssetBundleDownloaderComponent";

    // The component, made on a new object "AssetBundleDownloaderComponent" that survives scene
    // loads when there is none.
    static AssetBundleDownloaderComponent* Instance();
    static AssetBundleDownloaderComponent* InstanceIfExist();
    static void ResetInstance();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace AssetBundlesCode
