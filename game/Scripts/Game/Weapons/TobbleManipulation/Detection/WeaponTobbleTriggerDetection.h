#pragma once

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/Detection/WeaponTobbleContactDetection.h"
#include "game/Scripts/Utils/Common/Utils/SceneEvents.h"

namespace Game::Weapons::TobbleManipulation {

// The character detector on a trigger collider (the collider on its object, made a trigger when the
// detector wakes): raises the enter and exit events, with the part's object when
// needSendSceneObjectInEvent is set.
class WeaponTobbleTriggerDetection final
    : public engine::ComponentT<WeaponTobbleTriggerDetection, WeaponTobbleContactDetection> {
public:
    bool needSendSceneObjectInEvent = false;
    engine::BoundEvent<> TobbleEnteredEvent;
    engine::BoundEvent<> TobbleExitEvent;
    SceneObjectEvent TobbleEnteredSceneObjectEvent;
    SceneObjectEvent TobbleExitSceneObjectEvent;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    engine::Collider2D* TriggerCollider() const { return triggerCollider.Get(); }
    bool IsTriggerEnabled() const;
    void IsTriggerEnabled(bool enabled);

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Ref<engine::Collider2D> triggerCollider;
};

}  // namespace Game::Weapons::TobbleManipulation
