#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/Touch/TouchHandler.h"

namespace Game::GameInput {

// Moves an object without physics with a finger: the object jumps to the finger where it lands
// (on touchCollider when dragOnObject) and then follows it, straight or on a leash of
// aimAreaRadius units.
class NonPhysicsDraggableItem
    : public engine::ComponentT<NonPhysicsDraggableItem, Common::Touch::TouchHandler> {
public:
    float aimAreaRadius = 0.0f;
    engine::Ref<engine::Collider2D> touchCollider;
    bool dragOnObject = true;
    // The transform that moves: the touch collider's when one is set, else the item's own (at start).
    engine::Ref<engine::Transform> draggableTransform;

    engine::Vector2 Position() const;
    void SetPosition(const engine::Vector2& position);
    bool Touched() const { return isTouched; }

    void Start() override;
    Common::Touch::ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    // Places the item at a point (no finger).
    void StartTouch(const engine::Vector2& position) { SetPosition(position); }
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;

    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(touchCollider);
        refs(draggableTransform);
    }

private:
    engine::Transform& Moved();

    bool isTouched = false;
};

}  // namespace Game::GameInput
