/*
 * Shows the roulette from spin to payout and then leaves for the main UI. Create prepares the
 * screen's elements and starts a RouletteItem, whose start action leads to OnRewardStart. There
 * the winning cell is taken off the strip, matched with a reward animation by the type of its
 * data, and weapon fragments are paid; the animation's finish action then chooses between the main
 * UI and the weapon popup. Hide and Drop stop the tweens and drop both parts, since their
 * callbacks point back to this screen.
 */
#include "game/Scripts/Ui/Screens/Roulette/RouletteScreen.h"

#include <exception>
#include <string>

#include "engine/async/Sequence.h"
#include "engine/async/Tweens.h"
#include "engine/async_ui/UiTweens.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponFragmentCollection.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"
#include "game/Scripts/Ui/Popups/WeaponRewardGettingPopup/WeaponRewardGettingPopup.h"
#include "game/Scripts/Ui/Screens/Roulette/CurrencyRouletteReward.h"
#include "game/Scripts/Ui/Screens/Roulette/WeaponRouletteReward.h"
#include "game/Scripts/Ui/Transitions/WhiteBackTransitionScreen.h"

namespace Ui::Screens::Roulette {

using Game::GameServices::GameServicesHub;
using UiManager::WindowType;
namespace RD = Game::BusinessLogic::Descriptions::RouletteDescriptions;

namespace {

constexpr const char* Tag = "[RouletteScreen] ";

// Null without a context service; both callers check for it.
std::shared_ptr<Game::BusinessLogic::Models::WeaponFragmentCollection> Fragments() {
    using Game::BusinessLogic::Base::IContextService;
    const auto context = Modules::General::Services::GetService<IContextService>();
    return context ? context->GetChild<Game::BusinessLogic::Models::WeaponFragmentCollection>(
                         "Player", "FragmentWeapons")
                   : nullptr;
}

}  // namespace

RouletteScreen::RouletteScreen(engine::GameObject* templateObject, engine::RectTransform* parent,
                               WindowType type)
    : EffectGuiBehaviour(templateObject, parent, type),
      rouletteTitleImageShowPosition(0.0f, -70.0f),
      rouletteTitleImageHidePosition(0.0f, 70.0f) {}

// Both tweens are stopped here as well, because hideTimer's callback uses this and Drop may not
// have run.
RouletteScreen::~RouletteScreen() {
    Kill(imageFuture);
    Kill(hideTimer);
}

void RouletteScreen::Kill(engine::TweenPtr& tween) {
    if (tween) {
        const auto running = std::move(tween);
        tween.reset();
        running->Kill(false);
    }
}

void RouletteScreen::Create() {
    EffectGuiBehaviour::Create();
    // A hide still pending from the previous showing would otherwise drop the parts created below.
    Kill(hideTimer);
    std::shared_ptr<Config> config = rouletteConfig;
    if (!config) {
        const auto configs = GameServicesHub::ConfigsService();
        config = configs ? configs->RouletteConfig() : nullptr;
    }
    if (config) {
        if (const auto* voice = config->GetVoiceSoundName()) {
            Common::Sound::InterfaceSounds::Current().PlayVoice(voice->Get());
        }
    }
    engine::Text* title = nullptr;
    if (TryGetElementComponent(TitleTextKey, title) && title != nullptr) {
        title->SetText(TitleText);
    }
    engine::Image* image = nullptr;
    if (TryGetElementComponent(FrameImageKey, image)) {
        frameImage = image;
    }
    if (HasElement(ElipseImageKey)) {
        elipseImageRect = GetRectangle(ElipseImageKey);
    }
    if (HasElement(FlagImageKey)) {
        flagImageTransform = GetRectangle(FlagImageKey);
        // Opposite starting places: the title flag hangs at y -70, the reward flag waits at y 70.
        // OnRewardStart later sends the title flag to 70.
        flagImageTransform->SetAnchoredPosition(rouletteTitleImageShowPosition);
    }
    if (HasElement(FlagRewardImageKey)) {
        flagRewardImageTransform = GetRectangle(FlagRewardImageKey);
        flagRewardImageTransform->SetAnchoredPosition(rouletteTitleImageHidePosition);
    }
    engine::GameObject* root = nullptr;
    engine::GameObject* stripTemplate = nullptr;
    if (!TryGetElement(RouletteRootKey, root) || !TryGetElement(RouletteItemTemplateKey, stripTemplate)) {
        engine::Log::Error(std::string(Tag) + "no " + RouletteRootKey + " or " + RouletteItemTemplateKey);
        return;
    }
    if (auto* rootRect = root->GetComponent<engine::RectTransform>()) {
        // An earlier spin leaves the root far to the side, and RouletteItem scales its travel from
        // x = 0.
        rootRect->SetAnchoredPosition({0.0f, 0.0f});
    }
    // An old item would keep moving the same root and leave its strips under it.
    DropParts();
    _rouletteItem =
        std::make_shared<RouletteItem>(root, stripTemplate, TemplatesData(), HasOnlyRandomReward(), config);
    _rouletteItem->AddRewardGettingStartAction(
        [this](const RouletteCellEntry& entry) { OnRewardStart(entry); });
    _rouletteItem->Create();
}

Components::TemplatesDataComponent* RouletteScreen::TemplatesData() const {
    Components::TemplatesDataComponent* templates = nullptr;
    if (TryGetElementComponent(TemplatesDataKey, templates) && templates != nullptr) {
        return templates;
    }
    engine::GameObject* object = sceneObject();
    return object != nullptr ? object->GetComponent<Components::TemplatesDataComponent>() : nullptr;
}

// Called by the RouletteItem once the strip has stopped. Pays and animates the winner; an empty
// entry or an unknown data type takes an early exit that still leaves the screen and still runs
// rewardGettingAction.
void RouletteScreen::OnRewardStart(const RouletteCellEntry& entry) {
    Kill(imageFuture);
    auto images = engine::Tweens::Sequence();
    if (engine::Image* frame = frameImage.Get()) {
        frame->SetColor({frame->GetColor().r, frame->GetColor().g, frame->GetColor().b, 1.0f});
        images->Insert(0.0f, engine::UiTweens::Fade(frame, 0.0f, ImageTime));
    }
    if (engine::RectTransform* flag = flagImageTransform.Get()) {
        images->Insert(0.0f, engine::UiTweens::AnchoredMove(flag, rouletteTitleImageHidePosition, ImageTime)
                                 ->SetEase(engine::Ease::Linear));
    }
    imageFuture = images;

    engine::GameObject* area = nullptr;
    if (!entry.data || !entry.cell || !TryGetElement(RouletteRewardKey, area)) {
        // No winner (a roulette without cells): nothing is paid and the screen leaves as usual.
        engine::Log::Error(std::string(Tag) + "no winning cell: no reward");
        // Copied, so the callable stays alive if leaving the screen or the call itself replaces
        // the member.
        const auto action = rewardGettingAction;
        OnRewardDidNotGet();
        if (action) {
            action();
        }
        return;
    }
    std::shared_ptr<RouletteReward> reward;
    // Stays null unless the cell holds weapon data; further down it also selects the weapon path.
    std::shared_ptr<RD::WeaponRouletteData> weaponData;
    if (auto currency = std::dynamic_pointer_cast<RD::CurrencyRouletteData>(entry.data)) {
        reward = std::make_shared<CurrencyRouletteReward>(area, currency);
    } else if ((weaponData = std::dynamic_pointer_cast<RD::WeaponRouletteData>(entry.data))) {
        reward =
            std::make_shared<WeaponRouletteReward>(area, entry.cell->Text(), weaponData, TemplatesData());
    }
    engine::GameObject* cell = entry.cell->sceneObject();
    auto* cellRect = cell != nullptr ? cell->GetComponent<engine::RectTransform>() : nullptr;
    if (cellRect != nullptr) {
        // Centred anchors under the area, at the place where the strip stopped it.
        const engine::Vector3 at = cellRect->GetTransform().Position();
        // With false the local values are kept, so the cell can jump on reparenting, and new
        // anchors can shift it again. The world position is therefore read before and written back
        // last.
        cellRect->GetTransform().SetParent(&area->GetTransform(), false);
        cellRect->SetAnchorMin({0.5f, 0.5f});
        cellRect->SetAnchorMax({0.5f, 0.5f});
        cellRect->GetTransform().SetPosition(at);
    }
    if (engine::RectTransform* ellipse = cellRect != nullptr ? elipseImageRect.Get() : nullptr) {
        // The ellipse takes the cell's anchors first, because changing them afterwards could move
        // it off the cell.
        ellipse->SetAnchorMin(cellRect->AnchorMin());
        ellipse->SetAnchorMax(cellRect->AnchorMax());
        ellipse->GetGameObject().SetActive(true);
        ellipse->GetTransform().SetPosition(cellRect->GetTransform().Position());
    }
    if (!reward) {
        engine::Log::Error(std::string(Tag) + "a winning cell of an unknown kind: no reward");
        const auto action = rewardGettingAction;
        OnRewardDidNotGet();
        if (action) {
            action();
        }
        return;
    }
    // Stored before the animation starts so that Hide or Drop can stop it through DropParts.
    _rouletteReward = reward;
    reward->Setup(cell, entry.data, elipseImageRect.Get());
    reward->Create();
    if (weaponData) {
        // Fragments are credited before the animation, so closing the screen early does not lose
        // them. Currency is not credited in this method.
        GetWeaponReward(*weaponData);
        std::shared_ptr<Game::BusinessLogic::Models::Weapon> weapon;
        const auto fragments = Fragments();
        // Evaluated after the payment, so the fragments just won count: a weapon that passes the
        // check leads to the popup, anything less goes straight to the main UI.
        const bool complete =
            fragments && fragments->TryGetChild(weaponData->weaponId, weapon) && weapon->Check();
        if (complete) {
            reward->AddFinishAction([this, weaponData] { OnWeaponRewardGettingFinished(weaponData); });
        } else {
            reward->AddFinishAction([this] { OnRewardDidNotGet(); });
        }
    } else {
        reward->AddFinishAction([this] { OnRewardGettingFinished(); });
    }
    // Started after the finish action is set, because Finish marks itself done even without an
    // action; one added later would never run.
    reward->ApplyReward();
    if (rewardGettingAction) {
        const auto action = rewardGettingAction;
        action();
    }
}

// Adds the amount from GetRandomReward, then, if the weapon's check now passes, takes the weapon
// and activates it. Without the collection an error is logged and nothing is paid.
void RouletteScreen::GetWeaponReward(WeaponData& data) {
    const auto fragments = Fragments();
    if (!fragments) {
        engine::Log::Error(std::string(Tag) + "no FragmentWeapons: \"" + data.weaponId + "\" not paid");
        return;
    }
    fragments->AccumulateFragments(data.weaponId, data.GetRandomReward());
    std::shared_ptr<Game::BusinessLogic::Models::Weapon> weapon;
    if (fragments->TryGetChild(data.weaponId, weapon) && weapon->Check()) {
        fragments->TryTakeWeapon(data.weaponId);
        if (const auto switcher = GameServicesHub::WeaponSwitcher()) {
            switcher->ActivateWeapon(data.weaponId);
        }
    }
}

void RouletteScreen::ShowScreen(WindowType type, WindowType transition) {
    const auto ui = GameServicesHub::UiService();
    if (const auto screens = ui ? ui->ScreenManager() : nullptr) {
        screens->Show(type, transition, 0.0f);
    }
}

void RouletteScreen::OnRewardGettingFinished() {
    ShowScreen(WindowType::MainUi, WindowType::BearTransition);
}

// Also the normal end for a weapon win that paid fragments but did not complete the weapon.
void RouletteScreen::OnRewardDidNotGet() {
    ShowScreen(WindowType::MainUi, WindowType::BearTransition);
}

void RouletteScreen::OnWeaponRewardGettingFinished(const std::shared_ptr<WeaponData>& data) {
    const auto popups = Popups::UiPopupServices::PopupManager();
    std::shared_ptr<Popups::WeaponRewardGettingPopup> popup;
    // A popup that cannot be opened must not strand the player here: the error is logged and popup
    // stays null, which leads to the main UI.
    try {
        popup = popups ? popups->Get<Popups::WeaponRewardGettingPopup>(WindowType::WeaponReward) : nullptr;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(Tag) + "the weapon reward did not open: " + error.what());
    }
    if (!popup) {
        OnRewardGettingFinished();
        return;
    }
    popup->Setup(data ? data->weaponId : std::string());
    // Captures nothing, so it works even if this screen is gone when the popup closes.
    popup->AddCloseAction([] { ShowScreen(WindowType::MainUi, WindowType::BearTransition); });
    auto transition = popups->GetTransitionScreen(WindowType::WhiteTransition);
    if (auto* white = dynamic_cast<Transitions::WhiteBackTransitionScreen*>(transition.get())) {
        white->Setup(0.0f, 1.3f, 0.7f);
    }
    popups->ShowPopupWithTransition(popup, transition, 0.2f);
}

