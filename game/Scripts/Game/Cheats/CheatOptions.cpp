/*
 * Builds the list of console options and carries out what they do. Each option holds plain
 * function pointers to the static methods below, so it needs no instance and looks up its service
 * or model again on every use. The number options read a current amount as a whole number, and
 * their setters turn the wanted total into a difference that is passed to the owner's add
 * operation. The actions call weapons, offers, popups, notifications or the mediation manager
 * directly.
 */
#include "game/Scripts/Game/Cheats/CheatOptions.h"

#include <cmath>
#include <limits>

#include "engine/base/DateTime.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/MaxPlugin/Runtime/Scripts/ZkMaxManager.h"
#include "game/Scripts/Game/BuildEnvironment/BuildEnvironmentService.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"
#include "game/Scripts/Game/BusinessLogic/Models/PercentWeaponsModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/Notifications/NotificationsService.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Ui/UiManager/IUiPopupManager.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Game::Cheats {

namespace {

using GameServices::GameServicesHub;
using namespace BusinessLogic;

// A float amount as a whole number: toward zero, and within the int range (an amount beyond it would
// make the conversion undefined).
int Whole(float amount) {
    // Infinities go to the matching int limit and NaN, which fails both comparisons, to 0.
    if (!std::isfinite(amount)) {
        return amount > 0.0f   ? std::numeric_limits<int>::max()
               : amount < 0.0f ? std::numeric_limits<int>::min()
                               : 0;
    }
    // 12.9 gives 12 and -12.9 gives -12. The work is done in double because float cannot hold
    // 2147483647 and would round that limit up to 2147483648, which no longer fits an int.
    const double truncated = std::trunc(static_cast<double>(amount));
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(truncated);
}

std::shared_ptr<Base::IContextService> Context() {
    return Modules::General::Services::GetService<Base::IContextService>();
}

// A number option in the common category. It has no range unless the caller sets one on the
// returned value.
engine::DebugOption Number(const char* member, const char* display, int (*get)(), void (*set)(int)) {
    engine::DebugOption option;
    option.memberName = member;
    option.displayName = display;
    option.category = CheatOptions::CommonCheatsCategory;
    option.kind = engine::DebugOptionKind::WholeNumber;
    option.getNumber = get;
    option.setNumber = set;
    return option;
}

// A button option; the category is a parameter because the actions are spread over two of them.
engine::DebugOption Action(const char* member, const char* display, const char* category, void (*run)()) {
    engine::DebugOption option;
    option.memberName = member;
    option.displayName = display;
    option.category = category;
    option.kind = engine::DebugOptionKind::Action;
    option.action = run;
    return option;
}

// Activates the cell of the offer stored under the type's name. A missing collection or offer, or
// a cell that is already active, makes this a silent no-op, so pressing the button again does not
// repeat the activation.
void ActivateOffer(Models::OfferType type) {
    const auto offers = Context()->GetChild<Models::OfferCollection>(Base::Entities::Offers);
    const auto offer = offers ? offers->TryGetChild(Models::OfferTypeNames::Name(type)) : nullptr;
    if (offer && !offer->CellActivated) {
        offer->ActivateCell(true);
    }
}

}  // namespace

std::vector<engine::DebugOption> CheatOptions::Options() {
    std::vector<engine::DebugOption> options;
    options.push_back(Number("Coins", "Change coins", &Coins, &SetCoins));
    options.push_back(Number("Gems", "Change gems", &Gems, &SetGems));
    auto percents = Number("WeaponPercents", "Change percents", &WeaponPercents, &SetWeaponPercents);
    // Percent is the one number with limits, so the option is completed here before it is copied
    // into the list.
    percents.range = std::make_pair(0, 100);
    options.push_back(percents);
    options.push_back(Number("Spins", "Change spins", &Spins, &SetSpins));
    engine::DebugOption build;
    // The debug manager pins this option by the same constant, so the two must stay in step.
    build.memberName = BuildTypeOption;
    build.category = CommonCheatsCategory;
    build.kind = engine::DebugOptionKind::ReadOnlyText;
    build.getText = &BuildType;
    options.push_back(build);
    options.push_back(
        Action("UnlockAllWeapons", "Unlock all weapons", CommonCheatsCategory, &UnlockAllWeapons));
    options.push_back(Action("NextDailyReward", "Next Daily Reward", CommonCheatsCategory, &NextDailyReward));
    options.push_back(Action("NextFreeTicketReward", "Next Free Ticket Reward", CommonCheatsCategory,
                             &NextFreeTicketReward));
    options.push_back(Action("CheckForSubscriptionReward", "Check for subscription reward",
                             CommonCheatsCategory, &CheckForSubscriptionReward));
    options.push_back(Action("RegisterTestNotification", "Register notification after 2 minutes",
                             CommonCheatsCategory, &RegisterTestNotification));
    options.push_back(Action("OpenApplovinDebugger", "Show Max Mediation Debugger", ServiceCallsCategory,
                             &OpenApplovinDebugger));
    return options;
}

