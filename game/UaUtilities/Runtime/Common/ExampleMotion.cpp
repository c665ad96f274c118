/*
 * Moves example objects by frame time or by an endless routine, and turns a drag into a
 * rectangle's lower anchor.
 */
#include "game/UaUtilities/Runtime/Common/ExampleMotion.h"

#include "engine/async/Routines.h"
#include "engine/math/Quaternion.h"
#include "engine/math/RandomVectors.h"
#include "engine/render/Screen.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEventData.h"

void Rotator::Update() {
    const float dt = engine::Time::DeltaTime();
    // Scaling by the frame time makes the turn independent of the frame rate: 90 degrees a second
    // over a 0.02 second frame gives 1.8 degrees.
    GetTransform().Rotate(speed * dt);
}

void TrailMover::Start() {
    engine::Routines::Start(this, Move());
}

engine::Routine TrailMover::Move() {
    for (;;) {
        const engine::Vector2 point = engine::RandomVectors::InsideUnitCircle() * radius;
        GetTransform().SetPosition({point.x, point.y, 0.0f});
        // A delay of 0 still lets a frame pass between moves.
        if (delay > 0.0f) {
            co_await engine::WaitForSeconds(delay);
        } else {
            co_await engine::WaitForNextFrame{};
        }
    }
}

void AnchorResizeHandle::OnDrag(engine::PointerEventData& eventData) {
    const int height = engine::Screen::Height();
    // The height check also guards the division below against zero.
    if (!RectTransform || height <= 0) {
        return;
    }
    engine::Vector2 anchor = RectTransform->AnchorMin();
    // Pixels become a fraction of the screen: 270 of 1080 gives 0.25.
    anchor.y = eventData.position.y / static_cast<float>(height);
    RectTransform->SetAnchorMin(anchor);
}

void AnchorResizeHandle::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(RectTransform);
}
