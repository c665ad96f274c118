#include "engine/platform/ads/MediationDesktopValues.h"

#include "engine/base/Log.h"
#include "engine/platform/ads/HeadlessMediationSdk.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace engine {

std::optional<MediationDesktopValues> MediationDesktopValues::Load() {
    const std::string path = Path::Combine(ApplicationPaths::ResourcesPath(), FileName);
    if (!File::Exists(path)) {
        Log::Error(std::string("[Mediation] no ") + FileName +
                   " in the resources; the stand-in keeps its defaults");
        return std::nullopt;
    }
    try {
        // The reader keeps a reference to the document.
        const Json document = ContentReader::Parse(File::ReadAllText(path), FileName);
        ContentReader reader(FileName, document);
        MediationDesktopValues values;
        reader.Read(values);
        return values;
    } catch (const ContentException& error) {
        Log::Error(std::string("[Mediation] ") + error.what());
        return std::nullopt;
    }
}

void MediationDesktopValues::ApplyTo(HeadlessMediationSdk& sdk) const {
    // Zero is applied like a positive time, while -1 skips the setter and leaves the time the sdk
    // already has.
    if (showTimeMs >= 0) {
        sdk.SetShowDuration(std::chrono::milliseconds(showTimeMs));
    }
    if (loadDelayMs >= 0) {
        sdk.SetLoadDelay(std::chrono::milliseconds(loadDelayMs));
    }
    // Set without a condition; the braces follow the member order of MediationSdkConfiguration,
    // geography first.
    sdk.SetConfiguration({geography, countryCode});
}

}  // namespace engine
