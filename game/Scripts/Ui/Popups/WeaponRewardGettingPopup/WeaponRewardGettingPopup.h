#pragma once

#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Popups {

// Announces a weapon the player was just given: its card picture and its id in capitals. The
// opener sets the id (and may set a close action) between the popup manager's Get and Show.
class WeaponRewardGettingPopup : public UiManager::EffectGuiBehaviour {
public:
    static inline const char* TitleTextKey = "_TitleText";
    static inline const char* OkButtonKey = "_OkButton";
    static inline const char* ContentImageKey = "_WeaponRewardImageCard";

    WeaponRewardGettingPopup(engine::GameObject* templateObject, engine::RectTransform* parent);

    void Setup(std::string id) { weaponId = std::move(id); }
    void AddCloseAction(std::function<void()> closeAction) { action = std::move(closeAction); }
    const std::string& WeaponId() const { return weaponId; }

    // An id without a weapon configuration is logged and the popup closes as soon as it is
    // Visible (its close action still runs, so the opener's flow goes on).
    void Create() override;
    void Drop() override;
    void OnCloseButtonClicked();

protected:
    void OnUpdate() override;

private:
    void Close();

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> closeButton;
    engine::BoundEvent<>::Listener closeListener;
    engine::Ref<engine::Image> contentImage;
    std::string weaponId;
    std::function<void()> action;
    bool closeWhenVisible = false;
    bool dropped = false;
};

}  // namespace Ui::Popups
