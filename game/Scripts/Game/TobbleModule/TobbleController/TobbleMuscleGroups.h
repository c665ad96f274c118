#pragma once

#include <memory>
#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"

namespace Game::TobbleModule {

class TobbleMuscle;
class TobbleSkeleton;

// The muscles by body region: a muscle belongs to every group whose part set covers its part.
class TobbleMuscleGroups : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    class Group : public Basement::ZuvekFramework::AppEngine::LoopBehaviour {
    public:
        Group(TobbleBodyPartsFlags muscleTypes, const std::vector<TobbleMuscle*>& all,
              TobbleSkeleton* skeleton);

        TobbleBodyPartsFlags MuscleTypes() const { return muscleTypes; }
        const std::vector<TobbleMuscle*>& Muscles() const { return muscles; }
        // Switching on leaves the muscles of dead parts alone; switching off reaches them too.
        void Tween(float pinWeight, float mapWeight, float muscleWeight, bool active);
        // Return torques and joint limits of the living parts: on when the muscles let go.
        void SetActive(float activateDuration, bool active);

    private:
        bool IsAlive(const TobbleMuscle& muscle) const;

        TobbleBodyPartsFlags muscleTypes;
        std::vector<TobbleMuscle*> muscles;
        TobbleSkeleton* skeleton;
    };

    static constexpr TobbleBodyPartsFlags GroupSets[] = {
        TobbleBodyPartsFlags::Head,   TobbleBodyPartsFlags::Body,  TobbleBodyPartsFlags::Arms,
        TobbleBodyPartsFlags::Legs,   TobbleBodyPartsFlags::Feet,  TobbleBodyPartsFlags::Shins,
        TobbleBodyPartsFlags::Thighs, TobbleBodyPartsFlags::Whole, TobbleBodyPartsFlags::Limbs};

    // The skeleton of the character the groups belong to (the one that was current when they were made).
    explicit TobbleMuscleGroups(TobbleSkeleton* ownSkeleton) : skeleton(ownSkeleton) {}

    void Initialize(const std::vector<TobbleMuscle*>& muscles);
    Group* FindGroupByPartType(TobbleBodyPartsFlags flags) const;
    const std::vector<std::unique_ptr<Group>>& Groups() const { return groups; }
    void Drop() override;

private:
    TobbleSkeleton* skeleton;
    std::vector<std::unique_ptr<Group>> groups;
};

}  // namespace Game::TobbleModule
