#pragma once

#include <functional>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/UpdaterSystem/IFixedUpdatable.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"

namespace Common {

// Raises enter, stay and exit as targetA moves relative to targetB: within a radius (both axes), or
// within a band or beyond a side along one axis. Evaluated by the Updater registry on the frame
// update, or on the physics step with needSyncPhys. The set-up runs once, at start.
class DistanceTrigger : public engine::ComponentT<DistanceTrigger>,
                        public Common::UpdaterSystem::IUpdatable,
                        public Common::UpdaterSystem::IFixedUpdatable {
public:
    bool needSyncPhys = false;
    engine::Ref<engine::Transform> targetA;
    engine::Ref<engine::Transform> targetB;
    bool useX = false;
    bool useY = false;
    bool chooseSide = false;
    bool shouldTriggerOutside = false;
    bool shouldTriggerOnLeftOfTarget = false;
    bool shouldTriggerOnBelowTarget = false;
    float maxDistance = 0.0f;
    float offset = 0.0f;
    engine::BoundEvent<> onTriggerEnter;
    engine::BoundEvent<> onTriggerStay;
    engine::BoundEvent<> onTriggerExit;

    DistanceTrigger() = default;
    DistanceTrigger(const DistanceTrigger& other);

    void CustomUpdate(float deltaTime) override;
    void CustomFixedUpdate(float fixedDeltaTime) override;
    virtual bool NeedShowTargetA() const { return true; }
    virtual void SetTargetA() {}

    void ResetEvents();
    // Chooses the test and the tick from the settings (logs and disables on a bad choice).
    void Setup();
    bool IsTriggerEnter() const { return isTriggerEnter; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void Evaluate();

    std::function<void()> update;
    std::function<void()> fixedUpdate;
    std::function<float()> tobblePositionGetter;
    std::function<float()> targetPositionGetter;
    std::function<bool()> xyFactor;
    std::function<bool()> triggerChecker;
    bool isTriggerEnter = false;
    bool isTriggerExit = true;
};

}  // namespace Common
