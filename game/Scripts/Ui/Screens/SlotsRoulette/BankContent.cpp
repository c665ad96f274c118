#include "game/Scripts/Ui/Screens/SlotsRoulette/BankContent.h"

#include "engine/async/Tweens.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"

namespace Ui::Screens::SlotsRoulette {

BankContent::~BankContent() {
    Unwire();
    // Only the tween: at the world's end the bear's hierarchy may already be freed, so nothing here
    // touches its transform (OnDestroy and OnDisable put it back upright while it is alive).
    if (bearAnimation) {
        bearAnimation->Kill();
    }
}

void BankContent::OnDestroy() {
    Unwire();
    StopBear();
}

void BankContent::OnDisable() {
    StopBear();
}

void BankContent::Unwire() {
    if (!wired) {
        return;
    }
    wired = false;
    if (engine::Button* close = closeButton.Get()) {
        close->OnClick().RemoveListener(closeListener);
    }
}

void BankContent::StopBear() {
    if (bearAnimation) {
        bearAnimation->Kill();
        bearAnimation.reset();
    }
    if (engine::Transform* bear = bearRoot.Get()) {
        bear->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
}

void BankContent::Show() {
    SlotsRouletteContent::Show();
    if (!wired) {
        wired = true;
        if (engine::Button* close = closeButton.Get()) {
            closeListener = close->OnClick().AddListener([this] { OnCloseButtonClicked(); });
        }
    }
    if (engine::GameObject* first = screen1.Get()) {
        first->SetActive(true);
    }
    if (engine::GameObject* second = screen2.Get()) {
        second->SetActive(false);
    }
    StopBear();
    if (engine::Transform* bear = bearRoot.Get()) {
        bear->SetLocalEulerAngles({0.0f, 0.0f, -6.0f});
        bearAnimation = engine::Tweens::LocalRotate(bear, {0.0f, 0.0f, 6.0f}, BearSwayDuration)
                            ->SetEase(engine::Ease::InOutSine)
                            ->SetLoops(-1, engine::LoopType::Yoyo)
                            ->SetClock(engine::TimeClock::Unscaled);
    }
}

void BankContent::OnCloseButtonClicked() {
    engine::GameObject* first = screen1.Get();
    if (first != nullptr && first->ActiveSelf()) {
        first->SetActive(false);
        if (engine::GameObject* second = screen2.Get()) {
            second->SetActive(true);
        }
    } else {
        Hide(SlotsRouletteContentType::SlotsMachine);
    }
    Common::Sound::InterfaceSounds::Current().Play("UI/button_click");
}

}  // namespace Ui::Screens::SlotsRoulette
