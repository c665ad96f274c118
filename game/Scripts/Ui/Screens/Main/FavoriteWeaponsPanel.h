#pragma once

#include <memory>
#include <vector>

#include "engine/async/Tween.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.h"
#include "game/Scripts/Game/BusinessLogic/Models/FavoriteWeaponsModel.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Main/FavoriteWeaponItem.h"

namespace Ui::Screens::Main {

// The sliding bar of favourite weapons at the bottom of the HUD: closed it shows its handle; the
// handle slides it open, a weapon pick switches and closes it, a touch elsewhere closes it. At most
// five items show at once; more scroll.
class FavoriteWeaponsPanel final : public Basement::ZuvekFramework::AppEngine::GUIBehaviour {
public:
    static constexpr const char* FavoriteItemTemplateName = "FavoriteWeaponItem";
    static constexpr const char* WeaponsBackgroundKey = "_FavoriteWeaponsBackground";
    static constexpr const char* WeaponsPanelButtonKey = "_FavoriteWeaponsBackground";
    static constexpr const char* WeaponItemsScrollRectKey = "_FavoriteWeaponItemsScrollRect";
    static constexpr const char* WeaponItemsContentKey = "_FavoriteWeaponItemsContent";
    static constexpr const char* FavoriteWeaponName = "FavoriteWeapon";
    static constexpr float MinVisiblePanelPositionX = 60.0f;
    static constexpr int MaxVisibleItemsCount = 5;
    static constexpr float AnimationPanelTime = 0.3f;

    FavoriteWeaponsPanel(engine::GameObject* element, Components::TemplatesDataComponent* templates,
                         std::shared_ptr<Game::BusinessLogic::Models::FavoriteWeaponsModel> model);
    ~FavoriteWeaponsPanel() override;

    void Create() override;
    void Drop() override;
    void OnFavoriteItemsChanged();
    void Open(bool open);
    void UpdateItems();
    void UpdateView();
    float ViewportSizeX() const;
    // The viewport width for n items of the given width with the spacing and the two paddings.
    static float ViewportSizeFor(int count, float itemWidth, float spacing, float paddings);

    bool IsOpened() const { return isOpened; }
    const std::vector<std::unique_ptr<FavoriteWeaponItem>>& Items() const { return itemList; }
    engine::RectTransform* Viewport() const { return viewport.Get(); }
    engine::RectTransform* Background() const { return weaponsBackground.Get(); }

private:
    void OnScreenTouched(engine::GameObject* touchedObject);
    void OnHandleClicked();
    void OnItemClicked();
    void KillSlide();

    std::vector<std::unique_ptr<FavoriteWeaponItem>> itemList;
    engine::Ref<Components::TemplatesDataComponent> templatesDataComponent;
    std::shared_ptr<Game::BusinessLogic::Models::FavoriteWeaponsModel> favoriteWeaponsModel;
    engine::Ref<engine::RectTransform> viewport;
    engine::Ref<engine::RectTransform> weaponsBackground;
    engine::Ref<engine::RectTransform> weaponItemsContent;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Button> weaponsPanelButton;
    engine::TweenPtr future;
    bool isOpened = false;
    bool touchSubscribed = false;
};

}  // namespace Ui::Screens::Main
