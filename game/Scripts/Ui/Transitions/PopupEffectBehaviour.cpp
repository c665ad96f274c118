/*
 * Animates a popup's appearance and disappearance and reports the progress through the effect
 * state. Show and Hide each gather the scale and alpha parts that the chosen effects ask for and
 * run them together as one CompositeFuture, whose listener sets Showed or Hidden at the end. Show
 * also stores the canvas group and background image that Hide later fades. The window is held
 * weakly, so each of them first checks that it still exists.
 */
#include "game/Scripts/Ui/Transitions/PopupEffectBehaviour.h"

#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/Futures/FutureCompletionState.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"
#include "game/Scripts/Common/EasingFunctions/EasingFunction.h"
#include "game/Scripts/Futures/CanvasAlphaFuture.h"
#include "game/Scripts/Futures/ImageColorFuture.h"
#include "game/Scripts/Futures/ScaleTransformEasingFunctionFuture.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Transitions {

using Basement::ZuvekFramework::Futures::FutureCompletionState;
using Basement::ZuvekFramework::Futures::IFuture;
using Basement::ZuvekFramework::Futures::IFuturePtr;
using Basement::ZuvekFramework::Futures::Util::CompositeFuture;
using Ease = Common::EasingFunctions::EasingFunction::Ease;

PopupEffectBehaviour::PopupEffectBehaviour(std::weak_ptr<UiManager::EffectGuiBehaviour> window, Effects value)
    : EffectBehaviour(std::move(window)), effects(value) {}

// The end listeners capture this, so neither future may run on past the object.
PopupEffectBehaviour::~PopupEffectBehaviour() {
    for (const auto& running : {future, showFuture}) {
        if (running) {
            running->Cancel();
        }
    }
}

bool PopupEffectBehaviour::Has(Effects effect) const {
    // Effects are bit flags: All is 3, and 3 & 2 = 2, so Alpha counts as set; Scale is 1, and 1 &
    // 2 = 0, so it does not.
    return (static_cast<std::uint8_t>(effects) & static_cast<std::uint8_t>(effect)) != 0;
}

void PopupEffectBehaviour::Show() {
    const auto window = weakGUIBehaviour.lock();
    if (!window) {
        return;
    }
    engine::Image* background = nullptr;
    if (window->HasElement(BackgroundName)) {
        window->TryGetElementComponent<engine::Image>(BackgroundName, background);
    }
    backgroundImage = background;
    // Unlike the background, the root is used without a check: a window with this effect must
    // contain it.
    engine::GameObject* root = window->GetElement(CanvasGroupName);
    canvasGroup = root->GetComponent<engine::CanvasGroup>();

    // The start values at once, so the popup never shows a frame at its authored look.
    if (Has(Effects::Scale)) {
        // Only x and y are animated from 1.1; the authored depth is read back so that it survives.
        const float depth = root->GetTransform().LocalScale().z;
        root->GetTransform().SetLocalScale({1.1f, 1.1f, depth});
    }
    if (Has(Effects::Alpha)) {
        if (engine::CanvasGroup* group = canvasGroup.Get()) {
            group->SetAlpha(0.0f);
        }
        if (engine::Image* image = backgroundImage.Get()) {
            image->SetAlpha(0.0f);
        }
    }
    std::vector<IFuturePtr> parts;
    if (Has(Effects::Scale)) {
        // Starts from the same 1.1 that was just applied, so the first step does not jump.
        parts.push_back(std::make_shared<::Futures::ScaleTransformEasingFunctionFuture>(
            engine::Ref<engine::Transform>(&root->GetTransform()), 1.1f, 1.0f, Ease::Linear, FadeTime));
    }
    if (Has(Effects::Alpha)) {
        if (engine::CanvasGroup* group = canvasGroup.Get()) {
            parts.push_back(std::make_shared<::Futures::CanvasAlphaFuture>(group, 0.0f, 1.0f, FadeTime));
        }
        if (engine::Image* image = backgroundImage.Get()) {
            parts.push_back(std::make_shared<::Futures::ImageColorFuture>(image, 0.0f, 1.0f, FadeTime));
        }
    }
    // A hide still running would pull against the new show, and its listener would later report
    // Hidden.
    if (future) {
        future->Cancel();
    }
    if (showFuture) {
        showFuture->Cancel();
    }
    // Set after the cancels, so that a state reported by them does not stay. It also clears a
    // Hidden left by the previous hide, which would make the listener below refuse to report
    // Showed.
    SetEffectState(UiManager::EffectBehaviourState::None);
    auto group = std::make_shared<CompositeFuture>(parts);
    showFuture = group;
    group->AddListener(FutureCompletionState::Both, [this](IFuture*) {
        // A show may end after a faster or instant hide; it must not turn Hidden back into Showed.
        if (State() != UiManager::EffectBehaviourState::Hidden) {
            SetEffectState(UiManager::EffectBehaviourState::Showed);
        }
    });
    // Run comes after the listener is attached, so even a group that ends at once is reported.
    group->Run();
}

void PopupEffectBehaviour::Hide() {
    const auto window = weakGUIBehaviour.lock();
    if (!window || !window->HasElement(CanvasGroupName)) {
        // With nothing to animate the state still moves to Hidden, so code waiting for it is not
        // left hanging.
        SetEffectState(UiManager::EffectBehaviourState::Hidden);
        return;
    }
    engine::GameObject* root = window->GetElement(CanvasGroupName);
    std::vector<IFuturePtr> parts;
    if (Has(Effects::Scale)) {
        // No start value is passed, so a hide in the middle of a show continues from the scale
        // reached so far.
        parts.push_back(std::make_shared<::Futures::ScaleTransformEasingFunctionFuture>(
            engine::Ref<engine::Transform>(&root->GetTransform()), 1.1f, Ease::Linear, FadeTime));
    }
    if (Has(Effects::Alpha)) {
        if (engine::CanvasGroup* group = canvasGroup.Get()) {
            parts.push_back(std::make_shared<::Futures::CanvasAlphaFuture>(group, 0.0f, FadeTime));
        }
        if (engine::Image* image = backgroundImage.Get()) {
            parts.push_back(std::make_shared<::Futures::ImageColorFuture>(image, 0.0f, FadeTime));
        }
    }
    // Calling Hide twice restarts the fade with a single live hide future.
    if (future) {
        future->Cancel();
    }
    auto group = std::make_shared<CompositeFuture>(parts);
    future = group;
    group->AddListener(FutureCompletionState::Both,
                       [this](IFuture*) { SetEffectState(UiManager::EffectBehaviourState::Hidden); });
    group->Run();
}

void PopupEffectBehaviour::Drop() {
    // Iterates over pointers in order to empty the members themselves; each is cleared before its
    // Cancel, with the local keeping the future alive.
    for (auto* running : {&future, &showFuture}) {
        if (*running) {
            auto stopping = std::move(*running);
            *running = nullptr;
            stopping->Cancel();
        }
    }
    EffectBehaviour::Drop();
}

}  // namespace Ui::Transitions
