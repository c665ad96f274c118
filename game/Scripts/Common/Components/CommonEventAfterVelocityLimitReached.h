#pragma once

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/UpdaterSystem/IFixedUpdatable.h"

// Raises OnMaxVelocityLimitReached on every physics step of the Updater registry while the body
// moves faster than maxVelocityLimit.
class CommonEventAfterVelocityLimitReached : public engine::ComponentT<CommonEventAfterVelocityLimitReached>,
                                             public Common::UpdaterSystem::IFixedUpdatable {
public:
    engine::Ref<engine::Rigidbody2D> targetRigidbody;
    float maxVelocityLimit = 0.0f;
    engine::BoundEvent<> OnMaxVelocityLimitReached;

    void CustomFixedUpdate(float fixedDeltaTime) override;
    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override;
};
