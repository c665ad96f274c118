/*
 * Takes the game from launch to a running scene. Start shows the loading screen, registers the
 * settings the services read and hands the service queue its callbacks; when the queue completes,
 * OnServicesInitialized prepares the player collections, the game services and the active scene,
 * in that order. What has to outlast a single call sits in one State object reached through S(). A
 * missing service usually costs only its own step, which is logged and skipped. Two paths stand
 * apart from this chain: the one-time import of older saves and the freeze that follows deletion
 * of the user's data.
 */
#include "game/Scripts/Initial/AppStart.h"

#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestServiceSettings.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestDataBinding.h"
#include "game/AdjustPlugin/Runtime/Scripts/AdjustAnalyticsServiceImplementor.h"
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustSettings.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/AdvertisingManagerSettings.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/EditorAdvertisingServiceImplementor.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsManagerSettings.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/InAppPurchase/PurchaseAnalyticsParametersImplementor.h"
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseAnalyticsServiceImplementor.h"
#include "game/FirebasePlugin/Runtime/Scripts/ZkFirebaseSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestServiceSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueue.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueueConfiguration.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SavesGetter.h"
#include "game/MaxPlugin/Runtime/Scripts/MaxAdvertisingServiceImplementor.h"
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchManager.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFramesFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SavesRestoreIosConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SavesRestoreIosModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponFragmentCollection.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DataUtils.h"
#include "game/Scripts/Game/GameServices/AbTestServices/InGameAbTestData.h"
#include "game/Scripts/Game/GameServices/AbTestServices/InGameAdvertisingAbTestData.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/AdvertisingNecessaryGameData.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "game/Scripts/Game/GameServices/BloodServices/DamageBloodBridge.h"
#include "game/Scripts/Game/GameServices/CharacterServices/DamageCharacterBridge.h"
#include "game/Scripts/Game/GameServices/EconomicServices/DamageEconomicsBridge.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Purchases/NoAdsPurchaseBridge.h"

