/*
 * Sells a configured pack and plays a timed reward sequence after the purchase. Initialize or
 * Create finds the configuration, FillContent draws it, and applying goes through the base class's
 * Purchase. OnSuccess starts a coroutine that reveals weapons, coins and gems in turn and finally
 * hides the popup. The tweens carry this popup as their id and the coroutine is kept in future, so
 * CancelAnimation can stop both.
 */
#include "game/Scripts/Ui/Popups/OfferPopups/PackOfferPopup.h"

#include <string>

#include "engine/async/Tweens.h"
#include "engine/async_ui/UiTweens.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferConfigLookup.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Popups::OfferPopups {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Game::BusinessLogic::Descriptions::OfferDescriptions::PackOfferConfig;
using UiManager::WindowType;

PackOfferPopup::PackOfferPopup(engine::GameObject* templateObject, engine::RectTransform* parent)
    : OfferPopup(templateObject, parent, WindowType::PackOffer) {}

void PackOfferPopup::Initialize(Game::BusinessLogic::Models::OfferType type) {
    offerType = type;
    config = OfferConfigLookup::Get<PackOfferConfig>(type);
}

void PackOfferPopup::Create() {
    OfferPopup::Create();
    // Covers a popup created without Initialize, or one whose configuration was not there yet;
    // offerType then still names what to look up, StartPackOffer by default.
    if (!config) {
        config = OfferConfigLookup::Get<PackOfferConfig>(offerType);
    }
    if (!config) {
        engine::Log::Error("[PackOfferPopup] no pack configuration for offer type " +
                           std::to_string(static_cast<int>(offerType)));
        return;
    }
    FillContent();
}

// Requires a non-null config, which Create checks before calling.
void PackOfferPopup::FillContent() {
    if (engine::Image* image = FindImage("_ProductWeaponContentImage")) {
        image->SetSprite(config->WeaponContentImage().Get());
    }
    if (engine::Image* image = FindImage("_ProductCoinsContentImage")) {
        image->SetSprite(config->CoinsContentImage().Get());
    }
    if (engine::Image* image = FindImage("_ProductGemsContentImage")) {
        image->SetSprite(config->GemsContentImage().Get());
    }
    const auto& weapons = config->WeaponPackDataList();
    if (engine::Text* text = FindText("_ProductWeaponContentText")) {
        // A single weapon is named by its id, any other number is shown as a count: three weapons
        // put 3 into the title, none puts 0.
        text->SetText(weapons.size() == 1 ? engine::Format(config->WeaponContentTitle(), weapons.front().id)
                                          : engine::Format(config->WeaponContentTitle(), weapons.size()));
    }
    if (engine::Text* text = FindText("_ProductCoinsContentText")) {
        text->SetText(engine::Format(config->CoinsContentTitle(), config->CoinsPackData().amount));
    }
    if (engine::Text* text = FindText("_ProductGemsContentText")) {
        text->SetText(engine::Format(config->GemsContentTitle(), config->GemsPackData().amount));
    }
    ShowPrice(config->PurchaseId());
}

void PackOfferPopup::OnApplyButtonClicked() {
    OfferPopup::OnApplyButtonClicked();
    if (config) {
        Purchase(config->PurchaseId());
    }
}

void PackOfferPopup::OnSuccess() {
    OfferPopup::OnSuccess();
    // Stops an earlier run first, so two sequences never animate the same elements.
    CancelAnimation();
    // The popup is not hidden here; the coroutine does that as its last step. The lambda captures
    // this raw, so Drop has to cancel the coroutine.
    future = FutureUtils::Coroutine([this]() { return PurchaseAnimation(); })->Run();
}

