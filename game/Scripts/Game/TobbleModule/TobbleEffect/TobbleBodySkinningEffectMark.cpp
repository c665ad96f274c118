/*
 * Builds a copy of a body part from its sprite renderers, pushes it off with an impulse and
 * squashes it when it hits something. PlayEffect resolves the part, gathers the source renderers,
 * rebuilds them beside a mask under one holder, then starts the fade and the force. A collision
 * with a contact replaces the running scale future with a new one, and the teardown methods cancel
 * it. The part and velocity must be set before PlayEffect, which reads them while building.
 */
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodySkinningEffectMark.h"

#include <cmath>

#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/ContactPoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Futures/ScaleTransformEasingFunctionFuture.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/MarkGroupType.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleEffect {

namespace {

void Collect(std::vector<engine::SpriteRenderer*>& into, engine::Transform* root) {
    if (root == nullptr) {
        return;
    }
    for (engine::SpriteRenderer* renderer :
         root->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        into.push_back(renderer);
    }
}

engine::GameObject* PlacedChild(const std::string& name, engine::Transform& parent,
                                const engine::Transform& like) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->GetTransform().SetParent(&parent, false);
    child->GetTransform().SetPosition(like.Position());
    child->GetTransform().SetRotation(like.Rotation());
    // World scale is written as local scale, which matches only while the parents are unscaled;
    // PlayEffect resets the mark's scale before it places children here.
    child->GetTransform().SetLocalScale(like.LossyScale());
    child->SetLayer(parent.GetGameObject().Layer());
    return child;
}

}  // namespace

void TobbleBodySkinningEffectMark::PlayEffect() {
    GetTransform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    GetTransform().SetRotation(engine::Quaternion::Identity());
    Parts::TobbleSkeletonPart* part = skeletonPart;
    if (part == nullptr) {
        auto characters = GameServices::GameServicesHub::CharacterService();
        Tobble* current = characters ? characters->Tobble() : nullptr;
        part = current != nullptr ? current->Skeleton()->GetPart(bodyPart) : nullptr;
    }
    // If neither source yields a part with data, the mark leaves here with only its scale and
    // rotation reset: no copy, fade or impulse.
    if (part == nullptr || part->PartDataComponent() == nullptr) {
        return;
    }
    Components::TobbleSkeletonPartDataComponent& data = *part->PartDataComponent();
    std::vector<engine::SpriteRenderer*> collected;
    auto& roots = part->DamageMarks().RootGroups;
    for (MarkGroupType group : {MarkGroupType::SimpleDamageMarks, MarkGroupType::SurfaceMarks}) {
        if (auto found = roots.find(group); found != roots.end()) {
            Collect(collected, found->second.Get());
        }
    }
    // The main renderer gives the silhouette. Our Head draws its skin on the part itself and its face
    // under the second additional root: the skin is both.
    engine::SpriteRenderer* main = data.partSpriteRenderer.Get();
    if (main != nullptr) {
        collected.push_back(main);
    }
    if (bodyPart == TobbleBodyPartsEnum::Head && data.additionalRoots.size() > 1) {
        std::vector<engine::SpriteRenderer*> face;
        Collect(face, data.additionalRoots[1].Get());
        for (engine::SpriteRenderer* renderer : face) {
            // Without a sprite on the part itself, the first face renderer with a positive order
            // becomes the silhouette: for orders -1, 0, 3, 5 it is the one at 3. All of them are
            // still copied.
            if (main == nullptr && renderer->SortingOrder() > 0) {
                main = renderer;
            }
            collected.push_back(renderer);
        }
    }
    // No silhouette means no mask sprite and no sorting reference, so the effect ends before a
    // holder exists.
    if (main == nullptr) {
        return;
    }

    engine::GameObject* holder = engine::GameObject::Create(ClonedPartName);
    holder->GetTransform().SetParent(&GetTransform(), false);
    holder->SetLayer(GetGameObject().Layer());
    clonedPart = holder;
    // The mask reveals only the copies beside it: a sorting group of their own.
    auto* group = holder->AddComponent<engine::SortingGroup>();
    group->SetSortingLayerName(main->SortingLayerName());
    group->SetSortingOrder(main->SortingOrder());
    engine::GameObject* maskObject = PlacedChild(main->GetGameObject().Name() + " ClonedPartMask",
                                                 holder->GetTransform(), main->GetTransform());
    maskObject->AddComponent<engine::SpriteMask>()->SetSprite(main->GetSprite());
    spriteRenderers.clear();
    for (engine::SpriteRenderer* source : collected) {
        engine::GameObject* copy =
            PlacedChild(source->GetGameObject().Name(), holder->GetTransform(), source->GetTransform());
        auto* renderer = copy->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(source->GetSprite());
        // Copied as is: whether the mask clips a copy depends on the setting of its source
        // renderer.
        renderer->SetMaskInteraction(source->MaskInteraction());
        renderer->SetSortingLayerName(source->SortingLayerName());
        renderer->SetSortingOrder(source->SortingOrder());
        spriteRenderers.emplace_back(renderer);
    }
    // The fade works on this list, so it has to receive the new copies before ApplyDamage is
    // called.
    if (markFade) {
        markFade->FadingSpriteRenderers = spriteRenderers;
        markFade->ApplyDamage();
    }
    if (rigidbody2D) {
        // A velocity of (0.5, 0) gives an impulse of (10, 0).
        rigidbody2D->AddForce(velocity * ForceCoeff, engine::ForceMode2D::Impulse);
    }
}

engine::Vector2 TobbleBodySkinningEffectMark::SquashScale(const engine::Vector2& fromContact) {
    engine::Vector2 direction = fromContact;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // A contact offset of (3, 4) has length 5 and direction (0.6, 0.8), giving scale (0.4, 0.2):
    // the more an axis faces the hit, the flatter it ends. At near-zero length the division is
    // skipped and the zero direction keeps the scale at (1, 1).
    direction =
        length > 0.00001f ? engine::Vector2(direction.x / length, direction.y / length) : engine::Vector2{};
    return {1.0f - std::fabs(direction.x), 1.0f - std::fabs(direction.y)};
}

void TobbleBodySkinningEffectMark::CollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.ContactCount() == 0) {
        return;
    }
    const engine::Vector3 at = GetTransform().Position();
    const engine::Vector2 point = collision.GetContact(0).point;
    const engine::Vector2 end = SquashScale(engine::Vector2(at.x - point.x, at.y - point.y));
    // A new hit cancels the earlier squash first, so that two futures do not drive the same scale.
    CancelFuture();
    future = std::make_shared<Futures::ScaleTransformEasingFunctionFuture>(
        engine::Ref<engine::Transform>(&GetTransform()), end,
        Futures::ScaleTransformEasingFunctionFuture::Ease::EaseOutCirc, ScaleTime);
    future->Run();
}

void TobbleBodySkinningEffectMark::CancelFuture() {
    if (future) {
        // Emptying the member before Cancel means a nested call during cancellation finds nothing
        // to cancel.
        auto running = std::move(future);
        running->Cancel();
    }
}

void TobbleBodySkinningEffectMark::DeInit() {
    CancelFuture();
}

// Stops only the squash; the copied renderers are left as they are.
void TobbleBodySkinningEffectMark::Hide() {
    CancelFuture();
}

}  // namespace Game::TobbleModule::TobbleEffect
