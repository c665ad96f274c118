#pragma once

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/scene/ComponentT.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"

namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::Weapons::TobbleManipulation {

// States of the character in which a detector does not react.
enum class ActivationRestriction : int {
    None = 0,
    Dead = 1,
    Captured = 2,
    Stretched = 4,
    NotCaptured = 8,
};

constexpr ActivationRestriction operator|(ActivationRestriction a, ActivationRestriction b) {
    return static_cast<ActivationRestriction>(static_cast<int>(a) | static_cast<int>(b));
}

// The common rule of the character detectors: the character is inside once one of its activation
// parts touches while none of the other physical parts does and the character is in no restricted
// state, and outside again when the last part that keeps it so leaves. Contacts of objects that are
// no character part are ignored, as is everything while the detector is disabled. With
// IsTriggerOnce the detector reacts to one enter and one exit in its life.
class WeaponTobbleContactDetection : public engine::ComponentT<WeaponTobbleContactDetection>,
                                     public engine::IContactListener2D {
public:
    using Flags = TobbleModule::TobbleBodyPartsFlags;

    Flags ActivationPart = Flags::None;
    ActivationRestriction NotReactIf = ActivationRestriction::None;
    bool IsTriggerOnce = false;

    Flags tobbleParts = Flags::None;
    Flags ignoreParts = Flags::None;
    bool tobbleInside = false;
    bool isTriggered = false;

    void Awake() override;
    void OnDisable() override;
    virtual bool NoReact(ActivationRestriction flag) const;

protected:
    // The part the collider's object belongs to, nullptr when none or while disabled.
    TobbleModule::Parts::TobbleSkeletonPart* PartOf(const engine::Collider2D& other) const;
    // The part enters; true when the detector reacts (it is now inside).
    bool Enter(const engine::Collider2D& other);
    // The part leaves; true when the detector reacts (it is now outside).
    bool Exit(const engine::Collider2D& other);

private:
    bool Restricted(const TobbleModule::Parts::TobbleSkeletonPart& part) const;
};

}  // namespace Game::Weapons::TobbleManipulation
