#pragma once

#include <vector>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

// Small switches of weapon templates' pieces, called from the templates' events.
namespace Game::Weapons::WeaponActivators {

// Shows one child at a time by index (-1 hides all); ignored while disabled or out of range.
class ChildActivator final : public engine::ComponentT<ChildActivator> {
public:
    ChildActivator() = default;
    ChildActivator(const ChildActivator& other)
        : engine::ComponentT<ChildActivator>(other), currentIndex(other.currentIndex) {}

    int CurrentActiveChildIndex() const noexcept { return currentIndex; }
    void SetCurrentActiveChildIndex(int index);

    int currentIndex = -1;
};

// Shows one element of its list picked at random when it starts, and hides the others.
class VisualElementSelector final : public engine::ComponentT<VisualElementSelector> {
public:
    VisualElementSelector() = default;
    VisualElementSelector(const VisualElementSelector& other)
        : engine::ComponentT<VisualElementSelector>(other), visualElements(other.visualElements) {}

    void Start() override;
    void ListRefs(engine::RefVisitor& refs) override {
        Component::ListRefs(refs);
        refs(visualElements);
    }

    std::vector<engine::Ref<engine::GameObject>> visualElements;
};

// Plays and stops one particle system for the template's events.
class ParticleSystemController final : public engine::ComponentT<ParticleSystemController> {
public:
    ParticleSystemController() = default;
    ParticleSystemController(const ParticleSystemController& other)
        : engine::ComponentT<ParticleSystemController>(other), particleSystem(other.particleSystem) {}

    void ListRefs(engine::RefVisitor& refs) override {
        Component::ListRefs(refs);
        refs(particleSystem);
    }

    void SetParticleSystem(engine::ParticleSystem* system) { particleSystem = system; }
    // The first particle system on the object or its children.
    void SetParticleSystem(engine::GameObject& object);
    void Play(bool withChildren);
    void Stop(bool withChildren);

    engine::Ref<engine::ParticleSystem> particleSystem;
};

// Raises its events one after another, one per call, from the first again after the last.
class EventsQueueSender final : public engine::ComponentT<EventsQueueSender> {
public:
    EventsQueueSender() = default;
    EventsQueueSender(const EventsQueueSender& other)
        : engine::ComponentT<EventsQueueSender>(other), EventsQueue(other.EventsQueue) {}

    void Start() override { index = 0; }
    void ListRefs(engine::RefVisitor& refs) override {
        Component::ListRefs(refs);
        for (auto& event : EventsQueue) {
            refs(event);
        }
    }

    // Nothing for an empty list (the template check refuses one).
    void SendEvent();

    std::vector<engine::BoundEvent<>> EventsQueue;
    int index = 0;
};

// Raises `OnCheckTrigger` when a body's rotation passed below `checkedAngle` since the last check.
class EventOnRigidbodyRotationValueCheck final
    : public engine::ComponentT<EventOnRigidbodyRotationValueCheck> {
public:
    EventOnRigidbodyRotationValueCheck() = default;
    EventOnRigidbodyRotationValueCheck(const EventOnRigidbodyRotationValueCheck& other)
        : engine::ComponentT<EventOnRigidbodyRotationValueCheck>(other),
          OnCheckTrigger(other.OnCheckTrigger),
          checkedAngle(other.checkedAngle),
          previousAngle(other.previousAngle) {}

    void ListRefs(engine::RefVisitor& refs) override {
        Component::ListRefs(refs);
        refs(OnCheckTrigger);
    }

    void StartChecking(const engine::Rigidbody2D& body);

    engine::BoundEvent<> OnCheckTrigger;
    float checkedAngle = 0.0f;
    float previousAngle = 0.0f;
};

}  // namespace Game::Weapons::WeaponActivators
