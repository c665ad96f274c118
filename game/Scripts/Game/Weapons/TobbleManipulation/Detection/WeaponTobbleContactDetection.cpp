/*
 * Decides when a character counts as inside by keeping its touching parts as bit flags in
 * tobbleParts. Enter adds a part's bit and Exit removes it, both before they decide, so the set
 * stays current even when nothing is reported. Awake must run first, as it derives the blocking
 * parts that both test against.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/Detection/WeaponTobbleContactDetection.h"

#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleHelper.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesSetting.h"

namespace Game::Weapons::TobbleManipulation {

// XOR with Whole leaves the bits outside ActivationPart, provided ActivationPart lies within
// Whole: if Whole were 1111 and ActivationPart 0011, ignoreParts would be 1100.
void WeaponTobbleContactDetection::Awake() {
    // Every physical part that is not an activation part blocks a reaction.
    ignoreParts = static_cast<Flags>(static_cast<int>(ActivationPart) ^ static_cast<int>(Flags::Whole));
}

// Forgets the contacts without reporting an exit. Leaves are ignored while disabled, so bits kept
// here could go stale. isTriggered is not reset, so a spent one-time detector stays spent.
void WeaponTobbleContactDetection::OnDisable() {
    tobbleInside = false;
    tobbleParts = Flags::None;
}

bool WeaponTobbleContactDetection::NoReact(ActivationRestriction flag) const {
    return (static_cast<int>(NotReactIf) & static_cast<int>(flag)) != 0;
}

TobbleModule::Parts::TobbleSkeletonPart* WeaponTobbleContactDetection::PartOf(
    const engine::Collider2D& other) const {
    if (!IsActiveAndEnabled()) {
        return nullptr;
    }
    return Particles::WeaponParticlesSetting::FindPart(const_cast<engine::GameObject&>(other.GetGameObject()),
                                                       false);
}

bool WeaponTobbleContactDetection::Restricted(const TobbleModule::Parts::TobbleSkeletonPart& part) const {
    const TobbleModule::Tobble* tobble = part.Skeleton() != nullptr ? part.Skeleton()->GetTobble() : nullptr;
    if (tobble == nullptr) {
        return false;
    }
    // With one grabbed part Captured applies but Stretched does not, with two both do, and with
    // none only NotCaptured does. Each counts only if its bit is set in NotReactIf.
    const int grabbed = tobble->GrabbedPartsCount();
    const auto* damage = tobble->DamageController();
    return (NoReact(ActivationRestriction::NotCaptured) && grabbed <= 0) ||
           (NoReact(ActivationRestriction::Captured) && grabbed >= 1) ||
           (NoReact(ActivationRestriction::Stretched) && grabbed > 1) ||
           (NoReact(ActivationRestriction::Dead) && damage != nullptr && damage->IsKnockedDown());
}

bool WeaponTobbleContactDetection::Enter(const engine::Collider2D& other) {
    TobbleModule::Parts::TobbleSkeletonPart* part = PartOf(other);
    if (part == nullptr) {
        return false;
    }
    tobbleParts = tobbleParts | TobbleModule::TobbleHelper::GetPartFlag(*part);
    // A part whose bit is in ignoreParts blocks its own enter, because that bit was added just
    // above.
    if (isTriggered || tobbleInside || TobbleModule::Intersects(tobbleParts, ignoreParts) ||
        Restricted(*part)) {
        return false;
    }
    tobbleInside = true;
    return true;
}

bool WeaponTobbleContactDetection::Exit(const engine::Collider2D& other) {
    TobbleModule::Parts::TobbleSkeletonPart* part = PartOf(other);
    if (part == nullptr) {
        return false;
    }
    const int flag = static_cast<int>(TobbleModule::TobbleHelper::GetPartFlag(*part));
    tobbleParts = static_cast<Flags>(static_cast<int>(tobbleParts) & ~flag);
    if (!tobbleInside || TobbleModule::Intersects(tobbleParts, ignoreParts)) {
        return false;
    }
    tobbleInside = false;
    // Set on the exit rather than the enter, so that the one allowed pair can complete.
    if (IsTriggerOnce) {
        isTriggered = true;
    }
    return true;
}

}  // namespace Game::Weapons::TobbleManipulation
