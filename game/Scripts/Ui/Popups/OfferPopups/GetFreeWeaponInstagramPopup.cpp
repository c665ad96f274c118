/*
 * Gives a weapon away together with a visit to a promo link. Create sets the weapon's picture and
 * stores the link; the apply button grants the weapon, reports the promo unit as opened, opens the
 * link and closes the popup, while the close button reports the unit as skipped. The link and both
 * reports use one placement, which must stay the same in all three places.
 */
#include "game/Scripts/Ui/Popups/OfferPopups/GetFreeWeaponInstagramPopup.h"

#include "engine/base/Log.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferConfigLookup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"
#include "game/Scripts/Ui/Popups/OfferPopups/PromoUnitSource.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Popups::OfferPopups {

using Game::BusinessLogic::Descriptions::OfferDescriptions::PackOfferConfig;
using Game::BusinessLogic::Models::OfferType;
using UiManager::WindowType;

GetFreeWeaponInstagramPopup::GetFreeWeaponInstagramPopup(engine::GameObject* templateObject,
                                                         engine::RectTransform* parent)
    : OfferPopup(templateObject, parent, WindowType::GetFreeWeaponInstagramOffer) {}

void GetFreeWeaponInstagramPopup::Create() {
    OfferPopup::Create();
    config = OfferConfigLookup::Get<PackOfferConfig>(OfferType::GetFreeWeaponInstagramOffer);
    // A missing configuration costs the picture and the weapon, but the link is still fetched
    // below.
    if (!config) {
        engine::Log::Error("[GetFreeWeaponInstagramPopup] no GetFreeWeaponInstagramOffer configuration");
    } else if (engine::Image* image = FindImage("_ContentWeaponImage")) {
        image->SetSprite(config->WeaponContentImage().Get());
    }
    promoLink = PromoUnitSource::Current().ActiveUnitLink(PromoUnitSource::PeriodicalShowPlacement);
}

void GetFreeWeaponInstagramPopup::OnApplyButtonClicked() {
    // Once: the popup acts and closes at once.
    OfferPopup::OnSuccess();
    // Failures in this block are logged and nothing more: the report, the link and the closing
    // below run whether or not a weapon was granted.
    if (config && !config->WeaponPackDataList().empty()) {
        // The first weapon of the pack is the one granted; further entries are ignored.
        const std::string& weaponId = config->WeaponPackDataList().front().id;
        // The weapon is taken from the collection that holds it (a social-route weapon lives in
        // "SocialNetWeapons").
        const auto weapon = OfferWeapons::Holding(weaponId);
        if (!weapon) {
            engine::Log::Error("[GetFreeWeaponInstagramPopup] no collection holds " + weaponId +
                               ": nothing granted");
        } else if (!weapon->TryTake()) {
            engine::Log::Error("[GetFreeWeaponInstagramPopup] " + weaponId + " could not be taken");
        }
    } else {
        engine::Log::Error("[GetFreeWeaponInstagramPopup] the offer names no weapon: nothing granted");
    }
    PromoUnitSource::Current().VisitActiveUnit(PromoUnitSource::VisitType::Opened,
                                               PromoUnitSource::PeriodicalShowPlacement);
    // Opens the link stored by Create, not one looked up again after the visit was reported.
    UiPopupServices::OpenLink(promoLink);
    UiPopupServices::PlaySound("UI/button_click");
    UiPopupServices::HidePopup(WindowType::GetFreeWeaponInstagramOffer);
}

void GetFreeWeaponInstagramPopup::OnCloseButtonClicked() {
    // Reported before the base handles the close, while the popup is still open.
    PromoUnitSource::Current().VisitActiveUnit(PromoUnitSource::VisitType::Skipped,
                                               PromoUnitSource::PeriodicalShowPlacement);
    OfferPopup::OnCloseButtonClicked();
}

}  // namespace Ui::Popups::OfferPopups
