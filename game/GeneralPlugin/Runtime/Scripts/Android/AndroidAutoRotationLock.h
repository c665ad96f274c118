#pragma once

#include "engine/base/Type.h"
#include "engine/scene/ComponentT.h"

namespace Modules::General {

// Keeps the application in its present orientation while the system switch for automatic rotation
// is off: at creation and at every focus gain, the four permissions the build configured (copied at
// creation) come back when the switch is on, else all four are cleared. Survives scene loads.
class AndroidAutoRotationLock final : public engine::ComponentT<AndroidAutoRotationLock> {
public:
    void Awake() override;
    void OnApplicationFocus(bool focused) override;

    // A failing system read is logged (once) and leaves the permissions as they are.
    void UpdateAutoRotation();

    bool autorotateToPortrait = false;
    bool autorotateToPortraitUpsideDown = false;
    bool autorotateToLandscapeLeft = false;
    bool autorotateToLandscapeRight = false;

private:
    bool failureLogged = false;
};

}  // namespace Modules::General

ENGINE_REGISTER_TYPE(Modules::General::AndroidAutoRotationLock, "Modules.General", "AndroidAutoRotationLock");
