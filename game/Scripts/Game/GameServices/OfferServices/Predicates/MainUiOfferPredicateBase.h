#pragma once

#include <memory>
#include <string>

#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IMainUiOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}
namespace Game::GameServices::CharacterServices {
class ICharacterService;
}

namespace Game::GameServices::OfferServices::Predicates {

// A HUD offer button with its cell: the cell is switched off at construction and at every
// knock-out; the button shows from its level on while the cell is off and the character stands.
class MainUiOfferPredicateBase : public IMainUiOfferPredicate, protected OfferPredicateBase {
public:
    MainUiOfferPredicateBase(std::shared_ptr<Config> entry,
                             std::shared_ptr<BusinessLogic::Models::OfferModel> cell,
                             std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel);
    ~MainUiOfferPredicateBase() override;
    MainUiOfferPredicateBase(const MainUiOfferPredicateBase&) = delete;
    MainUiOfferPredicateBase& operator=(const MainUiOfferPredicateBase&) = delete;

    int Priority() const override { return config->Priority(); }
    bool Check() override;

protected:
    std::shared_ptr<BusinessLogic::Models::OfferModel> buttonCell;

private:
    void OnTobbleKilled(
        const std::string& weaponId,
        const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& config);

    std::shared_ptr<CharacterServices::ICharacterService> character;
};

}  // namespace Game::GameServices::OfferServices::Predicates
