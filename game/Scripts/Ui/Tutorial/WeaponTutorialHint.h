#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"

namespace Ui::Tutorial {

// The animated hand over the arena that shows how the current weapon is used: one looping animation,
// or several played in turn for ever.
class WeaponTutorialHint final : public Basement::ZuvekFramework::AppEngine::GUIBehaviour {
public:
    static constexpr const char* SkeletonKey = "_WeaponTutorialSkeleton";

    WeaponTutorialHint(engine::GameObject* templateObject, engine::RectTransform* parent);
    ~WeaponTutorialHint() override;

    void Create() override;
    // One name: that animation on track 0, looping. Several: each in turn once, for ever.
    void SetSkeletonAnimation(const std::vector<std::string>& animations);
    void Drop() override;

    engine::skeletal::SkeletonGraphic* Skeleton() const { return skeletonGraphic.Get(); }
    // The animation playing on track 0, or empty.
    std::string CurrentAnimation() const;

private:
    void CancelRoutine();
    void PlayNext();

    std::deque<std::string> currentAnimations;
    engine::Ref<engine::skeletal::SkeletonGraphic> skeletonGraphic;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer> future;
};

}  // namespace Ui::Tutorial