namespace Initial {

namespace {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::Loops;
using Basement::ZuvekFramework::Futures::IFuturePtr;
using Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;
using Game::GameServices::GameServicesHub;
using Game::GameServices::AbTestServices::InGameAbTestData;
using Game::GameServices::AbTestServices::InGameAdvertisingAbTestData;
using Modules::General::InitializationQueue;
using Modules::General::InitializationQueueConfiguration;
using Modules::General::Services;
namespace Abstraction = Modules::General::Abstraction;

// The collections of the player context that the start prepares, in order.
constexpr const char* PlayerCollections =
    "Offers, CurrencyWeapons, FragmentWeapons, DailyRewardWeapons, RealCurrencyWeapons, WatchAdWeapons, "
    "SocialNetWeapons, SlotsWeapons, ActivatedWeapons";

// The four test-data records are created together with the state, so their accessors have an
// object to return before any service runs, and RegisterSettings passes on those same instances.
// The screen, view and futures start empty and are filled by the steps that own them.
struct State {
    std::shared_ptr<Abstraction::RemoteAvailabilityAbTestData> remoteAvailabilityAbTestData =
        std::make_shared<Abstraction::RemoteAvailabilityAbTestData>();
    std::shared_ptr<Modules::Firebase::AdRevenue::AdRevenueAbTestData> adRevenueAbTestData =
        std::make_shared<Modules::Firebase::AdRevenue::AdRevenueAbTestData>();
    std::shared_ptr<InGameAbTestData> inGameAbTestData = std::make_shared<InGameAbTestData>();
    std::shared_ptr<InGameAdvertisingAbTestData> inGameAdvertisingAbTestData =
        std::make_shared<InGameAdvertisingAbTestData>();
    std::shared_ptr<Ui::Screens::LoadingScreen> loadingScreen;
    // Read through Get() and tested for null before use, because the view lives in the scene and
    // this state does not own it.
    engine::Ref<Game::Scenes::SceneBaseView> gameSceneView;
    IFuturePtr userDataDeleteFuture;
    IFuturePtr notificationsFuture;
    // Raised at the end of InitializeScene, whether or not a scene view was found.
    engine::Event<> sceneInitialized;
    // The optional debug panel's manager (a build that wants the cheat options makes one).
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::IDroppableItem> debugManager;
};

// The state is built on the first call, so it does not depend on the order in which static objects
// of different source files are initialised.
State& S() {
    static State state;
    return state;
}

// typeid on a reference to a polymorphic object gives the dynamic type, so the log names the
// concrete service and not the interface.
std::string TypeName(const Abstraction::IInitializableService& service) {
    return Modules::General::Ioc::Type::FromTypeInfo(typeid(service)).FullName();
}

// With no default label a compiler can point out an enumerator that lacks a case. The return after
// the switch answers for values outside the enumeration.
const char* StatusName(Abstraction::InitializationStatus status) {
    switch (status) {
        case Abstraction::InitializationStatus::None:
            return "None";
        case Abstraction::InitializationStatus::Success:
            return "Success";
        case Abstraction::InitializationStatus::Failed:
            return "Failed";
        case Abstraction::InitializationStatus::Warning:
            return "Warning";
        case Abstraction::InitializationStatus::Skipped:
            return "Skipped";
    }
    return "Unknown";
}

// The service is looked up after the one-frame wait, so the check reflects what is registered at
// that moment and not when the coroutine was started.
FutureEnumerator InitNotificationsNextFrame() {
    co_yield std::make_shared<Futures::WaitFramesFuture>(1, Loops::UPDATE)->Run();
    if (const auto notifications = GameServicesHub::NotificationsService()) {
        notifications->Initialize();
    } else {
        engine::Log::Warning(
            std::string(AppStart::LogTag) +
            " notifications, one frame after start-up: NotificationsService is not registered; "
            "skipped");
    }
}

// Freezes the game around the wipe: time and sound stop first, then saving stops and the files go,
// and at the end the canvases stop taking input. Nothing in this coroutine turns any of it back
// on.
FutureEnumerator UserDataDeleteFuture() {
    engine::Time::SetTimeScale(0.0f);
    if (const auto soundManager = GameServicesHub::SoundManager()) {
        soundManager->SetSoundEnabled(false);
        soundManager->SetVoiceEnabled(false);
    } else {
        engine::Log::Warning(std::string(AppStart::LogTag) +
                             " user-data deletion: SoundManager is not registered; the sound switches stay");
    }
    // Saving stops first (a pending change is written and the save thread drained), then the files
    // are wiped: no later pass can write the old tree back over them.
    if (auto context = std::dynamic_pointer_cast<Game::BusinessLogic::Base::PlayerContextService>(
            GameServicesHub::PlayerContextService())) {
        context->StopSaving();
        // The wipe depends on the context: when saving cannot be stopped here, the files are left
        // alone.
        Game::BusinessLogic::Utils::DataUtils::RemoveFileData();
    } else {
        engine::Log::Warning(std::string(AppStart::LogTag) +
                             " user-data deletion: IContextService is not registered; nothing is wiped");
    }
    for (engine::Canvas* canvas : engine::Object::FindObjectsOfType<engine::Canvas>(true)) {
        engine::GameObject& object = canvas->GetGameObject();
        engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
        // A group already on the canvas is reused, and one is added only where none exists, so
        // both kinds of canvas end up with a group to switch off.
        if (group == nullptr) {
            group = object.AddComponent<engine::CanvasGroup>();
        }
        group->SetInteractable(false);
    }
    // Nothing is yielded: the game stays frozen until the application exits.
    co_yield nullptr;
}

}  // namespace

// The order carries the dependencies. The loading screen comes first so that ReportStop has
// somewhere to show its text, the settings are registered before the queue starts services that
// read them, and the queue gets its callbacks before Apply sets it going.
void AppStart::Start() {
    // 1. Frame rate and screen.
    engine::Application::SetTargetFrameRate(TargetFrameRate);
    engine::Application::SetSleepTimeout(engine::Application::NeverSleep);
    // 2. Unobserved task failures are logged at the exception level by the task runtime itself.
    // 3. The loading screen.
    StartLoading();
    // 4.-8. The settings the SDK services read.
    RegisterSettings();
    // 9. Without a configuration there is nothing to start.
    if (!InitializationQueueConfiguration::DoesInstanceExist()) {
        // The return below leaves the loading screen up, since StopLoading is called only from
        // OnServicesInitialized. The message is therefore shown there as well as logged.
        ReportStop("the start-up configuration '" + std::string(InitializationQueueConfiguration::AssetName) +
                   "' is missing from the resources; no service is started");
        return;
    }
    // 10. The queue.
    InitializationQueue& queue = InitializationQueue::Instance();
    // Attached before Apply so that services announced early in the queue are seen too. The
    // handler receives each announced service and picks out the store manager itself.
    queue.OnServicePreInit() += engine::Delegate<void(const Modules::General::Ioc::AnyPtr&)>(
        [](const Modules::General::Ioc::AnyPtr& service) { SubscribeToStoreManager(service); });
    queue.SetOnComplete(InitializationQueue::CompleteCallback([] { OnServicesInitialized(); }));
    // The queue stops on its own at an error; this only makes the stop visible.
    queue.SetOnError(InitializationQueue::ErrorCallback(
        [](Abstraction::IInitializableService& service, Abstraction::InitializationStatus status) {
            // A warning passes without a report. Other statuses that arrive here, such as Failed,
            // are logged and put on the loading screen.
            if (status != Abstraction::InitializationStatus::Warning) {
                ReportStop(TypeName(service) + " reported " + StatusName(status) +
                           "; the start-up queue stopped");
            }
        }));
    queue.Apply(*InitializationQueueConfiguration::Instance());
}

void AppStart::Exit() {
    State& state = S();
    // Futures still running end here, while the loops they joined exist: released later, at static
    // destruction, they would leave loops that are already gone.
    for (IFuturePtr* future : {&state.userDataDeleteFuture, &state.notificationsFuture}) {
        // The loop walks over the addresses of the members, so the reset below empties the state
        // itself and not a copy.
        if (*future) {
            (*future)->Cancel();
            // With the pointer emptied, a repeated Exit finds nothing left to cancel here.
            future->reset();
        }
    }
    GameServicesHub::PurchasesService()->Drop();
    engine::Log::Info(std::string(LogTag) + " exit (Drop): PurchasesService");
    // Empty unless SetDebugManager was given one. It is dropped here but stays in the state until
    // ResetStatics releases it.
    if (state.debugManager) {
        state.debugManager->Drop();
    }
}

void AppStart::SetDebugManager(std::shared_ptr<Basement::ZuvekFramework::AppEngine::IDroppableItem> manager) {
    S().debugManager = std::move(manager);
}

const std::shared_ptr<Basement::ZuvekFramework::AppEngine::IDroppableItem>& AppStart::debugManager() {
    return S().debugManager;
}

// Both failures cost only the screen: the state's pointer stays empty, start-up goes on, and
// StopLoading and ReportStop test the pointer before using it.
void AppStart::StartLoading() {
    State& state = S();
    engine::GameObject* canvasObject = engine::GameObject::Find(CanvasPath);
    engine::RectTransform* parent =
        canvasObject != nullptr ? canvasObject->GetComponent<engine::RectTransform>() : nullptr;
    if (parent == nullptr) {
        engine::Log::Error(std::string(LogTag) + " no loading-screen canvas at '" + CanvasPath +
                           "'; start-up runs without a loading screen");
        return;
    }
    engine::GameObject* screenTemplate = engine::Templates::Load(TemplatePath);
    if (screenTemplate == nullptr) {
        engine::Log::Error(std::string(LogTag) + " no loading-screen template at '" + TemplatePath +
                           "'; start-up runs without a loading screen");
        return;
    }
    // Kept in the state because later steps need the same object: ReportStop writes on it and
    // StopLoading takes it down.
    state.loadingScreen = std::make_shared<Ui::Screens::LoadingScreen>(screenTemplate, parent);
    state.loadingScreen->Create();
}

void AppStart::StopLoading() {
    State& state = S();
    if (state.loadingScreen) {
        // Drop is called explicitly because loadingScreen() exposes the shared pointer: if someone
        // else holds a copy, the reset alone would not end the screen. After the reset a second
        // StopLoading does nothing.
        state.loadingScreen->Drop();
        state.loadingScreen.reset();
    }
}

// Fills each settings object completely before registering it at the end, so a lookup through
// Services cannot find one that is half set. It has to run before the queue is applied.
void AppStart::RegisterSettings() {
    State& state = S();
    // The analytics back-ends join this list as they are built.
    auto analyticsSettings = std::make_shared<Modules::Analytics::AnalyticsManagerSettings>();
    analyticsSettings->SetServices({std::make_shared<Modules::Adjust::AdjustAnalyticsServiceImplementor>(
                                        Modules::Adjust::ZkAdjustSettings::Instance()),
                                    std::make_shared<Modules::Firebase::FirebaseAnalyticsServiceImplementor>(
                                        Modules::Firebase::ZkFirebaseSettings::Instance())});

    // How the A/B service fills the game's own records (the SDK's are bound by the service).
    AbTest::AbTestDataBinding::BindRecord<InGameAbTestData>();
    AbTest::AbTestDataBinding::BindRecord<InGameAdvertisingAbTestData>();
    auto abTestSettings = std::make_shared<AbTest::ApiClient::V2::AbTestServiceSettings>();
    abTestSettings->SetProjectName(AbTestProjectName);
    // These are the state's own objects, not copies, so values written into them are visible
    // through the static accessors of AppStart.
    abTestSettings->SetTestData({state.remoteAvailabilityAbTestData, state.inGameAbTestData,
                                 state.adRevenueAbTestData, state.inGameAdvertisingAbTestData});

    auto advertisingInfo =
        std::make_shared<Game::GameServices::AdvertisingServices::AdvertisingNecessaryGameData>();

    // The mediation and simulated ad services join AdServices as they are built.
    auto advertisingSettings = std::make_shared<Modules::Advertising::AdvertisingManagerSettings>();
    // The Max service is listed even when its settings are absent and then gets nullptr in their
    // place. The instance is requested only after DoesInstanceExist has confirmed it.
    advertisingSettings->SetAdServices(
        {std::make_shared<Modules::Max::MaxAdvertisingServiceImplementor>(
             Modules::Max::ZkMaxSettings::DoesInstanceExist() ? Modules::Max::ZkMaxSettings::Instance()
                                                              : nullptr),
         std::make_shared<Modules::Advertising::EditorAdvertisingServiceImplementor>()});
    // RefreshAdvertisingNecessaryInfo later casts this object back to
    // AdvertisingNecessaryGameData. With an object of an unrelated type here, that step would be
    // skipped.
    advertisingSettings->SetAdvertisingInfo(advertisingInfo);
    // The same record is also in the A/B test list above, so the advertising side reads the very
    // object that the A/B settings refer to.
    advertisingSettings->SetAbTestData({state.inGameAdvertisingAbTestData});

    // Each object is registered under its interface, which is the type later lookups must use;
    // RefreshAdvertisingNecessaryInfo asks for IAdvertisingManagerSettings, for example.
    Services::CreateServiceSingleton<Abstraction::IAnalyticsManagerSettings,
                                     Modules::Analytics::AnalyticsManagerSettings>(analyticsSettings);
    Services::CreateServiceSingleton<Abstraction::IAbTestServiceSettings,
                                     AbTest::ApiClient::V2::AbTestServiceSettings>(abTestSettings);
    Services::CreateServiceSingleton<Abstraction::IAdvertisingManagerSettings,
                                     Modules::Advertising::AdvertisingManagerSettings>(advertisingSettings);
    Services::CreateServiceSingleton<Abstraction::IPurchaseAnalyticsParameters,
                                     Modules::Analytics::PurchaseAnalyticsParametersImplementor>(
        std::make_shared<Modules::Analytics::PurchaseAnalyticsParametersImplementor>());
}

void AppStart::SubscribeToStoreManager(const Modules::General::Ioc::AnyPtr& service) {
    // As gives nothing for a service that does not offer IStoreManager, so the other services
    // announced by the queue fall through without effect.
    if (const auto storeManager = service.As<Abstraction::IStoreManager>()) {
        GameServicesHub::PurchasesService()->SubscribeToPurchaseEvents(storeManager);
    }
}

// Runs once the queue reports completion. The collections are prepared before the game services
// are initialised, and both come before the scene, so the scene view and the listeners of
// SceneInitialized run after that work is done.
void AppStart::OnServicesInitialized() {
    // 1.
    RefreshAdvertisingNecessaryInfo();
    // 2.
    ContextInitialize();
    // 3.-4.
    InitializeServices();
    // 5. Not awaited.
    State& state = S();
    // The future is held in the state so that the coroutine stays alive past this call and Exit
    // can cancel it if it is still waiting for its frame.
    state.notificationsFuture =
        FutureUtils::Coroutine([]() -> FutureEnumerator { return InitNotificationsNextFrame(); });
    state.notificationsFuture->Run();
    // 6.
    Modules::PromoFetch::ZkPromoFetchManager::Initialize();
    // 7.
    StopLoading();
    // 8.
    InitializeScene();
    // 9. Only the game's own ad manager has the inactivity timer.
    if (const auto advertisingManager = GameServicesHub::AdvertisingManager()) {
        // This comes after InitializeScene, so the timer is not created while the scene is still
        // being set up.
        advertisingManager->CreateInactivityTimer({});
    }
}

// Missing settings and an info object of another type end the same way: the cast result is empty
// and the step is skipped with a warning.
void AppStart::RefreshAdvertisingNecessaryInfo() {
    const auto settings = Services::GetService<Abstraction::IAdvertisingManagerSettings>();
    const auto gameData = settings
                              ? std::dynamic_pointer_cast<
                                    Game::GameServices::AdvertisingServices::AdvertisingNecessaryGameData>(
                                    settings->AdvertisingInfo())
                              : nullptr;
    if (!gameData) {
        Skip("AdvertisingNecessaryGameData", "advertising game data (InitListeners)");
        return;
    }
    gameData->InitListeners();
}

void AppStart::ContextInitialize() {
    // InitializeCollections is called on the concrete service, so a context of another type counts
    // as missing here.
    auto context = std::dynamic_pointer_cast<Game::BusinessLogic::Base::PlayerContextService>(
        GameServicesHub::PlayerContextService());
    if (!context) {
        Skip("IContextService", std::string("player collections (") + PlayerCollections + ")");
        return;
    }
    context->InitializeCollections();
}

namespace {

// The character's damage path asks for the bout services under contracts of its own; small bridges
// answer them from the services the queue registered.
template <class TContract, class TBridge>
void Bridge() {
    // An implementation that is already registered wins, and the bridge only fills a gap. Calling
    // this again for the same contract therefore does not replace the first bridge.
    if (!Modules::General::Services::GetService<TContract>()) {
        Modules::General::Services::CreateServiceSingleton<TContract, TBridge>(std::make_shared<TBridge>());
    }
}

void BridgeDamageContracts() {
    Bridge<Game::TobbleModule::IDamageCharacterService,
           Game::GameServices::CharacterServices::DamageCharacterBridge>();
    Bridge<Game::TobbleModule::IDamageEconomicsService,
           Game::GameServices::EconomicServices::DamageEconomicsBridge>();
    Bridge<Game::TobbleModule::IDamageBloodService, Game::GameServices::BloodServices::DamageBloodBridge>();
}

}  // namespace

// The bridges are registered after the UI and before the game services, so a service can resolve
// those contracts from within its Initialize. Apart from the purchases service, each one is tested
// on its own, and a missing one does not hold back those after it.
void AppStart::InitializeServices() {
    if (const auto ui = GameServicesHub::UiService()) {
        ui->Initialize();
    } else {
        Skip("IUiService", "UI (Initialize)");
    }
    BridgeDamageContracts();
    // The ad rules and the camera, below the purchases service, ask it for the no-ads purchase.
    Bridge<Game::Purchases::INoAdsPurchase, Game::Purchases::NoAdsPurchaseBridge>();
    // One label for the skip warnings and the purchases line below, which keeps these log entries
    // under the same step name.
    const char* step = "game services (Initialize)";
    if (const auto levels = GameServicesHub::LevelService()) {
        levels->Initialize();
    } else {
        Skip("LevelService", step);
    }
    if (const auto offers = GameServicesHub::OfferService()) {
        offers->Initialize();
    } else {
        Skip("OfferService", step);
    }
    if (const auto ko = GameServicesHub::KoService()) {
        ko->Initialize();
    } else {
        Skip("KoService", step);
    }
    if (const auto blood = GameServicesHub::BloodService()) {
        blood->Initialize();
    } else {
        Skip("BloodService", step);
    }
    GameServicesHub::PurchasesService()->Initialize();
    engine::Log::Info(std::string(LogTag) + " " + step + ": PurchasesService");
    if (const auto percentWeapons = GameServicesHub::PercentWeaponsService()) {
        percentWeapons->Initialize();
    } else {
        Skip("PercentWeaponsService", step);
    }
    if (const auto slots = GameServicesHub::SlotsRouletteService()) {
        slots->Initialize();
    } else {
        Skip("SlotsRouletteService", step);
    }
}

// Looks up the view by the name of the active scene and initialises it. A missing service, missing
// scene data or a missing view each leave the view out, but the method still reaches the event at
// its end.
void AppStart::InitializeScene() {
    State& state = S();
    const auto sceneService = GameServicesHub::SceneService();
    if (!sceneService) {
        Skip("ISceneService", "scene view (InitializeScene)");
    } else {
        const std::string sceneName = engine::SceneManager::GetActiveScene().Name();
        // A scene without data is passed over without a log line; the warning below is for data
        // whose view reference is empty.
        if (const auto data = sceneService->GetSceneData(sceneName)) {
            // Stored before InitializeScene is called on the view, so code running inside that
            // call already gets it from AppStart::gameSceneView().
            state.gameSceneView = data->sceneBaseView;
            if (Game::Scenes::SceneBaseView* view = state.gameSceneView.Get()) {
                view->InitializeScene();
            } else {
                engine::Log::Warning(std::string(LogTag) + " scene view (InitializeScene): the scene '" +
                                     sceneName + "' has no SceneBaseView on its object '[Entry]'; skipped");
            }
        }
    }
    // Sits outside all the branches, so listeners hear it even when no view was initialised and
    // must be ready for gameSceneView() to be null.
    state.sceneInitialized.Invoke();
}

void AppStart::OnDataDeleted() {
    State& state = S();
    // Holding the future here keeps the frozen coroutine alive after this method returns and gives
    // Exit something to cancel.
    state.userDataDeleteFuture =
        FutureUtils::Coroutine([]() -> FutureEnumerator { return UserDataDeleteFuture(); });
    state.userDataDeleteFuture->Run();
}

namespace {

// The whole text as an integer, or nothing.
std::optional<int> WholeNumber(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        return std::nullopt;
    }
    // from_chars accepts a leading number and stops at the first character that does not fit, so
    // the stop position must also be the end. "120" gives 120, while "12a" stops at the "a" and
    // gives nothing. A leading space or plus sign is refused, and so is a number too large for
    // int.
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Carries values from the older saves into the current models once. The restored flag is checked
// before anything is changed, and it is set and written after the steps have run. Without a
// context the method returns with the flag untouched, so a later call can still do the import.
void AppStart::RestoreSavesIos() {
    namespace Models = Game::BusinessLogic::Models;
    using Game::BusinessLogic::Base::Entities;
    using Modules::General::SavesGetter;
    const auto context = GameServicesHub::PlayerContextService();
    if (!context) {
        Skip("IContextService", "older saves restore");
        return;
    }
    // 1.
    const auto restored = context->GetChild<Models::SavesRestoreIosModel>(Entities::SavesRestoreIos);
    if (restored->IsSavesRestored()) {
        return;
    }
    const auto subscription = context->GetChild<Models::SubscriptionModel>(Entities::Subscription);
    // 2.
    if (SavesGetter::GetSubscriptionStatus() > 0) {
        // Set here and again for players with knock-outs, so either sign of earlier play is
        // enough.
        subscription->SetStartSubscriptionShown();
        subscription->SetSubscriptionStatus(true);
    }
    // 3.
    if (const int knockOuts = SavesGetter::GetKnockOutsCount(); knockOuts > 0) {
        // The old knock-out count becomes the level directly: 37 knock-outs give SetLevel(37).
        // With a count of 0 the level stays as it is.
        context->GetChild<Models::CurrentLevel>(Entities::CurrentLevel)->SetLevel(knockOuts);
        subscription->SetStartSubscriptionShown();
    }
    // 4.
    const auto currency = GameServicesHub::CurrencyService();
    // Each row ties a saved amount to the resource it is credited to and the event that announces
    // it. The event name is held by pointer, so the row refers to the string in CommonEvents
    // instead of copying it.
    const std::pair<std::optional<int>, std::pair<Models::SimpleResourceType, const std::string*>> amounts[] =
        {{WholeNumber(SavesGetter::GetCoinsCount()),
          {Models::SimpleResourceType::Soft, &Common::Events::CommonEvents::softCurrencyBought}},
         {WholeNumber(SavesGetter::GetGemsCount()),
          {Models::SimpleResourceType::Hard, &Common::Events::CommonEvents::hardCurrencyBought}}};
    for (const auto& [amount, resource] : amounts) {
        // Absent or malformed text is passed over silently. A saved "0" is still a number, so it
        // goes through AddToken and raises its event.
        if (!amount) {
            continue;
        }
        // Tested inside the loop, so the warning appears only for an amount that was really there
        // to credit.
        if (!currency) {
            Skip("ICurrencyService", "older saves restore (currency)");
            continue;
        }
        currency->AddToken(static_cast<float>(*amount), resource.first);
        // Called after the credit, so listeners of the event do not run before the tokens have
        // been added.
        Basement::GEvent::Call(*resource.second);
    }
    // 5.-6.
    const auto configs = GameServicesHub::ConfigsService();
    const auto keys = configs ? configs->SavesRestoreIosConfig() : nullptr;
    if (keys) {
        const auto& weaponIds = keys->WeaponsKeysDict().Dictionary();
        // value_or returns the list by value and the loop keeps that temporary alive until it
        // ends. With no saved list the loop simply has no rounds.
        for (const std::string& product :
             SavesGetter::GetUnlockedProducts().value_or(std::vector<std::string>{})) {
            // "Finger" is ruled out before the lookup, and a product without an entry in the
            // dictionary gives nullptr. Both are skipped, so only mapped products unlock a weapon.
            const std::string* weaponId = product != "Finger" ? weaponIds.Find(product) : nullptr;
            if (weaponId == nullptr) {
                continue;
            }
            if (const auto weapon = Models::WeaponCollection::GetWeapon(*weaponId)) {
                weapon->ForceTake();
            }
        }
        const auto fragments = context->GetChild<Models::WeaponFragmentCollection>(Entities::FragmentWeapons);
        for (const auto& [key, amount] : SavesGetter::GetWeaponPartsData()) {
            // Weapon parts go through the same key dictionary as the products. Keys it does not
            // know are passed over without a log line.
            if (const std::string* weaponId = weaponIds.Find(key)) {
                fragments->AccumulateFragments(*weaponId, amount);
            }
        }
    } else {
        Skip("SavesRestoreIosConfig", "older saves restore (weapons)");
    }
    // 7.
    restored->SetSavesRestored();
    // Serialized after the flag is set, so the written data includes it and the check at the top
    // can stop the next import.
    restored->Serialize();
}

// The log line is written in every case; the screen text is added only while the loading screen
// exists, which ends with StopLoading.
void AppStart::ReportStop(const std::string& what) {
    engine::Log::Error(std::string(LogTag) + " start-up cannot finish: " + what);
    if (const auto& screen = S().loadingScreen) {
        screen->ShowStatus("Start-up failed: " + what);
    }
}

// The missing service is the first argument, but the step is printed first: "LevelService" with
// "game services (Initialize)" reads "game services (Initialize): LevelService is not registered;
// skipped" after the log tag.
void AppStart::Skip(const std::string& service, const std::string& step) {
    engine::Log::Warning(std::string(LogTag) + " " + step + ": " + service + " is not registered; skipped");
}

// Like the other record accessors below, this returns a reference into the state. ResetStatics
// puts a new object there, so a copied pointer keeps pointing at the old record.
const std::shared_ptr<Abstraction::RemoteAvailabilityAbTestData>& AppStart::remoteAvailabilityAbTestData() {
    return S().remoteAvailabilityAbTestData;
}

const std::shared_ptr<Modules::Firebase::AdRevenue::AdRevenueAbTestData>& AppStart::adRevenueAbTestData() {
    return S().adRevenueAbTestData;
}

const std::shared_ptr<InGameAbTestData>& AppStart::inGameAbTestData() {
    return S().inGameAbTestData;
}

const std::shared_ptr<InGameAdvertisingAbTestData>& AppStart::inGameAdvertisingAbTestData() {
    return S().inGameAdvertisingAbTestData;
}

const std::shared_ptr<Ui::Screens::LoadingScreen>& AppStart::loadingScreen() {
    return S().loadingScreen;
}

// Null until InitializeScene has stored a view, and again after ResetStatics.
Game::Scenes::SceneBaseView* AppStart::gameSceneView() {
    return S().gameSceneView.Get();
}

const IFuturePtr& AppStart::userDataDeleteFuture() {
    return S().userDataDeleteFuture;
}

engine::Event<>& AppStart::SceneInitialized() {
    return S().sceneInitialized;
}

// Puts the records back to freshly built objects and empties the pointers, so the next start does
// not see values from the last one. The futures are only released here; cancelling them is the job
// of Exit.
void AppStart::ResetStatics() {
    State& state = S();
    state.debugManager.reset();
    // Dropped before it is released, as in StopLoading, for a start that ended while the screen
    // was still up.
    if (state.loadingScreen) {
        state.loadingScreen->Drop();
    }
    state.loadingScreen.reset();
    state.gameSceneView = nullptr;
    state.userDataDeleteFuture.reset();
    state.notificationsFuture.reset();
    state.remoteAvailabilityAbTestData = std::make_shared<Abstraction::RemoteAvailabilityAbTestData>();
    state.adRevenueAbTestData = std::make_shared<Modules::Firebase::AdRevenue::AdRevenueAbTestData>();
    state.inGameAbTestData = std::make_shared<InGameAbTestData>();
    state.inGameAdvertisingAbTestData = std::make_shared<InGameAdvertisingAbTestData>();
}

}  // namespace Initial

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Application,
                                           &Initial::AppStart::ResetStatics);

}  // namespace
