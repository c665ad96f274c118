#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDamageMarkFade.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyEffectMark.h"

namespace engine {
class Rigidbody2D;
}
namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::TobbleModule::TobbleEffect {

// The flying skin of one part: a copy of the part's sprites and marks clipped by the part's
// silhouette, thrown off, squashed along the direction of its first hit, faded out.
class TobbleBodySkinningEffectMark
    : public engine::ComponentT<TobbleBodySkinningEffectMark, TobbleBodyEffectMark>,
      public ::Common::Physics2D::ICollision2DEnter,
      public engine::IContactListener2D {
public:
    static constexpr const char* ClonedPartName = "ClonedPart";
    static constexpr float ForceCoeff = 20.0f;
    static constexpr float ScaleTime = 2.0f;

    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    engine::Ref<Components::TobbleDamageMarkFade> markFade;
    engine::Ref<engine::Rigidbody2D> rigidbody2D;

    void SetPart(TobbleBodyPartsEnum part) { bodyPart = part; }
    void SetVelocity(const engine::Vector2& value) { velocity = value; }
    // The skinned part of the effect's own character; without one the mark takes the part of the
    // character service's current character.
    void SetSkeletonPart(Parts::TobbleSkeletonPart* part) { skeletonPart = part; }
    engine::GameObject* ClonedPart() const { return clonedPart.Get(); }

    void PlayEffect() override;
    void DeInit() override;
    void Hide() override;
    void Show() override {}
    void CollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override { CollisionEnter2D(collision); }
    void OnDestroy() override { CancelFuture(); }

    // The end scale of a squash along the direction from the contact to the skin.
    static engine::Vector2 SquashScale(const engine::Vector2& fromContact);

    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(spriteRenderers);
        refs(markFade);
        refs(rigidbody2D);
        refs(clonedPart);
    }

private:
    void CancelFuture();

    engine::Ref<engine::GameObject> clonedPart;
    Parts::TobbleSkeletonPart* skeletonPart = nullptr;
    engine::Vector2 velocity{0.0f, 0.0f};
    Basement::ZuvekFramework::Futures::IFuturePtr future;
};

}  // namespace Game::TobbleModule::TobbleEffect
