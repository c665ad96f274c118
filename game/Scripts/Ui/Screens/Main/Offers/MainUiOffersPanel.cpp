/*
 * Keeps the offer buttons and their container current through two separate flows. Update polls the
 * offer service and decides which buttons are active and where they sit inside the container,
 * while character events and blockers go through Refresh, which tweens the container itself in or
 * out. Polling and the event subscriptions need Awake to have claimed the static instance, and the
 * tweens need Start to have recorded the container's resting position and scale. OnDestroy and the
 * destructor share the same cleanup, whose steps do nothing when run a second time.
 */
#include "game/Scripts/Ui/Screens/Main/Offers/MainUiOffersPanel.h"

#include "engine/async/Tweens.h"
#include "engine/async_ui/UiTweens.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"

namespace Ui::Screens::Main::Offers {

using Game::BusinessLogic::Models::OfferTypeNames;
using Game::GameServices::GameServicesHub;

MainUiOffersPanel::~MainUiOffersPanel() {
    Unsubscribe();
    KillSequence();
    if (registered && instance == this) {
        instance = nullptr;
    }
}

void MainUiOffersPanel::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(containerRectTransform);
    // The dictionary keeps its items by value: remap a copy of them and store them anew.
    auto items = offerSceneObjects.Items();
    offerSceneObjects.Clear();
    for (auto& item : items) {
        refs(item.value);
        offerSceneObjects.Add(item.key, item.value);
    }
}

void MainUiOffersPanel::Awake() {
    if (instance != nullptr && instance != this) {
        engine::Log::Error(SecondPanelError);
        // The static instance stays with the first panel and registered stays false here, so Start
        // and Update return early and OnDestroy cannot clear the other panel's registration.
        SetEnabled(false);
        return;
    }
    instance = this;
    registered = true;
}

void MainUiOffersPanel::Start() {
    if (!registered) {
        return;
    }
    started = true;
    if (engine::RectTransform* container = containerRectTransform.Get()) {
        initPosition = container->AnchoredPosition3D();
        initScale = container->GetTransform().LocalScale();
    }
    // currentOffers starts empty, so an empty first answer from the service equals it and
    // SelectOffers returns before touching any button. Hiding them here covers that case.
    for (const auto& item : offerSceneObjects.Items()) {
        if (engine::GameObject* button = item.value.Get()) {
            button->SetActive(false);
        }
    }
    characterService = GameServicesHub::CharacterService();
    if (characterService) {
        characterService->OnTobbleKilled().Add(this, &MainUiOffersPanel::OnTobbleKilled);
        characterService->OnCharacterSpawned().Add(this, &MainUiOffersPanel::OnCharacterSpawned);
    }
}

void MainUiOffersPanel::Update() {
    if (!registered || engine::Time::FrameCount() % SelectionFramePeriod != 0) {
        return;
    }
    SelectOffers();
}

void MainUiOffersPanel::OnDestroy() {
    Unsubscribe();
    KillSequence();
    if (registered && instance == this) {
        instance = nullptr;
    }
    registered = false;
}

void MainUiOffersPanel::Unsubscribe() {
    if (!characterService) {
        return;
    }
    characterService->OnTobbleKilled().Remove(this, &MainUiOffersPanel::OnTobbleKilled);
    characterService->OnCharacterSpawned().Remove(this, &MainUiOffersPanel::OnCharacterSpawned);
    characterService.reset();
}

