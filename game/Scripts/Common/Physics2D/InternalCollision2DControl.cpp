/*
 * A list gathered from the object's hierarchy is crossed with itself to turn collisions off, and
 * later with itself, a single collider or another hierarchy to turn them on again. Awake fills the
 * list before using it; colliders added afterwards are left out until UpdateInternalCollidersList
 * runs again.
 */
#include "game/Scripts/Common/Physics2D/InternalCollision2DControl.h"

#include "engine/physics2d/Physics2D.h"
#include "engine/scene/GameObject.h"

namespace Common::Physics2D {

void InternalCollision2DControl::Awake() {
    UpdateInternalCollidersList();
    if (ignoreOnAwake) {
        StartIgnoreInternalColliders();
    }
}

void InternalCollision2DControl::UpdateInternalCollidersList() {
    // Rebuilding the list changes no collision state: new colliders still need
    // StartIgnoreInternalColliders.
    ignoredColliders.clear();
    for (engine::Collider2D* collider : GetGameObject().GetComponentsInChildren<engine::Collider2D>()) {
        ignoredColliders.emplace_back(collider);
    }
}

// Every collider of the list against the given one.
void InternalCollision2DControl::SetIgnore(engine::Collider2D* a, bool ignore) {
    for (const auto& b : ignoredColliders) {
        if (a != nullptr && b) {
            engine::Physics2D::IgnoreCollision(a, b.Get(), ignore);
        }
    }
}

void InternalCollision2DControl::StartIgnoreInternalColliders() {
    // Three live colliders give 9 calls: each pair in both orders, and each collider with itself.
    for (const auto& a : ignoredColliders) {
        SetIgnore(a.Get(), true);
    }
}

void InternalCollision2DControl::StopIgnoreInternalColliders() {
    ActualizeCollidersList();
    for (const auto& a : ignoredColliders) {
        SetIgnore(a.Get(), false);
    }
}

void InternalCollision2DControl::StopIgnoreCollider(engine::Collider2D* collider) {
    ActualizeCollidersList();
    // The collider is not taken off the list, so if it is listed, a later
    // StartIgnoreInternalColliders ignores it again.
    SetIgnore(collider, false);
}

void InternalCollision2DControl::StopIgnoreChildrenColliders(engine::Transform* parent) {
    ActualizeCollidersList();
    if (parent == nullptr) {
        return;
    }
    // These colliders need not be in the list themselves; each is paired with the ones that are.
    for (engine::Collider2D* collider :
         parent->GetGameObject().GetComponentsInChildren<engine::Collider2D>()) {
        SetIgnore(collider, false);
    }
}

void InternalCollision2DControl::ActualizeCollidersList() {
    std::erase_if(ignoredColliders,
                  [](const engine::Ref<engine::Collider2D>& collider) { return !collider; });
}

void InternalCollision2DControl::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(ignoredColliders);
}

}  // namespace Common::Physics2D
