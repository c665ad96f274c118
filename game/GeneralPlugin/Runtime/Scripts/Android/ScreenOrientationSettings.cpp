/*
 * Loads the orientation asset and copies its four flags to the engine's screen. Apply must run
 * before AndroidAutoRotationLockService counts the permissions and AndroidAutoRotationLock saves
 * them, or both work from the earlier values.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Android/ScreenOrientationSettings.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsRegistry.h"

namespace Modules::General {

void ScreenOrientationSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<ScreenOrientationSettings>("ScreenOrientationSettings");
}

void ScreenOrientationSettings::Apply() {
    std::shared_ptr<ScreenOrientationSettings> settings;
    try {
        settings = engine::Resources::Load<ScreenOrientationSettings>(ResourcePath);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[ScreenOrientation] ") + ResourcePath +
                           " could not be read: " + error.what());
        return;
    }
    // A null result is treated as a missing asset and gets a warning, while an exception above is
    // logged as an error.
    if (!settings) {
        engine::Log::Warning(std::string("[ScreenOrientation] ") + ResourcePath +
                             " is missing; permissions kept");
        return;
    }
    // Reached only after a successful load. A later call would override the rotation lock until
    // its next update.
    engine::Screen::SetAutorotateToPortrait(settings->autorotateToPortrait);
    engine::Screen::SetAutorotateToPortraitUpsideDown(settings->autorotateToPortraitUpsideDown);
    engine::Screen::SetAutorotateToLandscapeLeft(settings->autorotateToLandscapeLeft);
    engine::Screen::SetAutorotateToLandscapeRight(settings->autorotateToLandscapeRight);
}

}  // namespace Modules::General
