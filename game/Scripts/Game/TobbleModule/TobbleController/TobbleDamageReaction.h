#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/anim/timeline/TimelineAsset.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypes.h"
#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"
#include "game/Scripts/Game/TobbleModule/Configs/WeightedAnimation.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Game::TobbleModule {

class Tobble;
namespace Components {
class TobbleSkeletonPartDataComponent;
}

// Plays the damage reaction of one hit: the face's speech reaction, then a body timeline of group
// DamageReaction unless one is still playing.
class TobbleDamageReaction : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    using Animation = Configs::DamageReactionWeightedAnimation;

    static constexpr float TimeOutStayOutOfTheGround = 0.2f;

    explicit TobbleDamageReaction(Tobble* tobble);
    ~TobbleDamageReaction() override;

    void Play(DamageReceiver::IDamageSource& damageSource, const std::shared_ptr<WeaponConfig>& weaponConfig,
              Components::TobbleSkeletonPartDataComponent* partData);
    void PlayBody();
    // The right-side timeline when the character faces +1 or there is no left one, else the left one.
    std::shared_ptr<engine::TimelineAsset> AnimationTimeline() const;
    bool IsBodyAnimationDisabled() const { return isBodyAnimationDisabled; }
    void Drop() override;

    // The draw from the character's animation configuration.
    static std::optional<Animation> GetDamageReactionAnimation(const Tobble& tobble, ::DamageTypes type);

private:
    Tobble* tobble;
    std::optional<Animation> currentBodyAnimation;
    std::shared_ptr<Basement::ZuvekFramework::Futures::IFuture> checkingGroundedFuture;
    bool isBodyAnimationDisabled = false;
};

}  // namespace Game::TobbleModule
