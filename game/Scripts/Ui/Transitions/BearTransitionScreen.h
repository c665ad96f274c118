#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Ui/Transitions/TransitionScreen.h"

namespace Ui::Transitions {

// The closing mask: "_MaskImage" (a hole in a cover) scales from MaxScale to MinScale and back,
// linearly, ScalingTime each, then the window is deactivated.
class BearTransitionScreen final : public TransitionScreen {
public:
    static inline const std::string MaskImageKey = "_MaskImage";
    static constexpr float ScalingTime = 0.3f;
    static constexpr float MinScale = 0.1f;
    static constexpr float MaxScale = 2.5f;

    BearTransitionScreen(engine::GameObject* templateObject, engine::RectTransform* parent);
    ~BearTransitionScreen() override;

    void Create() override;
    void Transit() override;
    void Hide(bool dropItem, bool outSide) override;
    void Drop() override;

private:
    void Cancel();

    engine::Ref<engine::RectTransform> maskRect;
    Basement::ZuvekFramework::Futures::IFuturePtr future;
};

}  // namespace Ui::Transitions
