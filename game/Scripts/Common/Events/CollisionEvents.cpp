/*
 * Fills the contact categories during static initialization, with a separate GetUniqueCategory
 * call for each field. The calls run top to bottom as defined here, whatever order the header
 * declares. Relative to static objects in other source files the order is not fixed, so another
 * static initializer must not read these strings.
 */
#include "game/Scripts/Common/Events/CollisionEvents.h"

#include "game/Scripts/Basement/GEvent.h"

namespace Common::Events {

// Defined in one file so that they are made in this order.
const std::string CollisionEvents::damageItemApplied = Basement::GEvent::GetUniqueCategory();
const std::string CollisionEvents::damageItemTriggerApplied = Basement::GEvent::GetUniqueCategory();
const std::string CollisionEvents::damageItemDeactivated = Basement::GEvent::GetUniqueCategory();
const std::string CollisionEvents::damageItemTriggerDetected = Basement::GEvent::GetUniqueCategory();
// Fifth call in this file: a definition inserted above makes it the sixth and shifts the later
// ones too.
const std::string CollisionEvents::collision2DEnter = Basement::GEvent::GetUniqueCategory();
const std::string CollisionEvents::collision2DExit = Basement::GEvent::GetUniqueCategory();
const std::string CollisionEvents::collision2DStay = Basement::GEvent::GetUniqueCategory();
const std::string CollisionEvents::trigger2DEnter = Basement::GEvent::GetUniqueCategory();
const std::string CollisionEvents::trigger2DExit = Basement::GEvent::GetUniqueCategory();
const std::string CollisionEvents::trigger2DStay = Basement::GEvent::GetUniqueCategory();
const std::string CollisionEvents::weaponHitCollision2DEnter = Basement::GEvent::GetUniqueCategory();
const std::string CollisionEvents::weaponHitCollision2DExit = Basement::GEvent::GetUniqueCategory();
const std::string CollisionEvents::weaponHitCollision2DStay = Basement::GEvent::GetUniqueCategory();
// Made by its own call, so comparing a category with trigger2DEnter does not also match this one.
const std::string CollisionEvents::weaponHitTrigger2DEnter = Basement::GEvent::GetUniqueCategory();
const std::string CollisionEvents::weaponHitTrigger2DExit = Basement::GEvent::GetUniqueCategory();
const std::string CollisionEvents::weaponHitTrigger2DStay = Basement::GEvent::GetUniqueCategory();

}  // namespace Common::Events
