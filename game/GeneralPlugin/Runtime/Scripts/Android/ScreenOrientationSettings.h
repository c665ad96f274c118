#pragma once

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"

namespace Modules::General {

// The orientations the build lets automatic rotation turn to, read from the resource
// "Data/ScreenOrientationSettings" and applied to the engine's screen before the first scene.
class ScreenOrientationSettings {
public:
    static constexpr const char* ResourcePath = "Data/ScreenOrientationSettings";

    static void RegisterSettings();
    // Loads the asset and sets the screen's four permissions; a missing or damaged asset is logged
    // and leaves them as they are.
    static void Apply();

    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = false;
    bool autorotateToLandscapeLeft = false;
    bool autorotateToLandscapeRight = false;

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("autorotateToPortrait", autorotateToPortrait);
        reader.Field("autorotateToPortraitUpsideDown", autorotateToPortraitUpsideDown);
        reader.Field("autorotateToLandscapeLeft", autorotateToLandscapeLeft);
        reader.Field("autorotateToLandscapeRight", autorotateToLandscapeRight);
    }
};

}  // namespace Modules::General

ENGINE_REGISTER_TYPE(Modules::General::ScreenOrientationSettings, "Modules.General",
                     "ScreenOrientationSettings");
