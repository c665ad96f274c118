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

// The weapons of one category: a card per weapon by its unlock route, after the premium offer card
// while the offer service names it (re-checked each second).
class WeaponsTab final : public AnimatedTab {
public:
    using OfferType = Game::BusinessLogic::Models::OfferType;
    using BuyAction = std::function<void(const std::string&, const std::string&, bool)>;
    using ChooseAction = std::function<void(const std::string&, const std::string&)>;

    static constexpr const char* PremiumOfferCardKey = "PremiumOfferCard";
    static constexpr float OfferCheckInterval = 1.0f;

    explicit WeaponsTab(engine::GameObject* element);

    void Setup(Components::TemplatesDataComponent* templatesDataComponent_, std::string weaponCategoryId_);
    void AddBuyClickAction(BuyAction action) { buyClickAction = std::move(action); }
    void AddChooseClickAction(ChooseAction action) { chooseClickAction = std::move(action); }

    void Create() override;
    void Drop() override;
    // The category id in upper case.
    std::string Name() const override;
    bool IsEqual(const ITab& other) const override;
    std::string TypeName() const override { return "WeaponsTab"; }

    bool TrySelectNewOfferCard();
    // The buy action, then one buy attempt counted for analytics, whatever the outcome.
    void OnClickBuyWeaponCard(const std::string& weaponId, const std::string& weaponCategoryId,
                              bool obtained);
    void OnClickChooseWeaponCard(const std::string& weaponId, const std::string& weaponCategoryId);

    const std::string& weaponCategoryId() const { return _weaponCategoryId; }
    OfferType currentOfferType() const { return _currentOfferType; }
    const std::shared_ptr<Cards::AnimatedCard>& currentOfferCard() const { return _currentOfferCard; }

private:
    void CheckOffer();

    std::string _weaponCategoryId;
    BuyAction buyClickAction;
    ChooseAction chooseClickAction;
    engine::Ref<Components::TemplatesDataComponent> templatesDataComponent;
    OfferType _currentOfferType = OfferType::None;
    std::shared_ptr<Cards::AnimatedCard> _currentOfferCard;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer> offerTimer;
};

}  // namespace Ui::Screens::Menu::Tabs