void MainUiOffersPanel::SelectOffers() {
    const auto offers = GameServicesHub::OfferService();
    if (!offers) {
        return;
    }
    std::vector<OfferType> selected = offers->GetMainUiOfferType(maxOffersCount);
    // The comparison includes order: the same two offers swapped count as a change, because order
    // decides the positions.
    if (selected == currentOffers) {
        return;
    }
    // Stored before the buttons are looked up, so an offer without a button is logged once per
    // changed list and not at every poll.
    currentOffers = std::move(selected);
    for (const auto& item : offerSceneObjects.Items()) {
        if (engine::GameObject* button = item.value.Get()) {
            button->SetActive(false);
        }
    }
    for (std::size_t i = 0; i < currentOffers.size(); ++i) {
        const auto* found = offerSceneObjects.Dictionary().Find(currentOffers[i]);
        engine::GameObject* button = found != nullptr ? found->Get() : nullptr;
        if (button == nullptr) {
            engine::Log::Error(
                engine::Format("There is not offer type: {0}.", OfferTypeNames::Name(currentOffers[i])));
            continue;
        }
        button->SetActive(true);
        if (auto* rect = button->GetComponent<engine::RectTransform>()) {
            // The height follows the index in the offer list: with a spacing of 100 the first
            // button sits at y 0 and the second at 100. The x set in the layout is kept.
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, spacing * static_cast<float>(i)});
        }
    }
}

void MainUiOffersPanel::AddBlocker() {
    // Blockers are counted, not flagged: after two adds and one removal the column is still
    // blocked.
    ++blockersCount;
    Refresh();
}

void MainUiOffersPanel::RemoveBlocker() {
    if (blockersCount > 0) {
        --blockersCount;
    }
    Refresh();
}

void MainUiOffersPanel::OnTobbleKilled(const std::string&, const std::shared_ptr<WeaponConfig>&) {
    isActive = false;
    Refresh();
}

void MainUiOffersPanel::OnCharacterSpawned(Game::TobbleModule::Tobble*,
                                           const std::shared_ptr<CharacterConfig>&) {
    isActive = true;
    Refresh();
}

void MainUiOffersPanel::Refresh() {
    if (isActive && !IsBlocked()) {
        ShowColumn();
    } else {
        HideColumn();
    }
}

void MainUiOffersPanel::KillSequence() {
    if (showHideSequence) {
        // The local pointer keeps the sequence alive through Kill while the field is already
        // empty.
        auto sequence = std::move(showHideSequence);
        showHideSequence.reset();
        sequence->Kill();
    }
}

void MainUiOffersPanel::ShowColumn() {
    KillSequence();
    shown = true;
    engine::RectTransform* container = containerRectTransform.Get();
    if (container == nullptr || !started) {
        return;
    }
    showHideSequence = engine::Tweens::Sequence();
    showHideSequence->SetId(this);
    // Both targets are the values saved in Start, so a tween that interrupts a half-finished hide
    // still ends exactly at the resting place.
    showHideSequence->Join(engine::UiTweens::AnchoredMove(container, {initPosition.x, initPosition.y},
                                                          showHideAnimationDuration));
    showHideSequence->Join(
        engine::Tweens::Scale(&container->GetTransform(), initScale, showHideAnimationDuration)
            ->SetEase(engine::Ease::InOutBack));
    showHideSequence->OnComplete([this] { showHideSequence.reset(); });
}

void MainUiOffersPanel::HideColumn() {
    KillSequence();
    shown = false;
    engine::RectTransform* container = containerRectTransform.Get();
    if (container == nullptr || !started) {
        return;
    }
    // Measured from the resting position, not the current one, so repeated hides do not add up: a
    // rest of (0, 50) with an offset of (200, 0) gives (200, 50) each time.
    const engine::Vector3 hidden = initPosition + showHidePositionOffset;
    showHideSequence = engine::Tweens::Sequence();
    showHideSequence->SetId(this);
    showHideSequence->Join(
        engine::UiTweens::AnchoredMove(container, {hidden.x, hidden.y}, showHideAnimationDuration));
    showHideSequence->Join(engine::Tweens::Scale(&container->GetTransform(),
                                                 engine::Vector3(0.0f, 0.0f, 0.0f), showHideAnimationDuration)
                               ->SetEase(engine::Ease::InOutBack));
    // The callback holds a bare this, so KillSequence has to run before the panel goes away.
    showHideSequence->OnComplete([this] { showHideSequence.reset(); });
}

}  // namespace Ui::Screens::Main::Offers
