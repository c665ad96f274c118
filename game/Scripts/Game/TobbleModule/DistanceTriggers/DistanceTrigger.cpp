/*
 * Builds a position test from the settings as closures and runs it on the Updater's ticks. Start
 * lets SetTargetA fill the first target, then Setup stores one checker and binds Evaluate to one
 * of the two ticks. Evaluate compares the checker's answer with two flags, so that enter and exit
 * mark changes while stay repeats.
 */
#include "game/Scripts/Game/TobbleModule/DistanceTriggers/DistanceTrigger.h"

#include "engine/base/Log.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

namespace Common {

using Common::UpdaterSystem::Updater;

// Copies settings and events but not the closures, which capture the other object's this. The copy
// has none until its own Setup runs, and its enter and exit flags start at their defaults.
DistanceTrigger::DistanceTrigger(const DistanceTrigger& other)
    : ComponentT(other),
      needSyncPhys(other.needSyncPhys),
      targetA(other.targetA),
      targetB(other.targetB),
      useX(other.useX),
      useY(other.useY),
      chooseSide(other.chooseSide),
      shouldTriggerOutside(other.shouldTriggerOutside),
      shouldTriggerOnLeftOfTarget(other.shouldTriggerOnLeftOfTarget),
      shouldTriggerOnBelowTarget(other.shouldTriggerOnBelowTarget),
      maxDistance(other.maxDistance),
      offset(other.offset),
      onTriggerEnter(other.onTriggerEnter),
      onTriggerStay(other.onTriggerStay),
      onTriggerExit(other.onTriggerExit) {}

void DistanceTrigger::Start() {
    SetTargetA();
    Setup();
}

void DistanceTrigger::OnEnable() {
    Updater::Instance().Register(this);
}

void DistanceTrigger::OnDisable() {
    Updater::Instance().Unregister(this);
    // Raised without looking at the flags, so listeners can get an exit with no enter before it.
    onTriggerExit.Invoke();
}

void DistanceTrigger::CustomUpdate(float) {
    // Empty before Setup, after a rejected set-up and when the physics tick is in use; calling an
    // empty std::function would throw.
    if (update) {
        update();
    }
}

void DistanceTrigger::CustomFixedUpdate(float) {
    if (fixedUpdate) {
        fixedUpdate();
    }
}

void DistanceTrigger::ResetEvents() {
    onTriggerEnter.RemoveAllListeners();
    onTriggerStay.RemoveAllListeners();
    onTriggerExit.RemoveAllListeners();
}

void DistanceTrigger::Setup() {
    // Clearing both ticks first means a rejected set-up leaves nothing to run, and a repeated one
    // can't leave the old tick bound beside the new.
    update = nullptr;
    fixedUpdate = nullptr;
    if (!useX && !useY) {
        engine::Log::Error("TobbleDistanceTrigger must use at least one boolean variable from useX, useY");
        SetEnabled(false);
        return;
    }
    // On a single axis the sign of offset picks the side of targetB, and a zero offset would make
    // the band empty.
    if (useX != useY && offset == 0.0f) {
        engine::Log::Error("TobbleDistanceTrigger. offset cannot be 0.");
        SetEnabled(false);
        return;
    }
    if (useX && useY) {
        triggerChecker = [this] {
            const engine::Transform* a = targetA.Get();
            const engine::Transform* b = targetB.Get();
            // A missing target never triggers here, even with shouldTriggerOutside.
            if (a == nullptr || b == nullptr) {
                return false;
            }
            const bool inside = engine::Vector3::Distance(a->Position(), b->Position()) < maxDistance;
            return inside != shouldTriggerOutside;
        };
    } else {
        const bool onX = useX;
        const auto axis = [onX](const engine::Ref<engine::Transform>& target) {
            const engine::Transform* transform = target.Get();
            if (transform == nullptr) {
                return 0.0f;
            }
            const engine::Vector3 position = transform->Position();
            return onX ? position.x : position.y;
        };
        tobblePositionGetter = [this, axis] { return axis(targetA); };
        targetPositionGetter = [this, axis] { return axis(targetB); };
        xyFactor = [this, onX] { return onX ? shouldTriggerOnLeftOfTarget : shouldTriggerOnBelowTarget; };
        // The axis and this sign are fixed at set-up, while the size of offset and the side flags
        // are read at each check. Changing the axis or the sign of offset later needs another
        // Setup.
        const bool positive = offset > 0.0f;
        if (chooseSide) {
            triggerChecker = [this, positive] {
                const float a = tobblePositionGetter();
                const float b = targetPositionGetter();
                const float o = offset;
                // With targetB at 10 and offset 2, the sides are a < 10 or a > 12; with offset -2
                // they are a < 8 or a > 10. The gap between them never triggers.
                if (positive) {
                    return xyFactor() ? a < b : a > b + o;
                }
                return xyFactor() ? a < b + o : a > b;
            };
        } else {
            triggerChecker = [this, positive] {
                const float a = tobblePositionGetter();
                const float b = targetPositionGetter();
                const float o = offset;
                // With targetB at 10, offset 2 gives the band 10 to 12 and offset -2 gives 8 to
                // 10, ends excluded.
                const bool band = positive ? (b < a && a < b + o) : (b + o < a && a < b);
                return band != shouldTriggerOutside;
            };
        }
    }
    if (needSyncPhys) {
        fixedUpdate = [this] { Evaluate(); };
    } else {
        update = [this] { Evaluate(); };
    }
}

void DistanceTrigger::Evaluate() {
    if (!triggerChecker) {
        return;
    }
    // Answers of false, true, true, false raise nothing, then enter and stay, then stay, then
    // exit. The exit flag starts as true, so no exit is raised here before the first enter.
    if (triggerChecker()) {
        isTriggerExit = false;
        if (!isTriggerEnter) {
            isTriggerEnter = true;
            onTriggerEnter.Invoke();
        }
        onTriggerStay.Invoke();
        return;
    }
    isTriggerEnter = false;
    if (!isTriggerExit) {
        onTriggerExit.Invoke();
        isTriggerExit = true;
    }
}

void DistanceTrigger::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(targetA, targetB);
    onTriggerEnter.ListRefs(refs);
    onTriggerStay.ListRefs(refs);
    onTriggerExit.ListRefs(refs);
}

}  // namespace Common
