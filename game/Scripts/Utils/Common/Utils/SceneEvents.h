#pragma once

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/ContactPoint2D.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/GameObject.h"

// Editor-bound events with one argument, exposed by the weapons' trigger and collision detectors,
// the compress and flatten weapons, the jaw creature and the throw launcher.
class ContactPointEvent : public engine::BoundEvent<engine::ContactPoint2D> {};
class CollisionEvent : public engine::BoundEvent<engine::Collision2D*> {};
class ColliderEvent : public engine::BoundEvent<engine::Collider2D*> {};
class SceneObjectEvent : public engine::BoundEvent<engine::GameObject*> {};
