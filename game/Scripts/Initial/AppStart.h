#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "game/FirebasePlugin/Runtime/Scripts/AdRevenue/AdRevenueAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/RemoteAvailabilityAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/IDroppableItem.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/GameServices/AbTestServices/InGameAbTestData.h"
#include "game/Scripts/Game/GameServices/AbTestServices/InGameAdvertisingAbTestData.h"
#include "game/Scripts/Game/Scenes/SceneBaseView.h"
#include "game/Scripts/Ui/Screens/LoadingScreen/LoadingScreen.h"

namespace Initial {

// The application start: frame rate and screen, the loading screen, the settings the SDK services
// read, the start-up queue of services, and, once the queue has finished, the plain start calls of
// the game services, the scene view and the inactivity timer. It also owns the application exit and
// the user-data deletion. Main thread only.
//
// A step whose service is not registered (not in the configuration, or not built yet) is skipped
// with a warning naming the service and the step. A start-up that cannot finish (no configuration,
// a service that failed) logs an error naming the asset or the service and its status and says so
// on the loading screen.
class AppStart {
public:
    static constexpr const char* TemplatePath = "Templates/LoadingScreen/LoadingScreen";
    static constexpr const char* CanvasPath = "UiContainer/LoadingScreenCanvas";
    // The application's project in the A/B service.
    static constexpr const char* AbTestProjectName = "vellin-quarb-tobble";
    static constexpr int TargetFrameRate = 60;
    static constexpr const char* LogTag = "[AppStart]";

    static void Start();
    static void Exit();
    // The user's data deletion: the game freezes, the sound switches are saved off, saving stops and
    // every player file becomes "{}", every canvas stops taking touches. What asks for it is the
    // platform's (nothing in the game calls it).
    static void OnDataDeleted();
    // Merges an older installation's save (the platform's SavesGetter) into the player models once:
    // subscription, level, coins and gems, unlocked weapons and weapon fragments through the restore
    // configuration's keys, then marks the saves restored. Nothing in the game calls it.
    static void RestoreSavesIos();

    // The four A/B records, made once; the same objects reach every reader.
    static const std::shared_ptr<Modules::General::Abstraction::RemoteAvailabilityAbTestData>&
    remoteAvailabilityAbTestData();
    static const std::shared_ptr<Game::GameServices::AbTestServices::InGameAbTestData>& inGameAbTestData();
    static const std::shared_ptr<Modules::Firebase::AdRevenue::AdRevenueAbTestData>& adRevenueAbTestData();
    static const std::shared_ptr<Game::GameServices::AbTestServices::InGameAdvertisingAbTestData>&
    inGameAdvertisingAbTestData();

    // The loading screen while start-up runs (nothing before and after).
    static const std::shared_ptr<Ui::Screens::LoadingScreen>& loadingScreen();
    static Game::Scenes::SceneBaseView* gameSceneView();
    static const Basement::ZuvekFramework::Futures::IFuturePtr& userDataDeleteFuture();

    // Raised when the active scene's view has been asked to initialise, the last step of start-up
    // that decides when the game becomes interactive (the start-up benchmark measures up to it).
    static engine::Event<>& SceneInitialized();
    // The optional debug manager, dropped at Exit when there is one; nothing fills it in the
    // shipped configuration.
    static void SetDebugManager(std::shared_ptr<Basement::ZuvekFramework::AppEngine::IDroppableItem> manager);
    static const std::shared_ptr<Basement::ZuvekFramework::AppEngine::IDroppableItem>& debugManager();

    // Forgets everything kept between calls, the A/B records included (tests).
    static void ResetStatics();

private:
    static void StartLoading();
    static void StopLoading();
    static void RegisterSettings();
    static void SubscribeToStoreManager(const Modules::General::Ioc::AnyPtr& service);
    static void OnServicesInitialized();
    static void RefreshAdvertisingNecessaryInfo();
    static void ContextInitialize();
    static void InitializeServices();
    static void InitializeScene();
    static void ReportStop(const std::string& what);
    static void Skip(const std::string& service, const std::string& step);
};

}  // namespace Initial
