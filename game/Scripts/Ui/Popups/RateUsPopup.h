#pragma once

#include <memory>

#include "engine/async/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/RateUsOfferConfig.h"

namespace Ui::Popups {

// The rate-us panel inside the knock-out popup: a button that opens the store's rating page, with
// a bounce in and a shrink out.
class RateUsPopup : public Basement::ZuvekFramework::AppEngine::GUIBehaviour {
public:
    static inline const char* ButtonRateUsKey = "_ButtonRateUs";
    static constexpr float FadingTime = 0.3f;
    static constexpr float FadingBounceTime = 0.15f;

    explicit RateUsPopup(engine::GameObject* element);

    void Create() override;
    // Scales the panel from 0 to 1.1 (linear, 0.3 s), then to 1 (out-sine, 0.15 s).
    void FadeIn();
    // Scales the panel to 0 (linear, 0.3 s); the tween, for the owner's hiding.
    engine::TweenPtr FadeOut();
    void Drop() override;

    void OnButtonRateUsClicked();

private:
    void CancelFade();

    engine::Ref<engine::Button> buttonRateUs;
    engine::BoundEvent<>::Listener listener;
    engine::TweenPtr future;
    std::shared_ptr<Game::BusinessLogic::Descriptions::OfferDescriptions::RateUsOfferConfig> rateUsConfig;
};

}  // namespace Ui::Popups
