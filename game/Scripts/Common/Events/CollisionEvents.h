#pragma once

#include <string>

namespace Common::Events {

// Global-bus categories of contacts: damage items, collisions and triggers, weapon hits. Each name is a
// unique GEvent category made at start-up; compare categories with these fields, never with literals.
class CollisionEvents {
public:
    static const std::string damageItemApplied;
    static const std::string damageItemTriggerApplied;
    static const std::string damageItemDeactivated;
    static const std::string damageItemTriggerDetected;
    static const std::string collision2DEnter;
    static const std::string collision2DExit;
    static const std::string collision2DStay;
    static const std::string trigger2DEnter;
    static const std::string trigger2DExit;
    static const std::string trigger2DStay;
    static const std::string weaponHitCollision2DEnter;
    static const std::string weaponHitCollision2DExit;
    static const std::string weaponHitCollision2DStay;
    static const std::string weaponHitTrigger2DEnter;
    static const std::string weaponHitTrigger2DExit;
    static const std::string weaponHitTrigger2DStay;
};

}  // namespace Common::Events
