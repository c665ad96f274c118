/*
 * Gathers the physics bodies, joints, ropes and sprites that make up one body part, so that other
 * code can reach them through a single component. It has no behaviour beyond reporting its
 * references to the engine's visitor.
 */
#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/TobbleModule/Components/RagdollPartsConfig.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDamageData.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleReturnTorque.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace Game::TobbleModule::Components {

// The scene pieces of one physical part, set on the character template.
class TobbleSkeletonPartDataComponent : public engine::ComponentT<TobbleSkeletonPartDataComponent> {
public:
    // Body is the starting value, so any other part has to set its own type.
    TobbleBodyPartsEnum partType = TobbleBodyPartsEnum::Body;
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    engine::Ref<engine::Collider2D> collider2D;
    engine::Ref<engine::HingeJoint2D> skeletonJoint;
    engine::Ref<TobbleReturnTorque> returnTorque;
    // A plain value held by this component, not a reference, so the visitor below is not given it;
    // the same goes for damageData and partType.
    RagdollPartsConfig ragdollConfig;
    engine::Ref<engine::Transform> ropeObject;
    engine::Ref<engine::Transform> cutedRopeObject;
    engine::Ref<engine::SpriteRenderer> partSpriteRenderer;
    TobbleDamageData damageData;
    std::vector<engine::Ref<engine::Transform>> additionalRoots;
    std::vector<engine::Ref<engine::HingeJoint2D>> stabilizeJoints;
    std::vector<engine::Ref<engine::Transform>> otherVisualParts;

    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        // Each Ref field, including the three vectors of them, is handed over here. A Ref added to
        // this class must be added to this call too, or the visitor will not see it.
        refs(rigidbody2D, collider2D, skeletonJoint, returnTorque, ropeObject, cutedRopeObject,
             partSpriteRenderer, additionalRoots, stabilizeJoints, otherVisualParts);
    }
};

}  // namespace Game::TobbleModule::Components
