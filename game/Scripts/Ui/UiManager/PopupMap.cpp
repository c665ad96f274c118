/*
 * Builds popups from one program-wide table of builders keyed by window type. Register fills the
 * table. GetPopup checks the type, hands its builder the template and the parent canvas, and
 * attaches the popup effect where HasPopupEffect asks for it. A type must therefore be registered
 * before GetPopup is called for it. Register itself accepts a type that is not a popup type, but
 * GetPopup and IsRegistered still refuse it.
 */
#include "game/Scripts/Ui/UiManager/PopupMap.h"

#include <map>

#include "engine/base/Exceptions.h"
#include "game/Scripts/Ui/Transitions/PopupEffectBehaviour.h"
#include "game/Scripts/Ui/UiManager/UiCanvases.h"

namespace Ui::UiManager {

namespace {

// The map is built on the first call, so a registration made during static initialisation finds it
// ready.
std::map<WindowType, WindowBuilder>& Builders() {
    static std::map<WindowType, WindowBuilder> builders;
    return builders;
}

// Apart from the listed exceptions, a type is accepted by its position in the enum, from 0 up to
// NoInternetPopup. A value added after NoInternetPopup is refused until this bound moves.
bool IsPopupType(WindowType type) {
    switch (type) {
        case WindowType::MainUi:
        case WindowType::Menu:
        case WindowType::Roulette:
        case WindowType::None:
        case WindowType::FirstStartSubscription:
        case WindowType::SlotsRoulette:
            return false;
        default:
            return static_cast<int>(type) >= 0 &&
                   static_cast<int>(type) <= static_cast<int>(WindowType::NoInternetPopup);
    }
}

}  // namespace

bool PopupMap::HasPopupEffect(WindowType type) {
    switch (type) {
        case WindowType::BloodOffer:
        case WindowType::NoAdsOffer:
        case WindowType::SettingsPopup:
        case WindowType::SocialPopup:
        case WindowType::PackOffer:
        case WindowType::SocialSubscriptionOffer:
        case WindowType::SpecialX2Offer:
        case WindowType::GetFreeWeaponInstagramOffer:
        case WindowType::GetFreeWeaponRewardedVideoOffer:
        case WindowType::CoinsMiniBankOffer:
        case WindowType::GemsMiniBankOffer:
        case WindowType::GetPercentWeaponOffer:
        case WindowType::SubscriptionRewardPopup:
        case WindowType::NoInternetPopup:
            return true;
        default:
            return false;
    }
}

std::shared_ptr<EffectGuiBehaviour> PopupMap::GetPopup(WindowType type, const UiPopupsContainer* container) {
    const auto found = Builders().find(type);
    if (!IsPopupType(type) || found == Builders().end() || !found->second) {
        throw engine::ArgumentException("Cannot create popup with type: " + WindowTypeName(type));
    }
    engine::GameObject* templateObject = container != nullptr ? container->GetTemplate(type) : nullptr;
    auto popup = found->second(templateObject, UiCanvases::ParentFor(type), type);
    // A builder may return null. The effect is then skipped and the null goes back to the caller.
    if (popup && HasPopupEffect(type)) {
        popup->AddEffectBehaviour(std::make_shared<Transitions::PopupEffectBehaviour>(
            popup, Transitions::PopupEffectBehaviour::Effects::All));
    }
    return popup;
}

void PopupMap::Register(WindowType type, WindowBuilder builder) {
    // Assignment through the index overwrites an existing builder, where emplace would keep the
    // first one.
    Builders()[type] = std::move(builder);
}

bool PopupMap::IsRegistered(WindowType type) {
    return IsPopupType(type) && Builders().contains(type);
}

}  // namespace Ui::UiManager
