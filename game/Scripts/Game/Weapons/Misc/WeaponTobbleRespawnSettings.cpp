/*
 * Lends the character this weapon's respawn settings and moves the character on request. Awake
 * saves the old values before overwriting them and OnDestroy writes them back, both through the
 * remembered pointer; the move methods ask for the current character at each call instead.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleRespawnSettings.h"

#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleSettingsUtils.h"

namespace Game::Weapons::Misc {

WeaponTobbleRespawnSettings::WeaponTobbleRespawnSettings(const WeaponTobbleRespawnSettings& other)
    : ComponentT(other), RespawnTransform(other.RespawnTransform), AnimatedRespawn(other.AnimatedRespawn) {}

void WeaponTobbleRespawnSettings::Awake() {
    tobble = CurrentTobble();
    if (tobble == nullptr) {
        return;
    }
    prevRespawnsTransform = tobble->RespawnTransform;
    prevAnimatedRespawn = tobble->AnimatedRespawn;
    tobble->AnimatedRespawn = AnimatedRespawn;
    // Without animation or a transform of its own, the component leaves the character's respawn
    // point as it was.
    if (AnimatedRespawn && RespawnTransform) {
        tobble->RespawnTransform = RespawnTransform;
    }
}

void WeaponTobbleRespawnSettings::OnDestroy() {
    // A character that has been replaced may be gone, so the pointer is compared with the current
    // one before it is dereferenced.
    if (IsCurrentTobble(tobble)) {
        tobble->RespawnTransform = prevRespawnsTransform;
        tobble->AnimatedRespawn = prevAnimatedRespawn;
    }
    tobble = nullptr;
}

void WeaponTobbleRespawnSettings::ChangeTobblePosition() {
    if (RespawnTransform) {
        const engine::Vector3 at = RespawnTransform->Position();
        ChangeTobblePosition(engine::Vector2(at.x, at.y));
    } else {
        ChangeTobblePosition(engine::Vector2());
    }
}

void WeaponTobbleRespawnSettings::ChangeTobblePosition(const engine::Vector2& point) {
    if (TobbleModule::Tobble* current = CurrentTobble()) {
        current->Translate(point, true);
    }
}

void WeaponTobbleRespawnSettings::ChangeTobblePositionWithReset() {
    if (TobbleModule::Tobble* current = CurrentTobble()) {
        // The reset comes before the move, so the new position is applied to a character already
        // reset.
        current->Reset(false);
        ChangeTobblePosition();
    }
}

}  // namespace Game::Weapons::Misc
