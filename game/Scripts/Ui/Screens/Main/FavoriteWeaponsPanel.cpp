/*
 * Builds the weapon items from the favourites model and sizes and slides the panel that holds
 * them. Create looks up the scene elements, then fills the list, sets the viewport width and
 * starts a slide to the closed position; a model change repeats the filling and the sizing. The
 * click and touch handlers end in Open, which is the one place that changes isOpened and starts a
 * slide. Drop removes the listeners bound to this object, so it has to run before the panel is
 * destroyed.
 */
#include "game/Scripts/Ui/Screens/Main/FavoriteWeaponsPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/async/Tweens.h"
#include "engine/async_ui/UiTweens.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Common/Touch/MultitouchInputService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Ui::Screens::Main {

using Game::GameServices::GameServicesHub;

FavoriteWeaponsPanel::FavoriteWeaponsPanel(
    engine::GameObject* element, Components::TemplatesDataComponent* templates,
    std::shared_ptr<Game::BusinessLogic::Models::FavoriteWeaponsModel> model)
    : GUIBehaviour(element), templatesDataComponent(templates), favoriteWeaponsModel(std::move(model)) {}

// KillSlide does nothing once future is empty, so running it again after Drop changes nothing.
FavoriteWeaponsPanel::~FavoriteWeaponsPanel() {
    KillSlide();
}

void FavoriteWeaponsPanel::Create() {
    GUIBehaviour::Create();
    CreateElementsMap("_");
    engine::ScrollRect* scroll = nullptr;
    // The scroll rect and the content are resolved before UpdateItems runs, because each new item
    // receives both in its constructor.
    if (TryGetElementComponent(WeaponItemsScrollRectKey, scroll) && scroll != nullptr) {
        scrollRect = scroll;
        viewport = scroll->Viewport();
    }
    weaponsBackground = HasElement(WeaponsBackgroundKey) ? GetRectangle(WeaponsBackgroundKey) : nullptr;
    weaponItemsContent = HasElement(WeaponItemsContentKey) ? GetRectangle(WeaponItemsContentKey) : nullptr;
    engine::Button* handle = nullptr;
    if (TryGetElementComponent(WeaponsPanelButtonKey, handle) && handle != nullptr) {
        weaponsPanelButton = handle;
        handle->OnClick().AddListener({this, &FavoriteWeaponsPanel::OnHandleClicked});
    }
    // touchSubscribed records that the handler was really added, so Drop removes it only in that
    // case and a second Drop skips it.
    if (const auto touch = GameServicesHub::MultitouchInputService()) {
        touch->onTouched.Add(this, &FavoriteWeaponsPanel::OnScreenTouched);
        touchSubscribed = true;
    }
    // The items come before the width, since UpdateView measures itemList. Open(false) then slides
    // the background to x = 60 over 0.3 s rather than placing it there at once.
    UpdateItems();
    UpdateView();
    Open(false);
}

void FavoriteWeaponsPanel::Drop() {
    if (touchSubscribed) {
        if (const auto touch = GameServicesHub::MultitouchInputService()) {
            touch->onTouched.Remove(this, &FavoriteWeaponsPanel::OnScreenTouched);
        }
        touchSubscribed = false;
    }
    if (engine::Button* handle = weaponsPanelButton.Get()) {
        handle->OnClick().RemoveListener({this, &FavoriteWeaponsPanel::OnHandleClicked});
    }
    // The items are dropped before they are freed. Their clickAction captures this panel, so they
    // must not outlive it.
    for (auto& item : itemList) {
        item->Drop();
    }
    itemList.clear();
    KillSlide();
    GUIBehaviour::Drop();
}

void FavoriteWeaponsPanel::KillSlide() {
    if (future) {
        future->Kill();
        future.reset();
    }
}

void FavoriteWeaponsPanel::OnFavoriteItemsChanged() {
    UpdateItems();
    UpdateView();
}

void FavoriteWeaponsPanel::OnHandleClicked() {
    if (!isOpened) {
        Open(true);
    }
}

void FavoriteWeaponsPanel::OnItemClicked() {
    Open(false);
}

// The match is by substring: an object with "FavoriteWeapon" or the viewport's name anywhere in
// its own name keeps the bar open. A touch that hit no object arrives as null and closes it.
void FavoriteWeaponsPanel::OnScreenTouched(engine::GameObject* touchedObject) {
    if (!isOpened) {
        return;
    }
    if (touchedObject != nullptr) {
        const std::string& name = touchedObject->Name();
        const engine::RectTransform* view = viewport.Get();
        if (name.find(FavoriteWeaponName) != std::string::npos ||
            (view != nullptr && name.find(view->GetGameObject().Name()) != std::string::npos)) {
            return;
        }
    }
    Open(false);
}

