#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Utilities/ISplashHelper.h"

namespace Modules::General::Utilities {

// Loads the static splash image the Android build places among the application's drawable
// resources, and sizes it by the manifest's splash mode.
class SplashHelperAndroid final : public ISplashHelper {
public:
    static constexpr const char* GetMetaDataMethodName = "UtilitiesGetMetaDataInt";
    static constexpr const char* SplashMetaDataKey = "app.splash-mode";
    static constexpr const char* SplashFileName = "app_static_splash.png";
    // The read is a local file; a read that takes longer gives no splash.
    static constexpr int ReadTimeoutMilliseconds = 2000;

    engine::Vector2 SplashSize() const override { return splashSize; }
    // Blocks the calling thread until the file is read (at most ReadTimeoutMilliseconds).
    std::shared_ptr<engine::Texture2D> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<engine::Texture2D>&) override {}

    // The streaming-assets location without its last component, + "/res/drawable/" + the file.
    static std::string SplashPath();

private:
    // The manifest's splash mode; one outside 0..2, or a failing native call, is logged and gives 1.
    static int SplashMode();

    engine::Vector2 splashSize{0.0f, 0.0f};
};

}  // namespace Modules::General::Utilities
