#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBinding.h"

namespace Game::TobbleModule::Helium {

// An inflatable part: at inflation v its circle collider and the anchors of its spring joints grow by
// 1 + v (TargetScale - 1) from their waking values, its sprite towards TargetSpriteScale. Any reset of
// the character deflates it.
class TobblePartInflate : public engine::ComponentT<TobblePartInflate> {
public:
    struct Anchors {
        engine::Vector2 Anchor;
        engine::Vector2 ConnectedAnchor;
    };

    float TargetScale = 1.0f;
    engine::Vector2 TargetSpriteScale{1.0f, 1.0f};
    engine::Ref<engine::CircleCollider2D> PartCollider;
    engine::Ref<engine::Transform> SpriteTransform;
    std::vector<engine::Ref<engine::SpringJoint2D>> SpringJointsForScale;

    float InitialRadius() const { return initialRadius; }
    TobbleEffect::TobbleBinding& Character() { return tobble; }

    void SetInflate(float value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(PartCollider);
        refs(SpriteTransform);
        refs(SpringJointsForScale);
    }

private:
    void OnReset(bool isRespawn);

    TobbleEffect::TobbleBinding tobble;
    float initialRadius = 0.0f;
    std::vector<Anchors> anchors;
};

}  // namespace Game::TobbleModule::Helium
