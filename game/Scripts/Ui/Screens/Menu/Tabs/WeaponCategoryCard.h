#pragma once

#include <functional>
#include <string>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/AnimatedCard.h"

namespace Ui::Screens::Menu::Tabs {

// The card of one weapon category on the categories tab: its id in upper case, the picture of its
// first weapon, "bought/total", and a press that opens the category's weapons.
class WeaponCategoryCard final : public Cards::AnimatedCard {
public:
    static constexpr const char* CardButtonKey = "_WeaponCategoryCardButton";
    static constexpr const char* TitleTextKey = "_WeaponCardTitleText";
    static constexpr const char* DescriptionImageKey = "_DescriptionImage";
    static constexpr const char* CounterTextKey = "_CounterText";
    static constexpr const char* ButtonClickSound = "UI/button_click";

    using ClickAction = std::function<void(const std::string&)>;

    WeaponCategoryCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                       UiManager::WindowType type);

    void Setup(std::string categoryId_, ClickAction actionClick_);
    void Create() override;
    void Drop() override;

    // The category's unlocked weapons: those of the player's seven weapon collections whose check
    // holds, plus the category's Free weapons (always unlocked).
    int GetCountBoughtWeapons() const;
    void OnCardClicked();

    const std::string& categoryId() const { return _categoryId; }

private:
    void Unwire();

    std::string _categoryId;
    ClickAction actionClick;
    engine::Ref<engine::Button> cardButton;
    engine::BoundEvent<>::Listener cardListener;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> descriptionImage;
    engine::Ref<engine::Text> counterText;
};

}  // namespace Ui::Screens::Menu::Tabs
