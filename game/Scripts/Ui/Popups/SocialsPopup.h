/*
 * Declares a popup of link buttons that keeps the links' config and a list of the listeners it has
 * attached. Create fills both and Drop empties the list, so a listener that captures the popup
 * does not stay on its button afterwards.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SocialsPopupConfig.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Popups {

// The studio's four social pages and the store's rating page; a tap on the background closes it.
class SocialsPopup : public UiManager::EffectGuiBehaviour {
public:
    static inline const char* BackgroundButtonKey = "_Background";
    static inline const char* TwitterButtonKey = "_TwitterButton";
    static inline const char* InstagramButtonKey = "_InstagramButton";
    static inline const char* YoutubeButtonKey = "_YoutubeButton";
    static inline const char* FacebookButtonKey = "_FacebookButton";
    static inline const char* RateUsButtonKey = "_RateUsButton";

    SocialsPopup(engine::GameObject* templateObject, engine::RectTransform* parent);

    void Create() override;
    void Drop() override;

private:
    // A button with the handle its AddListener returned, the pair that Unwire needs to detach it.
    struct Wiring {
        engine::Ref<engine::Button> button;
        engine::BoundEvent<>::Listener listener;
    };

    void Wire(const char* key, std::function<void()> action);
    void Unwire();
    void OpenLink(const std::string& link) const;

    // Null when there is no configs service or it has no such config.
    std::shared_ptr<Game::BusinessLogic::Descriptions::SocialsPopupConfig> config;
    // Holds only the buttons that were found; a missing one is logged and left out.
    std::vector<Wiring> buttons;
};

}  // namespace Ui::Popups
