#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"

namespace Game::Weapons::TobbleManipulation {

// A developer tool: a press of mouse button 0 on a body of `m_DragLayers` drags it by a target
// joint at the pressed point until the button is let go. While it drags, with `m_DrawDragLine`, a
// line in `m_Color` runs from the held point to the mouse: a line renderer of the tool's own object,
// shown only while a drag lasts. Driven by the Updater's per-frame pass.
class DragTarget : public engine::ComponentT<DragTarget>, public Common::UpdaterSystem::IUpdatable {
public:
    static constexpr int MaxOverlapCount = 1;
    static constexpr float DragLineWidth = 0.15f;

    DragTarget() = default;
    // Settings are copied; a drag in progress is not.
    DragTarget(const DragTarget& other);

    engine::LayerMask m_DragLayers = engine::LayerMask::Everything();
    float m_Damping = 1.0f;
    float m_Frequency = 5.0f;
    float m_Force = 100000.0f;
    bool m_DrawDragLine = true;
    engine::Color m_Color{0.0f, 1.0f, 1.0f, 1.0f};

    engine::TargetJoint2D* TargetJoint() const { return m_TargetJoint.Get(); }
    engine::LineRenderer* DragLine() const { return dragLine.Get(); }

    void CustomUpdate(float deltaTime) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void ShowLine(bool show);

    engine::Ref<engine::TargetJoint2D> m_TargetJoint;
    engine::Ref<engine::LineRenderer> dragLine;
    bool mouseButtonPressed = false;
};

}  // namespace Game::Weapons::TobbleManipulation
