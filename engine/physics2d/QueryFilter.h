#pragma once

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ContactFilter2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"

namespace engine::physics2d {

// Whether a query with this filter reports the collider (layer of its object, trigger rule).
inline bool Passes(const Collider2D& collider, const ContactFilter2D& filter) {
    if (filter.useLayerMask && !filter.layerMask.Contains(collider.GetGameObject().Layer())) {
        return false;
    }
    if (collider.IsTrigger() && !filter.useTriggers &&
        !PhysicsWorld2D::Get().GetSettings().queriesHitTriggers) {
        return false;
    }
    return true;
}

inline ContactFilter2D MaskFilter(LayerMask mask) {
    ContactFilter2D filter;
    filter.SetLayerMask(mask);
    return filter;
}

}  // namespace engine::physics2d
