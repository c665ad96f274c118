#pragma once

#include <vector>

#include "game/Scripts/Game/TobbleModule/MarkGroupType.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace Game::TobbleModule {

class Tobble;
class TobbleFace;

// Switches the body and face rigs.
class TobbleAnimationUtils {
public:
    static constexpr const char* CalmAnimation = "calm_1";

    // Off clears the body rig player's state first; the rigid-body flag changes nothing.
    static void ActivateBodySpine(Tobble& tobble, bool activate, bool rigidBody);
    // The face rig (the Head's first additional root) shows exactly while active, the sprite face
    // (second root) otherwise; switching off first sets the calm pose on track 0, not looped.
    static void ActivateFaceSpine(TobbleFace& face, bool activate);
    // Shows (or hides) a part of the current character with the listed mark groups: the Head's face
    // rig root and every sprite under its sprite face, any other part its own sprite. Nothing
    // without a current character or once the character service reports it killed.
    static void ActivatePartRenderer(TobbleBodyPartsEnum part, const std::vector<MarkGroupType>& groups,
                                     bool activate);
};

}  // namespace Game::TobbleModule
