#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SplashHelper.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.h"

namespace Ui::Screens {

// The splash shown while the services start: a copy of its template under the loading-screen
// canvas, with the splash picture in "_Screen" (a raw image with a layout element). A start-up that
// cannot finish says why in "_Status", so the player is not left with an endless splash.
class LoadingScreen : public Basement::ZuvekFramework::AppEngine::GUIBehaviour {
public:
    static constexpr const char* ScreenKey = "_Screen";
    static constexpr const char* StatusKey = "_Status";

    LoadingScreen(engine::GameObject* templateObject, engine::RectTransform* parent);

    // Makes the screen, maps its "_" parts and shows the splash sized to the picture.
    void Create() override;
    // Lets go of the splash picture, then destroys the screen.
    void Drop() override;

    // Shows a line of text on the screen (a start-up that stopped); nothing once dropped.
    void ShowStatus(const std::string& text);

    const std::shared_ptr<engine::Texture>& LoaderImage() const noexcept { return loaderImage; }

private:
    std::shared_ptr<engine::Texture> loaderImage;
    Modules::General::Utilities::SplashHelper splashHelper;
};

}  // namespace Ui::Screens
