/*
 * Each update turns the mouse position into a world point and compares the button with the state
 * kept in mouseButtonPressed. A new press looks for a collider there and adds a joint to its body,
 * a release destroys that joint, and in between the joint's target and the line follow the mouse.
 * The reference to the joint is the record of a drag in progress.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/DragTarget.h"

#include <array>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ContactFilter2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

namespace Game::Weapons::TobbleManipulation {

namespace {

// Rotates the local offset by the body's angle, converted from degrees to radians, then adds the
// body's position: for a body at (2, 3) turned by 90 degrees, (1, 0) becomes (2, 4).
engine::Vector2 WorldPoint(const engine::Rigidbody2D& body, const engine::Vector2& local) {
    const float radians = body.Rotation() * 0.017453292f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return body.Position() + engine::Vector2(c * local.x - s * local.y, s * local.x + c * local.y);
}

// The inverse of WorldPoint: it subtracts the position first, then turns by the negated angle, so
// (2, 4) on that same body gives (1, 0) again.
engine::Vector2 LocalPoint(const engine::Rigidbody2D& body, const engine::Vector2& world) {
    const float radians = -body.Rotation() * 0.017453292f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const engine::Vector2 d = world - body.Position();
    return {c * d.x - s * d.y, s * d.x + c * d.y};
}

}  // namespace

// The joint and the button state keep their defaults, so that a copy cannot move or destroy the
// joint of the original.
DragTarget::DragTarget(const DragTarget& other)
    : ComponentT(other),
      m_DragLayers(other.m_DragLayers),
      m_Damping(other.m_Damping),
      m_Frequency(other.m_Frequency),
      m_Force(other.m_Force),
      m_DrawDragLine(other.m_DrawDragLine),
      m_Color(other.m_Color),
      dragLine(other.dragLine) {}

void DragTarget::Awake() {
    if (!dragLine) {
        dragLine = GetGameObject().GetComponent<engine::LineRenderer>();
    }
    // Only a renderer created here gets this width and sorting layer; one that was assigned or
    // found keeps its own.
    if (!dragLine) {
        auto* line = GetGameObject().AddComponent<engine::LineRenderer>();
        line->SetStartWidth(DragLineWidth);
        line->SetEndWidth(DragLineWidth);
        line->SetSortingLayerName("UI");
        dragLine = line;
    }
    ShowLine(false);
}

void DragTarget::OnEnable() {
    Common::UpdaterSystem::Updater::Instance().Register(this);
}

void DragTarget::OnDisable() {
    Common::UpdaterSystem::Updater::Instance().Unregister(this);
    ShowLine(false);
}

void DragTarget::CustomUpdate(float) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::MousePosition());
    const engine::Vector2 mouse(world.x, world.y);
    const bool down = engine::Input::GetMouseButton(0);
    if (down && !mouseButtonPressed) {
        // Set before the search, so a press that hits nothing is not tried again while the button
        // stays down.
        mouseButtonPressed = true;
        engine::ContactFilter2D filter;
        filter.SetLayerMask(m_DragLayers);
        std::array<engine::Collider2D*, MaxOverlapCount> found{};
        if (engine::Physics2D::OverlapPoint(mouse, filter, found) > 0 && found[0] != nullptr) {
            engine::Rigidbody2D* body = found[0]->AttachedRigidbody();
            if (body == nullptr) {
                return;
            }
            auto* joint = body->GetGameObject().AddComponent<engine::TargetJoint2D>();
            joint->SetDampingRatio(m_Damping);
            joint->SetFrequency(m_Frequency);
            // The target is written from the mouse on each update of the drag, so the joint must
            // not choose its own.
            joint->SetAutoConfigureTarget(false);
            joint->SetMaxForce(m_Force);
            // The anchor is in the body's local space, so the held point stays the same spot on
            // the body as it turns.
            joint->SetAnchor(LocalPoint(*body, mouse));
            joint->SetTarget(mouse);
            m_TargetJoint = joint;
        }
    } else if (!down && mouseButtonPressed) {
        if (engine::TargetJoint2D* joint = m_TargetJoint.Get()) {
            engine::Object::Destroy(joint);
        }
        // Cleared at once, so that the code below finds no joint and hides the line in this same
        // update.
        m_TargetJoint = nullptr;
        mouseButtonPressed = false;
    }
    engine::TargetJoint2D* joint = m_TargetJoint.Get();
    engine::Rigidbody2D* body = joint != nullptr ? joint->AttachedRigidbody() : nullptr;
    if (body == nullptr) {
        ShowLine(false);
        return;
    }
    joint->SetTarget(mouse);
    ShowLine(m_DrawDragLine);
    if (engine::LineRenderer* line = dragLine.Get(); line != nullptr && m_DrawDragLine) {
        const engine::Vector2 held = WorldPoint(*body, joint->Anchor());
        const engine::Vector3 ends[] = {engine::Vector3(held.x, held.y, 0.0f),
                                        engine::Vector3(mouse.x, mouse.y, 0.0f)};
        line->SetPositions(ends);
        line->SetStartColor(m_Color);
        line->SetEndColor(m_Color);
    }
}

void DragTarget::ShowLine(bool show) {
    if (engine::LineRenderer* line = dragLine.Get()) {
        line->SetEnabled(show);
    }
}

void DragTarget::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(m_TargetJoint, dragLine);
}

}  // namespace Game::Weapons::TobbleManipulation
