/*
 * Turns the object around its z axis on each Updater pass while it is active. The sense of
 * rotation is chosen once in Awake and kept across later disabling and enabling, including a
 * random choice.
 */
#include "game/Scripts/Common/Components/CommonTransformRotator.h"

#include "engine/base/Random.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

engine::Vector3 CommonTransformRotator::GetDirection() const {
    switch (rotationDirection) {
        case Direction::Left:
            return engine::Vector3(0.0f, 0.0f, 1.0f);
        case Direction::Right:
            return engine::Vector3(0.0f, 0.0f, -1.0f);
        case Direction::LeftOrRight:
            // The comparison is strict, so a draw of exactly 0.5 gives the positive z direction.
            return engine::Random::Value() > 0.5f ? engine::Vector3(0.0f, 0.0f, -1.0f)
                                                  : engine::Vector3(0.0f, 0.0f, 1.0f);
    }
    return engine::Vector3(0.0f, 0.0f, 1.0f);
}

void CommonTransformRotator::Awake() {
    direction = GetDirection();
}

void CommonTransformRotator::OnEnable() {
    // Without playOnEnable the component is still registered, but CustomUpdate does nothing until
    // isActive is set.
    if (playOnEnable) {
        isActive = true;
    }
    Common::UpdaterSystem::Updater::Instance().Register(this);
}

void CommonTransformRotator::OnDisable() {
    isActive = false;
    Common::UpdaterSystem::Updater::Instance().Unregister(this);
}

void CommonTransformRotator::CustomUpdate(float deltaTime) {
    if (isActive) {
        // Scaling by the frame time keeps the speed independent of the frame rate: speed 90 over
        // 0.02 seconds turns by 1.8.
        GetTransform().Rotate(direction * (speed * deltaTime));
    }
}
