/*
 * Declares the settings, events and drag state of a body pulled by a finger, and the class-wide
 * list of enabled items. A drag is on exactly while targetJoint holds a joint, which is what
 * Captured reports. Subclasses change the behaviour by overriding the touch methods, StopDrag or
 * the three OnDrag hooks.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/NotCopied.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/Touch/TouchHandler.h"
#include "game/Scripts/Game/GameInput/DragAxis.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/PhysDragJoint.h"

namespace Game::GameInput {

// Drags a physical body with a finger: a finger landing on the body (or near its drag point)
// attaches a drag joint whose target then follows the finger until it lifts, leaves the arena, or
// other code stops the drag.
class CommonDraggableItem : public engine::ComponentT<CommonDraggableItem, Common::Touch::TouchHandler> {
public:
    using PhysDragJoint = Weapons::TobbleManipulation::PhysDragJoint;

    // Takes effect when the list is sorted, which happens each time an item is enabled; changing
    // it does not reorder the list by itself.
    int catchPriority = 0;
    // Distance from the handle within which a touch catches the item; at zero or below only the
    // colliders count.
    float simpleCatchRadius = 3.0f;
    bool drawDragLine = true;
    engine::Color lineColor{0.0f, 1.0f, 1.0f, 1.0f};
    // Optional handle; without it the item's own position is used.
    engine::Ref<engine::Transform> dragPoint;
    DragAxis axis = DragAxis::None;
    bool changeLayerOnDrag = false;
    // Has an effect only together with changeLayerOnDrag.
    bool changeLayerOnDragForChildren = false;
    int onDragLayer = 0;
    float damping = 1.0f;
    float frequency = 30.0f;
    // Multiplied by the body's mass to give the joint's force limit, so heavy and light items can
    // be pulled equally hard for their weight.
    float acceleration = 30000.0f;
    bool clampYAboveFloor = false;
    float yOffsetAboveFloor = 0.0f;
    engine::Event<> touchStartedEvent;
    engine::Event<> touchUpdatedEvent;
    engine::Event<> touchEndedEvent;
    // The two start values are used only when timer is not zero.
    float startDamping = 0.0f;
    float startFrequency = 0.0f;
    engine::Event<> OnDragStarted;
    engine::Event<> OnDragEnded;
    engine::Event<CommonDraggableItem*> OnItemDestroy;
    bool needSetCenterOfMass = false;
    engine::Vector2 localCenterOfMass;
    // Length of the easing in seconds of unscaled time; zero applies damping and frequency at
    // once.
    float timer = 0.0f;
    bool stopDragOnOutOfScreenBounds = true;

    // Every enabled item, by descending catchPriority.
    static const std::vector<CommonDraggableItem*>& Items() { return items; }
    bool IsTelekinesisDragging = false;
    // Checked only when a touch starts, so clearing it does not stop a running drag.
    bool CanDrag = true;
    bool Captured() const { return static_cast<bool>(*targetJoint); }
    engine::Vector2 DragTargetPosition() const;
    PhysDragJoint* TargetJoint() const { return targetJoint->get(); }
    engine::Rigidbody2D* ItemRigidbody() const { return itemRigidbody.Get(); }

    CommonDraggableItem() = default;
    // Does not add the copy to the item list; that happens in OnEnable.
    CommonDraggableItem(const CommonDraggableItem& other);
    ~CommonDraggableItem() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    Common::Touch::ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;
    void ListRefs(engine::RefVisitor& refs) override;

    virtual void StopDrag();

protected:
    virtual void OnDragStart(const engine::Vector2& worldPosition);
    virtual void OnDragStop(const engine::Vector2& worldPosition);
    virtual void OnDragUpdate(const engine::Vector2& worldPosition);

    // The base handling of StartTouch, for subclasses that add a condition before it.
    Common::Touch::ITouchHandler* StartTouchBase(int fingerId, const engine::Vector2& position);

private:
    struct Easing {
        double startTime = 0.0;
    };

    bool StartTouchJoint(const engine::Vector2& worldPoint);
    bool Catches(const engine::Vector2& handle, const engine::Vector2& testPoint) const;
    void SetLayer(int layer);
    void StepEasings();
    engine::Vector2 HandlePosition() const;

    engine::Ref<engine::Rigidbody2D> itemRigidbody;
    // Dereferencing the wrapper gives the unique_ptr, so *targetJoint tests for a joint and
    // **targetJoint is the joint itself.
    engine::NotCopied<std::unique_ptr<PhysDragJoint>> targetJoint;
    int initialLayer = 0;
    // Cleared by the first catch with a drag point, so the item is shifted once and not on every
    // drag.
    bool isFirstStart = true;
    // The easing routines still running; a routine from an earlier drag keeps running.
    engine::NotCopied<std::vector<Easing>> dynamicUpdateJoint;
    engine::Vector2 tapDeltaPosition;
    engine::Vector2 startTapPosition;
    engine::Vector2 startCatchPosition;

    // Plain pointers that own nothing: each item must take itself out before it dies.
    static inline std::vector<CommonDraggableItem*> items;
};

}  // namespace Game::GameInput
