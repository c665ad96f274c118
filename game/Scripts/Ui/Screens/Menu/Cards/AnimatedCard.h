#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Transit/LoopTransit.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace engine {
class Camera;
}

namespace Ui::Components {
class TemplatesDataComponent;
}

namespace Ui::Screens::Menu::Cards {

// The base of every card of the menu's strips. A card is made from a template under its tab's
// element; it slides up into place (FadeIn) and down out of sight (FadeOut), shakes when it refuses
// a press (AlertCard) and, from Create on, checks each frame whether it crossed a side edge of the
// screen, ticking "UI/scroll" once per crossing unless it is the first or last card of its strip.
class AnimatedCard : public UiManager::EffectGuiBehaviour {
public:
    static constexpr float CardFadeTime = 0.1f;

    // The first and last card of its strip (they never tick).
    bool IsFirst = false;
    bool IsLast = false;

    void Create() override;
    // Cancels the running slide, leaves the frame loop; once only.
    void Drop() override;

    // A slide up by the card's height in 0.1 s (EaseInOutSine) after the delay; the card is moved
    // down at once and made active when the slide starts. Not started: the caller runs it.
    Basement::ZuvekFramework::Futures::IFuturePtr FadeIn(float delay);
    // A slide down by the card's height in 0.1 s (Linear) after the delay; the card goes inactive
    // when it completes. Not started.
    Basement::ZuvekFramework::Futures::IFuturePtr FadeOut(float delay);
    // Plays "UI/NoMoney" and answers a short sideways shake of the card (not started).
    Basement::ZuvekFramework::Futures::IFuturePtr AlertCard();

    bool IsOutsidePosition() const { return isOutsidePosition; }
    bool IsDropped() const { return cardDropped; }

protected:
    AnimatedCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                 UiManager::WindowType type);

    // Plays a sound once on the interface mixer.
    static void PlayUiSound(const char* soundId);

    // The mapped "_" element of the name, or nullptr (a template without it).
    engine::GameObject* Element(std::string_view key) const;
    template <class T>
    T* ElementComponent(std::string_view key) const {
        engine::GameObject* element = Element(key);
        return element != nullptr ? element->GetComponent<T>() : nullptr;
    }
    // Switches the element on or off when the template has it.
    void SetElementActive(std::string_view key, bool active) const;
    // Sets the element's text when the template has it.
    void SetElementText(std::string_view key, const std::string& text) const;
    // Wires a button element to a member of the card; answers the button (nullptr when missing).
    template <class C>
    engine::Button* Listen(std::string_view key, void (C::*handler)()) {
        engine::Button* button = ElementComponent<engine::Button>(key);
        if (button != nullptr) {
            button->OnClick().AddListener({static_cast<C*>(this), handler});
        }
        return button;
    }
    template <class C>
    void Unlisten(const engine::Ref<engine::Button>& button, void (C::*handler)()) {
        if (button) {
            button->OnClick().RemoveListener({static_cast<C*>(this), handler});
        }
    }
    // Instantiates the named template of the templates component under the card (an effect).
    void SpawnEffect(const Ui::Components::TemplatesDataComponent* templates, const std::string& key) const;

private:
    void CheckPosition();
    static engine::Camera* EdgeCamera();

    bool isOutsidePosition = false;
    bool isPositionChanged = false;
    bool cardDropped = false;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::LoopTransit> loopTransit;
    Basement::ZuvekFramework::Futures::IFuturePtr future;
};

}  // namespace Ui::Screens::Menu::Cards
