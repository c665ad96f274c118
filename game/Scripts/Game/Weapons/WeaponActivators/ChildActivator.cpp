/*
 * Holds five small components that share no state with each other. Two pick which objects are
 * active, one passes play and stop calls to a particle system, one steps through a list of events,
 * and one watches for a falling rotation. What must last between calls, such as an index or the
 * previous angle, sits in the component's own fields.
 */
#include "game/Scripts/Game/Weapons/WeaponActivators/ChildActivator.h"

#include "engine/base/Random.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::WeaponActivators {

void ChildActivator::SetCurrentActiveChildIndex(int index) {
    if (!EnabledFlag()) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const int count = static_cast<int>(transform.ChildCount());
    // -1 passes this check, matches no child in the loop below and so hides them all.
    if (index < -1 || index >= count) {
        return;
    }
    currentIndex = index;
    for (int i = 0; i < count; ++i) {
        transform.GetChild(static_cast<std::size_t>(i))->GetGameObject().SetActive(i == index);
    }
}

void VisualElementSelector::Start() {
    if (visualElements.empty()) {
        return;
    }
    const int picked = engine::Random::Range(0, static_cast<int>(visualElements.size()));
    for (std::size_t i = 0; i < visualElements.size(); ++i) {
        // A missing element still takes part in the draw; if it is picked, the others are hidden
        // and nothing is shown.
        if (engine::GameObject* element = visualElements[i].Get()) {
            element->SetActive(static_cast<int>(i) == picked);
        }
    }
}

void ParticleSystemController::SetParticleSystem(engine::GameObject& object) {
    particleSystem = object.GetComponentInChildren<engine::ParticleSystem>();
}

void ParticleSystemController::Play(bool withChildren) {
    if (engine::ParticleSystem* system = particleSystem.Get()) {
        system->Play(withChildren);
    }
}

void ParticleSystemController::Stop(bool withChildren) {
    if (engine::ParticleSystem* system = particleSystem.Get()) {
        system->Stop(withChildren);
    }
}

void EventsQueueSender::SendEvent() {
    if (EventsQueue.empty()) {
        return;
    }
    const std::size_t at = static_cast<std::size_t>(index) % EventsQueue.size();
    // The index moves on before the event is raised, so a handler that calls SendEvent again
    // reaches the next entry. With three entries, 2 wraps to 0.
    index = static_cast<int>((at + 1) % EventsQueue.size());
    EventsQueue[at].Invoke();
}

void EventOnRigidbodyRotationValueCheck::StartChecking(const engine::Rigidbody2D& body) {
    const float rotation = body.Rotation();
    // Only a fall through the angle counts: with checkedAngle 10, a check at 15 and then one at 5
    // raises the event, while 5 and then 15 does not.
    if (previousAngle > checkedAngle && checkedAngle > rotation) {
        OnCheckTrigger.Invoke();
    }
    previousAngle = rotation;
}

}  // namespace Game::Weapons::WeaponActivators
