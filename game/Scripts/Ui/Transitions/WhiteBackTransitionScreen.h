#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Ui/Transitions/TransitionScreen.h"

namespace Ui::Transitions {

// The white flash: the full-screen "_BackImage" fades in, holds, and fades out, then the window is
// deactivated (it stays Visible until its manager drops it at the next transition).
class WhiteBackTransitionScreen final : public TransitionScreen {
public:
    static inline const std::string BackImageKey = "_BackImage";

    WhiteBackTransitionScreen(engine::GameObject* templateObject, engine::RectTransform* parent);
    ~WhiteBackTransitionScreen() override;

    // Replaces the three timings (note the order: fade-in, fade-out, hold).
    void Setup(float fadeInTime, float fadeOutTime, float fadeDelay);

    void Create() override;
    void Transit() override;
    void Hide(bool dropItem, bool outSide) override;
    void Drop() override;

    float FadeInTime() const { return fadeInTime; }
    float FadeDelay() const { return fadeDelay; }
    float FadeOutTime() const { return fadeOutTime; }

private:
    void Cancel();

    float fadeInTime = 0.3f;
    float fadeDelay = 0.7f;
    float fadeOutTime = 1.3f;
    engine::Ref<engine::Image> backImage;
    Basement::ZuvekFramework::Futures::IFuturePtr future;
};

}  // namespace Ui::Transitions
