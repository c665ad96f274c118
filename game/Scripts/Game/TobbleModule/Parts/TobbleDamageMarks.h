#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/TobbleModule/MarkGroupType.h"
#include "game/Scripts/Game/TobbleModule/TobbleBloodType.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs {
class WeaponDamageConfig;
}

namespace Game::TobbleModule {

class TobbleBloodParticles;
namespace Parts {
class TobbleSkeletonPart;
}
namespace Components {
class TobbleDamageMarkFade;
}

// The damage marks of one part: a countdown per mark key that each hit lowers, and the mark roots
// (copies of a mark set's child for this part) under the part's four group roots. When a countdown
// runs out one random mark of the key's root is revealed and the countdown starts again.
class TobbleDamageMarks {
public:
    using WeaponDamageConfig =
        BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::WeaponDamageConfig;

    static constexpr const char* MarkId = "MarkData";
    static constexpr const char* SkinningMarkId = "SkinningMarkData";
    static constexpr const char* FireScorchMarkId = "FireScorchMarkData";
    static constexpr const char* BloodMarkId = "BloodMarkData";
    static constexpr const char* TearingOffMarkId = "TearingOffMarkData";
    static constexpr const char* SurfaceMarkId = "SurfaceMarkData";
    static constexpr const char* TearingOffBloodName = "TearingOffBlood";
    static constexpr const char* TearingOffPrefix = "TearingOff_";
    static constexpr const char* TearingOffTemplate = "TearingOff_{0}_{1}";

    // The mark ids in their fixed order, each with its group.
    static const std::vector<std::pair<std::string, MarkGroupType>>& SimpleMarksGroups();
    static const char* GroupName(MarkGroupType group);

    TobbleDamageMarks(Parts::TobbleSkeletonPart* owner, TobbleBloodParticles* blood);
    virtual ~TobbleDamageMarks() = default;

    const engine::Vector3 MarkRootScale{1.0f / 0.9f, 1.0f / 0.9f, 1.0f / 0.9f};
    std::map<MarkGroupType, engine::Ref<engine::Transform>> RootGroups;
    bool isActive = true;

    // Makes the four group roots once, and a fresh set of countdowns every time.
    virtual void Setup();
    bool IsSetup() const { return !RootGroups.empty(); }
    Parts::TobbleSkeletonPart* Part() const { return part; }
    TobbleBloodParticles* BloodParticles() const { return tobbleBloodParticles; }
    // The countdown of a key, or nothing before its first hit.
    const float* Countdown(const std::string& key) const;

    void ActivateGroup(MarkGroupType group, bool activate);
    void ClearGroup(MarkGroupType group);

    void Damage(MarkGroupType markGroupType, const std::string& id, int damage,
                const engine::GameObject* marksSetTemplate, const engine::Color& color);
    void PositionedDamage(const engine::Vector2& damagePosition, MarkGroupType markGroupType,
                          const std::string& id, int damage, const engine::GameObject* marksSetTemplate,
                          const engine::Color& color, const engine::GameObject* markDecalTemplate);
    void TearingOffDamage(TobbleBloodType bloodType, MarkGroupType markGroupType,
                          const WeaponDamageConfig& damageConfig, const std::string& id, int damage,
                          const engine::GameObject* marksSetTemplate, const engine::Color& color);
    void DamageWithTearingOff(TobbleBloodType bloodType, MarkGroupType markGroupType, const std::string& id,
                              const engine::GameObject* marksSetTemplate, const engine::Color& color);

    engine::Transform* GetMarkRoot(MarkGroupType markGroupType, const std::string& id,
                                   Parts::TobbleSkeletonPart& owner,
                                   const engine::GameObject* marksSetTemplate);
    void AnimateTearingOffMarks(TobbleBloodType bloodType, engine::Transform* markRoot,
                                Parts::TobbleSkeletonPart& partOne, Parts::TobbleSkeletonPart& partTwo,
                                bool animateBlood);
    void AnimateRandomMark(engine::Transform* root);
    void AnimateMark(Components::TobbleDamageMarkFade* mark);
    Components::TobbleDamageMarkFade* FindRandomMark(engine::Transform* root) const;
    std::vector<Components::TobbleDamageMarkFade*> FindMarks(engine::Transform* root) const;

    void Reset();
    static void DisableChildren(engine::Transform* root);

private:
    // Lowers the key's countdown; true when it ran out (and was restarted).
    bool CountDown(const std::string& key, int damage);
    bool BloodRefused(const std::string& key) const;

    Parts::TobbleSkeletonPart* part;
    TobbleBloodParticles* tobbleBloodParticles;
    std::unordered_map<std::string, float> currentHealthes;
};

}  // namespace Game::TobbleModule
