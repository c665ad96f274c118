#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/AnimatedTab.h"

namespace Ui::Screens::Menu::Tabs {

// The weapon categories: one card per category of the weapon catalogue (but "Default", which holds
// what is no weapon of the shop), after the offer card the offer service names, re-checked each
// second.
class WeaponCategoriesTab final : public AnimatedTab {
public:
    using OfferType = Game::BusinessLogic::Models::OfferType;
    using ClickAction = std::function<void(const std::string&)>;

    static constexpr const char* TabName = "CATEGORIES";
    static constexpr const char* DefaultCategoryId = "Default";
    static constexpr const char* WeaponCategoryCardKey = "WeaponCategoryCard";
    static constexpr const char* RouletteTicketCardKey = "RouletteTicketCard";
    static constexpr const char* BloodOfferCardKey = "BloodOfferCard";
    static constexpr const char* PackOfferCardKey = "PackOfferCard";
    static constexpr const char* SpecialX2OfferCardKey = "SpecialX2OfferCard";
    static constexpr const char* DailyRewardBoxOfferCardKey = "DailyRewardBoxOfferCard";
    static constexpr float OfferCheckInterval = 1.0f;

    // The last category whose card was pressed; the weapons tab is built for it.
    static inline std::string CurrentCategoryId;

    explicit WeaponCategoriesTab(engine::GameObject* element);

    void Setup(Components::TemplatesDataComponent* templatesDataComponent_);
    // Called with the tab type to open ("WeaponsTab" for a category, "DailyRewardTab" for the box).
    void AddClickAction(ClickAction action) { clickAction = std::move(action); }

    void Create() override;
    void Drop() override;
    std::string Name() const override { return TabName; }
    bool IsEqual(const ITab& other) const override;
    std::string TypeName() const override { return "WeaponCategoriesTab"; }

    // Follows the offer service: a changed offer drops the old card and builds the new one (not
    // created); true when an offer card exists now.
    bool TrySelectNewOfferCard();
    void OnWeaponCategoryClicked(const std::string& categoryId);
    void OnDailyRewardClicked();

    OfferType currentOfferType() const { return _currentOfferType; }
    const std::shared_ptr<Cards::AnimatedCard>& currentOfferCard() const { return _currentOfferCard; }

private:
    void CheckOffer();
    std::shared_ptr<Cards::AnimatedCard> MakeOfferCard(OfferType type);

    ClickAction clickAction;
    engine::Ref<Components::TemplatesDataComponent> templatesDataComponent;
    OfferType _currentOfferType = OfferType::None;
    std::shared_ptr<Cards::AnimatedCard> _currentOfferCard;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer> offerTimer;
};

}  // namespace Ui::Screens::Menu::Tabs
