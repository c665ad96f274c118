/*
 * Runs the bank panel's two pages, its close button and the looping bear. Awake remembers which
 * animation the rig plays, and Show attaches the button once, resets to the first page and
 * restarts that animation. A click turns the page or hides the panel towards the machine. The
 * wired flag keeps attaching and detaching paired.
 */
#include "game/Scripts/Ui/Screens/SlotsRoulette/BankContent.h"

#include "engine/anim/skeletal/AnimationState.h"
#include "engine/anim/skeletal/TrackEntry.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsRouletteSounds.h"

namespace Ui::Screens::SlotsRoulette {

BankContent::~BankContent() {
    Unwire();
}

void BankContent::Awake() {
    engine::skeletal::SkeletonGraphic* rig = bearSkeleton.Get();
    if (rig == nullptr) {
        return;
    }
    // The rig is initialized first so that its animation state can be read; if track 0 is empty,
    // the name stays empty and Show leaves the bear alone.
    rig->Initialize();
    const engine::skeletal::AnimationState* state = rig->GetAnimationState();
    const engine::skeletal::TrackEntry* current = state != nullptr ? state->GetCurrent(0) : nullptr;
    if (current != nullptr && current->GetAnimation() != nullptr) {
        bearAnimation = current->GetAnimation()->Name();
    }
}

bool BankContent::IsBearAnimating() const {
    const engine::skeletal::SkeletonGraphic* rig = bearSkeleton.Get();
    if (rig == nullptr || bearAnimation.empty() || !rig->IsActiveAndEnabled()) {
        return false;
    }
    const engine::skeletal::AnimationState* state = rig->GetAnimationState();
    const engine::skeletal::TrackEntry* current = state != nullptr ? state->GetCurrent(0) : nullptr;
    return current != nullptr && current->GetAnimation() != nullptr && current->Loop() &&
           current->GetAnimation()->Name() == bearAnimation;
}

void BankContent::OnDestroy() {
    Unwire();
}

// Reached from both OnDestroy and the destructor; clearing the flag makes the second call do
// nothing.
void BankContent::Unwire() {
    if (!wired) {
        return;
    }
    wired = false;
    if (engine::Button* close = closeButton.Get()) {
        close->OnClick().RemoveListener(closeListener);
    }
}

void BankContent::Show() {
    SlotsRouletteContent::Show();
    // Show can run many times, and a second listener would handle one click twice, skipping the
    // second page.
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
    engine::skeletal::SkeletonGraphic* rig = bearSkeleton.Get();
    if (rig != nullptr && !bearAnimation.empty()) {
        rig->Initialize();
        if (engine::skeletal::AnimationState* state = rig->GetAnimationState()) {
            state->SetAnimation(0, bearAnimation, true);
        }
    }
}

void BankContent::OnCloseButtonClicked() {
    engine::GameObject* first = screen1.Get();
    // The first page's own active flag is the only page state. Without a first page, the first
    // click already hides the panel.
    if (first != nullptr && first->ActiveSelf()) {
        first->SetActive(false);
        if (engine::GameObject* second = screen2.Get()) {
            second->SetActive(true);
        }
    } else {
        Hide(SlotsRouletteContentType::SlotsMachine);
    }
    SlotsRouletteSounds::Current().Play("UI/button_click");
}

}  // namespace Ui::Screens::SlotsRoulette