void RouletteScreen::Hide(bool dropItem, bool outSide) {
    // One hide at a time: while the timer runs, further calls are ignored and the first call's
    // arguments count.
    if (hideTimer) {
        return;
    }
    hideTimer = engine::Tweens::DelayedCall(HideDelay, [this, dropItem, outSide] {
        // Cleared first: if the base Hide leads to Drop, that would otherwise kill the timer from
        // inside its own callback. It also allows a later Hide.
        hideTimer.reset();
        if (engine::Image* frame = frameImage.Get()) {
            frame->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        }
        if (elipseImageRect) {
            elipseImageRect->GetGameObject().SetActive(false);
        }
        Kill(imageFuture);
        DropParts();
        EffectGuiBehaviour::Hide(dropItem, outSide);
    });
}

void RouletteScreen::DropParts() {
    // The reward goes first, since its tweens scale a cell that belongs to the item.
    if (_rouletteReward) {
        _rouletteReward->Drop();
        _rouletteReward.reset();
    }
    if (_rouletteItem) {
        _rouletteItem->Drop();
        _rouletteItem.reset();
    }
}

void RouletteScreen::Drop() {
    if (dropped()) {
        return;
    }
    Kill(imageFuture);
    Kill(hideTimer);
    DropParts();
    EffectGuiBehaviour::Drop();
}

}  // namespace Ui::Screens::Roulette