void PackOfferPopup::Bounce(const char* rootKey) {
    engine::RectTransform* root = FindRectangle(rootKey);
    if (root == nullptr) {
        return;
    }
    engine::Transform* transform = &root->GetTransform();
    // Shrinks to 0.8 in 0.2 s, then springs back to 1.0 in another 0.2 s: 0.4 s in all, the length
    // of the wait that follows each bounce.
    engine::Tweens::Sequence()
        ->Append(engine::Tweens::Scale(transform, ImageBounceSmallScale, UnlockAnimationTime)
                     ->SetEase(engine::Ease::Linear))
        ->Append(
            engine::Tweens::Scale(transform, 1.0f, UnlockAnimationTime)->SetEase(engine::Ease::OutElastic))
        ->SetId(this);
}

// Runs for about 1.8 s: 0.4 + 0.3 for the weapons, 0.4 + 0.3 for the coins and 0.4 for the gems.
// Missing elements are skipped without changing the timing.
Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator PackOfferPopup::PurchaseAnimation() {
    // The weapons: bounce, the unlocked badge grows in and appears.
    Bounce("_ProductWeaponsImage");
    engine::GameObject* unlocked = nullptr;
    if (TryGetElement("_UnlockedWeaponImage", unlocked) && unlocked != nullptr) {
        unlocked->SetActive(true);
        engine::Transform& transform = unlocked->GetTransform();
        // The badge starts at 1.3 times its size and shrinks to 1.0 in 0.2 s, while its alpha
        // rises from 0 to 1 over the same time.
        transform.SetLocalScale(engine::Vector3(UnlockBigScale, UnlockBigScale, 1.0f));
        engine::Tweens::Scale(&transform, 1.0f, UnlockAnimationTime)
            ->SetEase(engine::Ease::Linear)
            ->SetId(this);
        if (auto* graphic = unlocked->GetComponent<engine::Image>()) {
            engine::Color color = graphic->GetColor();
            // Start fully transparent; without this the fade would begin from whatever alpha the
            // template has and might not be visible.
            color.a = 0.0f;
            graphic->SetColor(color);
            engine::UiTweens::Fade(graphic, 1.0f, UnlockAnimationTime)->SetId(this);
        }
    }
    UiPopupServices::PlaySound("UI/powerup_add1");
    // Waits out both halves of the bounce, then pauses 0.3 s so that the coins come as a separate
    // step.
    co_yield FutureUtils::Wait(2.0f * UnlockAnimationTime)->Run();
    co_yield FutureUtils::Wait(AnimationPurchaseDelay)->Run();

    Bounce("_ProductCoinsImage");
    engine::GameObject* coins = nullptr;
    if (TryGetElement("_PackRewardCoins", coins) && coins != nullptr) {
        coins->SetActive(true);
    }
    UiPopupServices::PlaySound("UI/coins_many");
    co_yield FutureUtils::Wait(2.0f * UnlockAnimationTime)->Run();
    co_yield FutureUtils::Wait(AnimationPurchaseDelay)->Run();

    Bounce("_ProductGemsImage");
    engine::GameObject* gems = nullptr;
    if (TryGetElement("_PackRewardGems", gems) && gems != nullptr) {
        gems->SetActive(true);
    }
    UiPopupServices::PlaySound("UI/ko_coins_3");
    co_yield FutureUtils::Wait(2.0f * UnlockAnimationTime)->Run();

    // No extra pause follows the gems: the closing sound plays and the popup hides as soon as
    // their bounce has ended.
    UiPopupServices::PlaySound("UI/football_goal_1");
    UiPopupServices::HidePopup(WindowType::PackOffer);
}

void PackOfferPopup::CancelAnimation() {
    // Kills every tween tagged with this popup: the bounces, the badge's scale and its fade. A new
    // tween here needs the same SetId(this), or it would outlive the cancel.
    engine::Tweens::Kill(this);
    if (future) {
        // The member is emptied before Cancel, so code reached from Cancel sees no running
        // animation, while the local copy keeps the future alive until the call returns.
        const auto running = future;
        future.reset();
        running->Cancel();
    }
}

void PackOfferPopup::Drop() {
    // Cancel before the base teardown, because the coroutine and tweens still use this popup and
    // its elements.
    CancelAnimation();
    OfferPopup::Drop();
}

}  // namespace Ui::Popups::OfferPopups
