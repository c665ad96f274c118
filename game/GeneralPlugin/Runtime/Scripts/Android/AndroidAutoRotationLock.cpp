/*
 * Saves the engine's four autorotation permissions once, then writes back either that copy or four
 * false values, depending on the system switch. The saved copy is what makes the lock reversible,
 * because clearing overwrites the engine's own values.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidAutoRotationLock.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidScreenOrientationUtility.h"

namespace Modules::General {

namespace {

void SetPermissions(bool portrait, bool upsideDown, bool left, bool right) {
    engine::Screen::SetAutorotateToPortrait(portrait);
    engine::Screen::SetAutorotateToPortraitUpsideDown(upsideDown);
    engine::Screen::SetAutorotateToLandscapeLeft(left);
    engine::Screen::SetAutorotateToLandscapeRight(right);
}

}  // namespace

void AndroidAutoRotationLock::Awake() {
    engine::Object::DontDestroyOnLoad(&GetGameObject());
    // These reads must come before UpdateAutoRotation, which may clear the engine's values; saved
    // afterwards, the copy could be all false and rotation would not come back.
    autorotateToPortrait = engine::Screen::AutorotateToPortrait();
    autorotateToPortraitUpsideDown = engine::Screen::AutorotateToPortraitUpsideDown();
    autorotateToLandscapeLeft = engine::Screen::AutorotateToLandscapeLeft();
    autorotateToLandscapeRight = engine::Screen::AutorotateToLandscapeRight();
    UpdateAutoRotation();
}

void AndroidAutoRotationLock::OnApplicationFocus(bool focused) {
    // Picks up a switch changed while the application was out of focus; nothing polls for it in
    // between.
    if (focused) {
        UpdateAutoRotation();
    }
}

void AndroidAutoRotationLock::UpdateAutoRotation() {
    bool allowed = false;
    try {
        allowed = AndroidScreenOrientationUtility::AllowAutoRotation();
    } catch (const std::exception& error) {
        if (!failureLogged) {
            failureLogged = true;
            engine::Log::Warning(std::string("[AutoRotationLock] the rotation setting could not be read (") +
                                 error.what() + "); permissions kept");
        }
        return;
    }
    if (allowed) {
        // With portrait and landscape left saved as true, switching off gives four false values
        // and switching on again restores exactly those two.
        SetPermissions(autorotateToPortrait, autorotateToPortraitUpsideDown, autorotateToLandscapeLeft,
                       autorotateToLandscapeRight);
    } else {
        SetPermissions(false, false, false, false);
    }
}

}  // namespace Modules::General
