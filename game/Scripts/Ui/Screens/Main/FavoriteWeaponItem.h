#pragma once

#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.h"

namespace Ui::Screens::Main {

// One weapon of the favourites bar: a button with the weapon's picture that switches to it; beyond
// the viewport's edges it fades out and takes no touches.
class FavoriteWeaponItem final : public Basement::ZuvekFramework::AppEngine::GUIBehaviour {
public:
    static constexpr const char* WeaponImageKey = "_ItemImage";

    FavoriteWeaponItem(engine::GameObject* templateObject, engine::RectTransform* parent,
                       std::string weaponId, engine::ScrollRect* scrollView);
    ~FavoriteWeaponItem() override;

    void Create() override;
    void Drop() override;
    // Activates the weapon, then the click action.
    void OnItemClicked();
    // Inside the viewport's edges: opaque and touchable; beyond: alpha 1 - min(2 d, 1), no touches.
    void CheckItemBoundaries();
    // The alpha of an item d world units beyond the nearer edge.
    static float AlphaBeyondEdge(float distance);

    const std::string& WeaponId() const { return weaponId; }
    std::function<void()> clickAction;
    engine::CanvasGroup* RectCanvasGroup() const { return rectCanvasGroup.Get(); }

private:
    void OnScroll(engine::Vector2 value);

    std::string weaponId;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Image> weaponImage;
    engine::Ref<engine::CanvasGroup> rectCanvasGroup;
};

}  // namespace Ui::Screens::Main