// Syncs itemList in two passes: items that are no longer favourites go, then missing ones are
// added at the end, while kept items are neither rebuilt nor moved. With items a, b and favourites
// b, c, a is dropped, b stays and c is created as "FavoriteWeapon1".
void FavoriteWeaponsPanel::UpdateItems() {
    // Without a model the list is empty, so all items are dropped and the panel is hidden below.
    const std::vector<std::string> favorites =
        favoriteWeaponsModel ? favoriteWeaponsModel->InFavoriteList() : std::vector<std::string>{};
    for (auto it = itemList.begin(); it != itemList.end();) {
        if (std::find(favorites.begin(), favorites.end(), (*it)->WeaponId()) == favorites.end()) {
            (*it)->Drop();
            it = itemList.erase(it);
        } else {
            ++it;
        }
    }
    const auto configs = GameServicesHub::ConfigsService();
    const auto weapons = configs ? configs->WeaponsConfigsContainer() : nullptr;
    const Components::TemplatesDataComponent* templates = templatesDataComponent.Get();
    engine::GameObject* itemTemplate =
        templates != nullptr ? templates->GetTemplate(FavoriteItemTemplateName) : nullptr;
    int count = 0;
    for (const std::string& id : favorites) {
        if (!weapons || !weapons->TryGetConfig(id)) {
            engine::Log::Error("Weapon " + id + " does not exist.");
            continue;
        }
        // Counted after the config check and also for items already present, so an unknown id
        // takes no number: for a, x, b with x unknown, b gets 1.
        const int index = count++;
        const bool present = std::any_of(itemList.begin(), itemList.end(),
                                         [&id](const auto& item) { return item->WeaponId() == id; });
        if (present || itemTemplate == nullptr) {
            continue;
        }
        auto item = std::make_unique<FavoriteWeaponItem>(itemTemplate, weaponItemsContent.Get(), id,
                                                         scrollRect.Get());
        item->clickAction = [this] { OnItemClicked(); };
        item->Create();
        // The name carries the prefix that OnScreenTouched looks for, so a touch on the item
        // itself does not close the bar.
        if (engine::GameObject* object = item->sceneObject()) {
            object->SetName(std::string(FavoriteWeaponName) + std::to_string(index));
        }
        itemList.push_back(std::move(item));
    }
    SetActive(!itemList.empty());
}

float FavoriteWeaponsPanel::ViewportSizeFor(int count, float itemWidth, float spacing, float paddings) {
    // Items past the fifth add no width, and k items have k - 1 gaps: 7 items of width 100 with
    // spacing 10 and paddings 20 give 500 + 40 + 20 = 560.
    const int k = std::min(count, MaxVisibleItemsCount);
    if (k <= 0) {
        return paddings;
    }
    return itemWidth * static_cast<float>(k) + spacing * static_cast<float>(k - 1) + paddings;
}

float FavoriteWeaponsPanel::ViewportSizeX() const {
    const engine::RectTransform* content = weaponItemsContent.Get();
    const auto* layout =
        content != nullptr ? content->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
    const float spacing = layout != nullptr ? layout->Spacing() : 0.0f;
    const float paddings = layout != nullptr ? static_cast<float>(layout->Padding().Horizontal()) : 0.0f;
    // The first item's width stands for all of them. With no items the result is the paddings
    // alone.
    float itemWidth = 0.0f;
    if (!itemList.empty() && itemList.front()->rectangle() != nullptr) {
        itemWidth = itemList.front()->rectangle()->Width();
    }
    return ViewportSizeFor(static_cast<int>(itemList.size()), itemWidth, spacing, paddings);
}

void FavoriteWeaponsPanel::UpdateView() {
    if (engine::RectTransform* view = viewport.Get()) {
        view->SetSizeDelta({ViewportSizeX(), view->SizeDelta().y});
    }
}

void FavoriteWeaponsPanel::Open(bool open) {
    isOpened = open;
    // The running slide ends first, so two tweens never pull the background to different places.
    KillSlide();
    for (auto& item : itemList) {
        item->CheckItemBoundaries();
        item->SetActive(open);
    }
    engine::RectTransform* background = weaponsBackground.Get();
    if (background == nullptr) {
        return;
    }
    // The open position is the closed one moved by the viewport width: a width of 320 gives x =
    // 380, against 60 when closed.
    const float x = open ? ViewportSizeX() + MinVisiblePanelPositionX : MinVisiblePanelPositionX;
    future = engine::UiTweens::AnchoredMove(background, {x, 0.0f}, AnimationPanelTime);
    future->SetEase(engine::Ease::OutBack);
    future->SetId(this);
}

}  // namespace Ui::Screens::Main
