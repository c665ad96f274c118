#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/AnimatedCard.h"

namespace Game::BusinessLogic::Models {
class FavoriteWeaponsModel;
class Weapon;
}  // namespace Game::BusinessLogic::Models

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Ui::Screens::Menu::Cards {

// The base of the weapons tab's cards: the weapon's title and picture, the favourite toggle and its
// animation, the never-used highlight and the choose control. What else a card shows and does comes
// from the weapon's unlock route (the subclasses). A card reports upwards through the choose and buy
// actions its tab sets; each is cleared once it has reported a success, so a card chooses at most
// once and reports at most one successful obtain.
class WeaponCardBase : public AnimatedCard {
public:
    using ChooseAction = std::function<void(const std::string& weaponId, const std::string& categoryId)>;
    using BuyAction =
        std::function<void(const std::string& weaponId, const std::string& categoryId, bool obtained)>;

    static constexpr const char* WeaponChooseCardButtonKey = "_WeaponCardButton";
    static constexpr const char* WeaponChooseButtonKey = "_ChooseButton";
    static constexpr const char* TitleTextKey = "_WeaponCardTitleText";
    static constexpr const char* DescriptionImageKey = "_DescriptionImage";
    static constexpr const char* NonSelectedKey = "_NonSelected";
    static constexpr const char* SelectedKey = "_Selected";
    static constexpr const char* SelectedStarImageKey = "_SelectedStarImage";
    static constexpr const char* FavoritePanelKey = "_FavoritePanel";
    static constexpr const char* NonSelectedWeaponEffectKey = "_NonSelectedWeaponEffect";
    static constexpr float AnimationTime = 0.1f;

    std::string weaponId;
    std::string weaponCategoryId;
    ChooseAction chooseClickAction;
    BuyAction buyClickAction;
    // Given to the kinds that spawn effects (coins, gems, watch-ad, try-now).
    const Ui::Components::TemplatesDataComponent* templatesDataComponent = nullptr;

    void Setup(const std::string& id, const std::string& categoryId) {
        weaponId = id;
        weaponCategoryId = categoryId;
    }
    void AddChooseClickAction(ChooseAction action) { chooseClickAction = std::move(action); }
    void AddBuyClickAction(BuyAction action) { buyClickAction = std::move(action); }

    // Whether the favourites hold the weapon.
    bool IsSelected() const;

    void Create() override;
    void Drop() override;
    // Refreshes the never-used highlight; the kinds add their locked or unlocked look.
    virtual void UpdateCardView();

protected:
    WeaponCardBase(engine::GameObject* templateObject, engine::RectTransform* parent,
                   UiManager::WindowType type);

    // The weapon's configuration (nullptr when the weapon is not configured).
    std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig> Config() const;
    // The requirement cost of the weapon (0 without configuration).
    int Cost() const;
    // The common view rule: while locked the route elements are shown and the choose mark and the
    // favourite toggle hidden, once unlocked the reverse; the card button is hidden while locked when
    // hideCardButtonWhileLocked.
    void ApplyRouteView(bool unlocked, std::initializer_list<const char*> routeElements,
                        bool hideCardButtonWhileLocked) const;
    // Invokes the choose action and clears it (nothing once cleared).
    void Choose();
    // Invokes the buy action; a success clears it.
    void ReportBuy(bool obtained);
    // The card button's press; the base chooses.
    virtual void OnChooseClicked() { Choose(); }
    // Plays the refusal (sound and shake) and keeps it so Drop can cancel it.
    void Alert();
    // The card button's press on a card that can be locked: nothing without a choose action, the
    // refusal while locked, else Choose().
    void ChooseUnlessLocked(bool unlocked);
    bool IsCardDropped() const { return weaponCardDropped; }

private:
    void OnFavoritePanelClicked();
    void OnCardButtonClicked() { OnChooseClicked(); }
    void UpdateFavorite() const;

    engine::Ref<engine::GameObject> weaponChooseButtonObject;
    engine::Ref<engine::Button> weaponChooseButton;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> descriptionImage;
    engine::Ref<engine::GameObject> nonSelectedWeaponBackground;
    engine::Ref<engine::Button> FavoritePanelButton;
    std::shared_ptr<Game::BusinessLogic::Models::FavoriteWeaponsModel> favoriteWeaponsModel;
    engine::Ref<engine::GameObject> nonSelectedObject;
    engine::Ref<engine::GameObject> selectedObject;
    engine::Ref<engine::GameObject> selectedStarObject;
    Basement::ZuvekFramework::Futures::IFuturePtr future;
    Basement::ZuvekFramework::Futures::IFuturePtr alertFuture;
    bool weaponCardDropped = false;
};

}  // namespace Ui::Screens::Menu::Cards
