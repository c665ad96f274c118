#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Transit/LoopTransit.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/AnimatedCard.h"

namespace Ui::Screens::Menu::Cards {

// An offer card with a countdown: each frame "_TimerText" shows the time left in the offer cell's
// current phase ("01:02:03", "00:00:00" when none is left). A press on "_OfferCardButton" runs the
// card's own action.
class LimitedTimeOfferCard : public AnimatedCard {
public:
    static constexpr const char* TimerTextKey = "_TimerText";
    static constexpr const char* OfferCardButtonKey = "_OfferCardButton";

    // The offer the card counts down (None here).
    virtual Game::BusinessLogic::Models::OfferType GetOfferType() const {
        return Game::BusinessLogic::Models::OfferType::None;
    }
    virtual bool IsClickable() const { return true; }
    // The last text shown.
    const std::string& CurrentTime() const { return currentTime; }

    void Create() override;
    void Drop() override;
    // Shows the time left now.
    virtual void UpdateTimer();

protected:
    LimitedTimeOfferCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                         UiManager::WindowType type);

    virtual void OnOfferCardClicked() {}
    bool IsOfferCardDropped() const { return limitedDropped; }

private:
    void OnButtonClicked() { OnOfferCardClicked(); }

    std::string currentTime;
    engine::Ref<engine::Button> offerCardButton;
    engine::Ref<engine::Text> timerText;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::LoopTransit> loopTransit;
    bool limitedDropped = false;
};

}  // namespace Ui::Screens::Menu::Cards
