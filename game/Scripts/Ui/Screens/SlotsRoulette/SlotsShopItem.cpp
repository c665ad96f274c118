/*
 * Prices and sells one store product through the shared OfferStore. RefreshPrice and Buy both
 * resolve configPurchaseId through StoreId when called, so the price shown and the product bought
 * come from the same lookup. Awake keeps the scale that the pop-in of OnEnable grows to. Start
 * sets the price and wires both buttons to Buy, and Unwire removes that wiring from OnDestroy or
 * the destructor.
 */
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsShopItem.h"

#include "engine/async/Tweens.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SlotsRouletteServices/SlotsRouletteService.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"

namespace Ui::Screens::SlotsRoulette {

namespace {

constexpr const char* LogTag = "[SlotsShopItem] ";

}  // namespace

SlotsShopItem::~SlotsShopItem() {
    Unwire();
}

void SlotsShopItem::Awake() {
    if (engine::RectTransform* rect = rectTransform.Get()) {
        // Must be read before OnEnable sets the scale to zero, or the pop-in would end at zero.
        startScale = rect->GetTransform().LocalScale();
    }
}

void SlotsShopItem::OnEnable() {
    engine::RectTransform* rect = rectTransform.Get();
    if (!IsAnimated || rect == nullptr) {
        return;
    }
    engine::Transform* t = &rect->GetTransform();
    // Enabling again during a pop-in would otherwise leave two tweens driving the same scale.
    engine::Tweens::KillTarget(t);
    t->SetLocalScale({0.0f, 0.0f, 0.0f});
    // With the defaults the item stays at zero for 0.08 s, then grows for 0.2 s, overshooting a
    // little before it settles at startScale.
    engine::Tweens::Scale(t, startScale, showDuration)
        ->SetDelay(showDelay)
        ->SetEase(engine::Ease::OutBack)
        ->SetClock(engine::TimeClock::Unscaled);
}

void SlotsShopItem::Start() {
    RefreshPrice();
    if (wired) {
        return;
    }
    wired = true;
    if (engine::Button* button = imageButton.Get()) {
        imageListener = button->OnClick().AddListener([this] { Buy(); });
    }
    if (engine::Button* button = buyButton.Get()) {
        buyListener = button->OnClick().AddListener([this] { Buy(); });
    }
}

void SlotsShopItem::OnDestroy() {
    Unwire();
}

// The listeners capture this, so they must be gone before the item is. The flag makes a second
// call, such as the destructor's after OnDestroy, do nothing.
void SlotsShopItem::Unwire() {
    if (!wired) {
        return;
    }
    wired = false;
    if (engine::Button* button = imageButton.Get()) {
        button->OnClick().RemoveListener(imageListener);
    }
    if (engine::Button* button = buyButton.Get()) {
        button->OnClick().RemoveListener(buyListener);
    }
}

// Also empty when the service or its config is absent, which the callers treat like an unknown
// key.
std::optional<std::string> SlotsShopItem::StoreId() const {
    const auto service = Game::GameServices::GameServicesHub::SlotsRouletteService();
    const auto config = service ? service->Config() : nullptr;
    if (!config) {
        return std::nullopt;
    }
    const auto* id = config->PurchaseIds().Dictionary().Find(configPurchaseId);
    if (id == nullptr) {
        return std::nullopt;
    }
    return *id;
}

void SlotsShopItem::RefreshPrice() {
    engine::Text* price = priceText.Get();
    if (price == nullptr) {
        return;
    }
    // The price of the item the purchase buys: the mapped store id, not the key.
    const auto id = StoreId();
    if (!id) {
        engine::Log::Warning(std::string(LogTag) + "no store id for \"" + configPurchaseId + "\": no price");
        return;
    }
    price->SetText(Popups::OfferPopups::OfferStore::Current().GetPrice(*id));
}

void SlotsShopItem::Buy() {
    Common::Sound::InterfaceSounds::Current().Play(ClickSound);
    const auto id = StoreId();
    if (!id) {
        engine::Log::Warning(std::string(LogTag) + "no store id for \"" + configPurchaseId +
                             "\": nothing bought");
        return;
    }
    Popups::OfferPopups::OfferStore::Current().PurchaseItem(*id, engine::Delegate<void(bool)>([](bool) {}));
}

}  // namespace Ui::Screens::SlotsRoulette
