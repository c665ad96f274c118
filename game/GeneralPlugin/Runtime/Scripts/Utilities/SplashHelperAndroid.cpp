/*
 * Reads the splash image with a file request, decodes it into a texture and works out its
 * on-screen size. LoadSplash does all of it in one blocking call and stores the size, so
 * SplashSize gives 0 by 0 until a load has succeeded. A failed load returns nullptr and leaves the
 * earlier size as it was.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SplashHelperAndroid.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <thread>

#include "engine/base/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/ApplicationPaths.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SplashHelperUtility.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/Utilities.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"

namespace Modules::General::Utilities {

namespace {

constexpr int PollMilliseconds = 5;
constexpr int FitMode = 1;

}  // namespace

std::string SplashHelperAndroid::SplashPath() {
    std::string streaming = engine::ApplicationPaths::StreamingAssetsPath();
    // With a trailing slash, parent_path would remove only the slash: "/x/assets/" must become
    // "/x/assets" first for the result to start with "/x/res".
    while (streaming.size() > 1 && streaming.back() == '/') {
        streaming.pop_back();
    }
    return std::filesystem::path(streaming).parent_path().string() + "/res/drawable/" + SplashFileName;
}

int SplashHelperAndroid::SplashMode() {
    int mode = FitMode;
    try {
        mode = ZkAndroidJavaSingletone<Utilities>::CallStatic<int>(GetMetaDataMethodName,
                                                                   {std::string(SplashMetaDataKey)});
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("[Splash] the splash mode could not be read (") + error.what() +
                             "); scaling to fit");
        return FitMode;
    }
    // Keeps CalculateSplashSize from throwing, as it accepts only 0, 1 and 2.
    if (mode < 0 || mode > 2) {
        engine::Log::Warning("[Splash] splash mode " + std::to_string(mode) +
                             " is not 0, 1 or 2; scaling to fit");
        return FitMode;
    }
    return mode;
}

std::shared_ptr<engine::Texture2D> SplashHelperAndroid::LoadSplash() {
    auto request = engine::WebRequest::Get("file://" + SplashPath());
    request->Send();
    // Counts sleeps rather than measured time: 2000 / 5 gives at most 400 polls.
    for (int waited = 0; !request->IsDone() && waited < ReadTimeoutMilliseconds; waited += PollMilliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(PollMilliseconds));
    }
    if (!request->IsDone()) {
        request->Abort();
        engine::Log::Warning("[Splash] reading " + SplashPath() + " took too long; no splash");
        return nullptr;
    }
    std::shared_ptr<engine::Texture2D> texture;
    if (!request->IsNetworkError() && !request->IsHttpError() && !request->Data().empty()) {
        texture = engine::Texture2D::Create(4, 4);
        if (!texture->LoadImage(request->Data())) {
            texture.reset();
        }
    }
    // Comes after decoding because LoadImage reads the request's data.
    request->Dispose();
    if (!texture) {
        return nullptr;
    }
    texture->SetName(SplashFileName);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    // Needs the decoded image's dimensions, so it runs only after LoadImage has succeeded.
    splashSize = SplashHelperUtility::CalculateSplashSize(SplashMode(), texture->Width(), texture->Height());
    return texture;
}

}  // namespace Modules::General::Utilities
