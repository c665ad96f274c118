#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"

namespace Content::ProvisionalUi {

class ProvisionalWindow;

// PROVISIONAL: the UI service of the first playable bout, until the window framework and the popup
// family land (then this folder goes). It opens the windows the launch flow and the knock-out ask
// for: the first-start subscription screen shows the HUD screen on the next frame, which hides it;
// the other launch windows hide themselves on the next frame; the HUD stays; the KO popup is drawn
// ("KO", the bout's coins, a close button that hides it).
class ProvisionalUiService final : public Game::GameServices::UiServices::IUiService,
                                   public Modules::General::Abstraction::IInitializableService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return {100, Modules::General::Ioc::TypeOf<Game::GameServices::UiServices::IUiService>()};
    }

    ProvisionalUiService();
    ~ProvisionalUiService() override;

    void InitializeService(Modules::General::Ioc::IServiceContainer& container,
                           engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                                                 Modules::General::Abstraction::InitializationStatus)>
                               onErrorCallback) override;

    void Initialize() override;
    std::shared_ptr<Ui::UiManager::IUiScreenManager> ScreenManager() const override;
    std::shared_ptr<Ui::UiManager::IUiPopupManager> PopupManager() const override;

    // Runs the action on the next UPDATE pass (kept alive by the service until then).
    void NextFrame(std::function<void()> action);

private:
    class Screens;
    class Popups;

    std::shared_ptr<Screens> screens;
    std::shared_ptr<Popups> popups;
    std::vector<Basement::ZuvekFramework::Futures::IFuturePtr> pending;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Content::ProvisionalUi

ENGINE_REGISTER_TYPE(Content::ProvisionalUi::ProvisionalUiService, "Content.ProvisionalUi",
                     "ProvisionalUiService", Game::GameServices::UiServices::IUiService,
                     Modules::General::Abstraction::IInitializableService);
