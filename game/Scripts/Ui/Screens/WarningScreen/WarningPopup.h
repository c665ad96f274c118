#pragma once

#include <memory>
#include <vector>

#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/CoroutineFutureBase.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Screens {

// The start-up warning of later launches: a calm scene interrupted at random by one of two
// mischievous ones, a finger pointing at the button, and an explosion after which it closes.
class WarningPopup : public UiManager::EffectGuiBehaviour {
public:
    static inline const char* NextStepButtonKey = "_NextStepButton";
    static inline const char* CalmPlayableKey = "_CalmPlayable";
    static inline const char* Troll1PlayableKey = "_TrollPlayable1";
    static inline const char* Troll2PlayableKey = "_TrollPlayable2";
    static inline const char* ExplodePlayableKey = "_ExplodePlayable";
    static inline const char* FingerSkeletonKey = "_FingerTutorialSkeleton";
    static inline const char* FingerWarningAnimationName = "warning";

    WarningPopup(engine::GameObject* templateObject, engine::RectTransform* parent,
                 UiManager::WindowType type);

    void Create() override;
    void Drop() override;
    void OnNextStepButtonClicked();

    // The timeline players in the order calm, troll 1, troll 2, explode (tests, the layout check).
    const std::vector<engine::Ref<engine::PlayableDirector>>& PlayableDirectors() const {
        return playableDirectors;
    }

private:
    Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator CalmCycle();
    void StartExplodeBehaviour();
    void CancelCalmCycle();
    void Unwire();
    float PlayTimeline(std::size_t index);

    std::vector<engine::Ref<engine::PlayableDirector>> playableDirectors;
    engine::Ref<engine::Button> nextStepButton;
    engine::BoundEvent<>::Listener nextStepListener;
    engine::Ref<engine::skeletal::SkeletonGraphic> fingerSkeleton;
    Basement::ZuvekFramework::Futures::IFuturePtr calmCycleFuture;
    std::vector<std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer>> explodeTimers;
};

}  // namespace Ui::Screens
