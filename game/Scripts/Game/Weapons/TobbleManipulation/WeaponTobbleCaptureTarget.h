#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/GameInput/CommonDraggableItem.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleCaptureTargetPart.h"

namespace Game::Weapons::TobbleManipulation {

// Ties a draggable weapon's mass to its touch: the default mass while a finger holds it, the
// capture mass once let go with parts captured. Its contact check records no part, so the capture
// mass stays unused until a capture is recorded.
class WeaponTobbleCaptureTarget : public engine::ComponentT<WeaponTobbleCaptureTarget>,
                                  public engine::IContactListener2D {
public:
    using CapturePart = TobbleModule::Components::TobbleCaptureTargetPart;

    WeaponTobbleCaptureTarget() = default;
    // Settings are copied; the captured parts and the listeners are not.
    WeaponTobbleCaptureTarget(const WeaponTobbleCaptureTarget& other);

    engine::Ref<engine::Rigidbody2D> rigidbody;
    std::vector<engine::Ref<engine::Collider2D>> targetColliders;
    bool changeCapturedWeaponMass = true;
    float captureMass = 10.0f;
    engine::Ref<GameInput::CommonDraggableItem> draggableItem;

    float DefaultWeaponMass() const { return defaultWeaponMass; }
    const std::vector<engine::Ref<CapturePart>>& CatchPartsList() const { return catchPartsList; }

    void ChangeWeaponMass(bool toDefault);
    void CapturePart_Released(CapturePart* part);
    void OnWeaponTouchStarted();
    void OnWeaponTouchEnded();
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::vector<engine::Ref<CapturePart>> catchPartsList;
    float defaultWeaponMass = 1.0f;
    bool listening = false;
};

}  // namespace Game::Weapons::TobbleManipulation
