/*
 * Forwards a component's name, tag and transform to the game object it is attached to, so those
 * calls need an owner. Only IsBeingEnabled and SetEnabledFlag test for a missing one.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/World.h"

namespace engine {

Component::Component() = default;

// A copy keeps the field values that make its state (enabled, hooks) and none of the life cycle.
Component::Component(const Component& other)
    : Object(other), _enabled(other._enabled), _hooks(other._hooks) {}

Component::~Component() = default;

Transform& Component::GetTransform() const noexcept {
    return _gameObject->GetTransform();
}

const std::string& Component::Name() const {
    return _gameObject->Name();
}

void Component::SetName(std::string name) {
    _gameObject->SetName(std::move(name));
}

bool Component::IsBeingDestroyed() const noexcept {
    return _destroyRequested || _gameObject->IsBeingDestroyed();
}

bool Component::IsBeingEnabled() const noexcept {
    // The null test stands before every call that follows the pointer, IsBeingDestroyed included,
    // so a component without an owner gets false.
    return !_enableDelivered && _enabled && _gameObject != nullptr && _gameObject->ActiveInHierarchy() &&
           !_gameObject->IsDormant() && !IsBeingDestroyed();
}

const std::string& Component::Tag() const {
    return _gameObject->Tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return _gameObject->CompareTag(tag);
}

void Component::ListRefs(RefVisitor& refs) {
    (void)refs;
}

void Component::SetEnabledFlag(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Stored before the delivery, so the world already sees the new value; without an owner the
    // flag just waits.
    _enabled = enabled;
    if (_gameObject != nullptr) {
        World::Get().DeliverLifeCycleHooks(*this);
    }
}

}  // namespace engine
