/*
 * Drives one weapon entry of a horizontally scrolled list. Create hooks the item to the scroll
 * view and to its own button and sets the weapon's picture; a tap makes that weapon active and
 * then runs the click action. Scroll events compare the item's position with the viewport, fading
 * and disabling it once it passes an edge. Drop removes both hooks.
 */
#include "game/Scripts/Ui/Screens/Main/FavoriteWeaponItem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Ui::Screens::Main {

using Game::GameServices::GameServicesHub;

FavoriteWeaponItem::FavoriteWeaponItem(engine::GameObject* templateObject, engine::RectTransform* parent,
                                       std::string weaponIdValue, engine::ScrollRect* scrollView)
    : GUIBehaviour(templateObject, parent), weaponId(std::move(weaponIdValue)), scrollRect(scrollView) {}

FavoriteWeaponItem::~FavoriteWeaponItem() = default;

void FavoriteWeaponItem::Create() {
    GUIBehaviour::Create();
    CreateElementsMap("_");
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        scroll->OnValueChanged().AddListener({this, &FavoriteWeaponItem::OnScroll});
    }
    if (engine::GameObject* root = sceneObject()) {
        selectButton = root->GetComponent<engine::Button>();
        rectCanvasGroup = root->GetComponent<engine::CanvasGroup>();
    }
    if (engine::Button* button = selectButton.Get()) {
        button->OnClick().AddListener({this, &FavoriteWeaponItem::OnItemClicked});
    }
    engine::Image* image = nullptr;
    if (TryGetElementComponent(WeaponImageKey, image) && image != nullptr) {
        weaponImage = image;
        const auto configs = GameServicesHub::ConfigsService();
        const auto weapons = configs ? configs->WeaponsConfigsContainer() : nullptr;
        // Without a configuration for the id the picture keeps the template's sprite.
        const auto config = weapons ? weapons->TryGetConfig(weaponId) : nullptr;
        if (config && config->UiConfig()) {
            image->SetSprite(config->UiConfig()->ContentSprite().Get());
        }
    }
}

// The delegates are matched by object and method, so they must repeat the pairs used in Create.
// Either reference may already be empty, hence the checks.
void FavoriteWeaponItem::Drop() {
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        scroll->OnValueChanged().RemoveListener({this, &FavoriteWeaponItem::OnScroll});
    }
    if (engine::Button* button = selectButton.Get()) {
        button->OnClick().RemoveListener({this, &FavoriteWeaponItem::OnItemClicked});
    }
    GUIBehaviour::Drop();
}

void FavoriteWeaponItem::OnScroll(engine::Vector2) {
    CheckItemBoundaries();
}

void FavoriteWeaponItem::OnItemClicked() {
    if (const auto switcher = GameServicesHub::WeaponSwitcher()) {
        switcher->ActivateWeapon(weaponId);
    }
    // Runs after the switch and also when there is no switcher.
    if (clickAction) {
        clickAction();
    }
}

// Expects a distance of zero or more, in world units: 0 gives 1, 0.25 gives 0.5, and from 0.5 on
// the result stays 0.
float FavoriteWeaponItem::AlphaBeyondEdge(float distance) {
    return 1.0f - std::min(2.0f * distance, 1.0f);
}

void FavoriteWeaponItem::CheckItemBoundaries() {
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
    engine::CanvasGroup* group = rectCanvasGroup.Get();
    engine::RectTransform* rect = rectangle();
    if (viewport == nullptr || group == nullptr || rect == nullptr) {
        return;
    }
    engine::Vector3 corners[4];
    viewport->GetWorldCorners(corners);
    // Corner 0 is the bottom left and corner 2 the top right, so their x values are the viewport's
    // sides.
    const float left = corners[0].x;
    const float right = corners[2].x;
    // One point, the item's position, is tested, not its edges.
    const float x = rect->GetTransform().Position().x;
    if (x >= left && x <= right) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        return;
    }
    // With the left side at -2 and the item at -2.25 the distance is 0.25 and the alpha 0.5. Taps
    // are off as soon as the point is outside, even while the item is still partly visible.
    const float distance = x < left ? left - x : x - right;
    group->SetAlpha(AlphaBeyondEdge(distance));
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
}

}  // namespace Ui::Screens::Main