int CheatOptions::Coins() {
    // The fraction is dropped for display: 12.9 coins read as 12.
    return Whole(GameServicesHub::CurrencyService()->SmallTokenAmount());
}

void CheatOptions::SetCoins(int value) {
    const auto currency = GameServicesHub::CurrencyService();
    // With 250 coins held, setting 100 adds -150. The subtraction is done in double because float
    // holds consecutive whole numbers only up to 16777216; only the difference is narrowed. A
    // hidden fraction goes too: with 12.9 held, setting 12 adds about -0.9.
    currency->AddSmallToken(static_cast<float>(static_cast<double>(value) - currency->SmallTokenAmount()));
}

int CheatOptions::Gems() {
    return Whole(GameServicesHub::CurrencyService()->BigTokenAmount());
}

void CheatOptions::SetGems(int value) {
    const auto currency = GameServicesHub::CurrencyService();
    // Works as for coins, against the big token amount: with 8 held, setting 5 adds -3.
    currency->AddBigToken(static_cast<float>(static_cast<double>(value) - currency->BigTokenAmount()));
}

int CheatOptions::WeaponPercents() {
    // Cut to a whole number, so progress of 49.9 reads as 49.
    return Whole(Context()
                     ->GetChild<Models::PercentWeaponsModel>(Base::Entities::PercentWeapons)
                     ->CurrentWeaponPercents());
}

void CheatOptions::SetWeaponPercents(int value) {
    const auto model = Context()->GetChild<Models::PercentWeaponsModel>(Base::Entities::PercentWeapons);
    // Progress belongs to the current weapon; without one the entered value is dropped.
    if (model->HasCurrentWeapon()) {
        // The model takes a change, not a total: going from 30 to 45 adds 15.
        model->AddPercents(static_cast<float>(value) - model->CurrentWeaponPercents());
    }
}

int CheatOptions::Spins() {
    return Context()->GetChild<Models::SlotsRouletteModel>(Base::Entities::SlotsRoulette)->SpinsCount();
}

void CheatOptions::SetSpins(int value) {
    const auto model = Context()->GetChild<Models::SlotsRouletteModel>(Base::Entities::SlotsRoulette);
    // The difference of two ints can leave the int range, so it is taken in long long and then
    // clamped. Setting -2147483648 with 10 spins gives -2147483658, which is passed on as
    // -2147483648.
    const long long change = static_cast<long long>(value) - model->SpinsCount();
    model->AddSpins(static_cast<int>(
        std::clamp<long long>(change, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

std::string CheatOptions::BuildType() {
    // Read by a drawn console's strip from the frame it is pinned, before the start-up made the
    // service: empty until then.
    const auto service = GameServicesHub::BuildEnvironmentService();
    return service ? service->GetBuildInfoString() : std::string();
}

void CheatOptions::UnlockAllWeapons() {
    // Goes through the whole collection without asking which weapons are already owned, so
    // ForceTake is called on those as well.
    for (const auto& [id, weapon] : Models::WeaponCollection::GetWeapons()) {
        (void)id;
        weapon->ForceTake();
    }
}

void CheatOptions::NextDailyReward() {
    // Makes the daily reward's cell active now; it does not collect the reward.
    ActivateOffer(Models::OfferType::DailyRewardOffer);
}

void CheatOptions::NextFreeTicketReward() {
    ActivateOffer(Models::OfferType::CouponOffer);
}

void CheatOptions::CheckForSubscriptionReward() {
    // The service decides whether a reward popup is due. When it is not, the button does nothing
    // visible, so this checks the real condition and does not force the popup.
    if (!GameServicesHub::SubscriptionService()->IsRewardPopupAvailable()) {
        return;
    }
    const auto popups = GameServicesHub::UiService()->PopupManager();
    // The popup is fetched from the manager by its window type and then handed back to the same
    // manager to be shown.
    const auto popup = popups->Get(Ui::UiManager::WindowType::SubscriptionRewardPopup);
    popups->ShowPopup(popup, Ui::UiManager::WindowType::None, 0.0f);
}

void CheatOptions::RegisterTestNotification() {
    // Each press uses the same id and message; only the due time, two minutes after the press,
    // differs.
    GameServicesHub::NotificationsService()->RegisterCustomNotification(
        TestNotificationId, TestNotificationMessage, engine::DateTime::Now().AddMinutes(2.0), 1);
}

void CheatOptions::OpenApplovinDebugger() {
    // A static call on the mediation manager, so no service lookup is involved.
    Modules::Max::ZkMaxManager::ShowMediationDebugger();
}

}  // namespace Game::Cheats
