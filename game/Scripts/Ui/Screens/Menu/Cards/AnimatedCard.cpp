/*
 * Builds a menu card's slides and shake as futures for the caller to run, and compares the card
 * with the screen's edge through a frame subscription that lasts from Create to Drop. FadeIn and
 * FadeOut both store their result in the same field, so Drop cancels the one made last; the shake
 * of AlertCard is not stored. The element helpers turn a missing element into a null or a no-op,
 * which lets derived cards share code across templates that lack some parts.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/AnimatedCard.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/DelayFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Futures/LinearShakeFuture.h"
#include "game/Scripts/Futures/TranslateAnchoredPositionEasingFunctionFuture.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Utils/Common/Extensions/TransformExtensions.h"

namespace Ui::Screens::Menu::Cards {

using Basement::ZuvekFramework::AppEngine::DelayFuture;
using Basement::ZuvekFramework::AppEngine::Loops;
using Basement::ZuvekFramework::AppEngine::LoopTransit;
using Basement::ZuvekFramework::Futures::IFuture;
using Basement::ZuvekFramework::Futures::IFuturePtr;
using Ease = Common::EasingFunctions::EasingFunction::Ease;

AnimatedCard::AnimatedCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                           UiManager::WindowType type)
    : EffectGuiBehaviour(templateObject, parent, type) {}

// The null check keeps a repeated Create from subscribing CheckPosition a second time.
void AnimatedCard::Create() {
    EffectGuiBehaviour::Create();
    if (loopTransit == nullptr) {
        loopTransit = std::make_shared<LoopTransit>();
        loopTransit->LoopOn(Loops::UPDATE, LoopTransit::Action(this, &AnimatedCard::CheckPosition), false);
    }
}

// The flag is set before anything is torn down, so a Drop that comes back in through the cancelled
// future returns at once. The slide and the frame callback are ended before the base class drops
// its part, since both work on the card's rectangle.
void AnimatedCard::Drop() {
    if (cardDropped) {
        return;
    }
    cardDropped = true;
    if (future != nullptr) {
        future->Cancel();
        future.reset();
    }
    if (loopTransit != nullptr) {
        loopTransit->Drop();
        loopTransit.reset();
    }
    EffectGuiBehaviour::Drop();
}

// The current position is taken as the resting place, so the card must stand there when this is
// called. A card 200 high resting at y = -50 jumps to -250 now and slides back to -50 later.
// Without a rectangle the caller still gets a future with the same delay, so a sequence built on
// it keeps its timing.
IFuturePtr AnimatedCard::FadeIn(float delay) {
    engine::RectTransform* rect = rectangle();
    if (rect == nullptr) {
        return std::make_shared<DelayFuture>(delay, nullptr);
    }
    const float height = rect->Height();
    const engine::Vector2 end = rect->AnchoredPosition();
    const engine::Vector2 start(end.x, end.y - height);
    rect->SetAnchoredPosition(start);
    auto slide = std::make_shared<::Futures::TranslateAnchoredPositionEasingFunctionFuture>(
        engine::Ref<engine::RectTransform>(rect), start, end, Ease::EaseInOutSine, CardFadeTime);
    // The card holds the future and the listener hangs on the slide inside it, so a strong pointer
    // here would keep the card alive through a cycle. The card must be owned by a shared_ptr, or
    // lock finds nothing and the card is not activated.
    const std::weak_ptr<EffectGuiBehaviour> self = weak_from_this();
    slide->AddListenerOnRun([self](IFuture*) {
        if (const auto card = self.lock()) {
            card->SetActive(true);
        }
    });
    future = std::make_shared<DelayFuture>(delay, slide);
    return future;
}

// The start is read at the call, not when the delay ends, but the card stays put until the slide
// runs. A card 200 high at y = -50 ends at -250, and nothing here moves it back up afterwards.
IFuturePtr AnimatedCard::FadeOut(float delay) {
    engine::RectTransform* rect = rectangle();
    if (rect == nullptr) {
        return std::make_shared<DelayFuture>(delay, nullptr);
    }
    const float height = rect->Height();
    const engine::Vector2 start = rect->AnchoredPosition();
    const engine::Vector2 end(start.x, start.y - height);
    auto slide = std::make_shared<::Futures::TranslateAnchoredPositionEasingFunctionFuture>(
        engine::Ref<engine::RectTransform>(rect), start, end, Ease::Linear, CardFadeTime);
    const std::weak_ptr<EffectGuiBehaviour> self = weak_from_this();
    // Hiding is tied to the Done state, so the card stays visible for the whole slide and goes
    // inactive only at its end.
    slide->AddListener(Basement::ZuvekFramework::Futures::FutureCompletionState::Done, [self](IFuture*) {
        if (const auto card = self.lock()) {
            card->SetActive(false);
        }
    });
    future = std::make_shared<DelayFuture>(delay, slide);
    return future;
}

// The sound plays at the call itself, while the shake waits until the caller runs the returned
// future.
IFuturePtr AnimatedCard::AlertCard() {
    PlayUiSound("UI/NoMoney");
    engine::GameObject* object = sceneObject();
    engine::Transform* transform = object != nullptr ? &object->GetTransform() : nullptr;
    return std::make_shared<::Futures::LinearShakeFuture>(engine::Ref<engine::Transform>(transform),
                                                          engine::Vector2(0.1f, 0.0f), 2.0f, 0.1f, true);
}

engine::GameObject* AnimatedCard::Element(std::string_view key) const {
    engine::GameObject* element = nullptr;
    return TryGetElement(key, element) ? element : nullptr;
}

void AnimatedCard::SetElementActive(std::string_view key, bool active) const {
    if (engine::GameObject* element = Element(key)) {
        element->SetActive(active);
    }
}

void AnimatedCard::SetElementText(std::string_view key, const std::string& text) const {
    if (auto* label = ElementComponent<engine::Text>(key)) {
        label->SetText(text);
    }
}

// The effect becomes a child of the card's object, so both the template and that object must
// exist; otherwise only a warning is logged.
void AnimatedCard::SpawnEffect(const Ui::Components::TemplatesDataComponent* templates,
                               const std::string& key) const {
    engine::GameObject* original = templates != nullptr ? templates->GetTemplate(key) : nullptr;
    engine::GameObject* object = sceneObject();
    if (original == nullptr || object == nullptr) {
        engine::Log::Warning("[AnimatedCard] no effect template " + key);
        return;
    }
    engine::GameObject* effect = engine::Object::Instantiate(original, &object->GetTransform());
    if (effect != nullptr) {
        // Switched on explicitly, so the copy shows even when its template is kept inactive.
        effect->SetActive(true);
    }
}

void AnimatedCard::PlayUiSound(const char* soundId) {
    Common::Sound::InterfaceSounds::Current().Play(soundId);
}

// Looked up anew on each call by the active scene's name, so the check follows a scene change. A
// missing service or missing scene data gives nullptr, and CheckPosition then skips the frame.
engine::Camera* AnimatedCard::EdgeCamera() {
    const auto scenes = Game::GameServices::GameServicesHub::SceneService();
    if (scenes == nullptr) {
        return nullptr;
    }
    const auto data = scenes->GetSceneData(engine::SceneManager::GetActiveScene().Name());
    return data != nullptr ? data->mainCamera.Get() : nullptr;
}

// A crossing is a difference from the last checked frame: the results inside, outside, outside,
// inside tick on the second and the fourth. The remembered state starts as inside, so a card first
// checked while outside counts as crossing. A skipped frame leaves the state alone.
void AnimatedCard::CheckPosition() {
    engine::RectTransform* rect = rectangle();
    engine::Camera* camera = EdgeCamera();
    if (rect == nullptr || camera == nullptr) {
        return;
    }
    const bool outside = Tarrowen::GameUtils::Misc::TransformExtensions::CheckOutsideOfScreen(*rect, *camera);
    // Must be computed before the next line stores the new state, or the two values would always
    // be equal. First and last cards keep this state too; only their sound is held back.
    isPositionChanged = outside != isOutsidePosition;
    isOutsidePosition = outside;
    if (isPositionChanged && !IsFirst && !IsLast) {
        PlayUiSound("UI/scroll");
    }
}

}  // namespace Ui::Screens::Menu::Cards
