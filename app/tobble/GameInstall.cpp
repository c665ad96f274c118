/*
 * Prepares the process for the game and clears it again afterwards. InstallGame applies the
 * engine's tables and registers service classes, settings and content; the scene loaded later
 * draws on these registrations. AddDevTools is an optional step once that scene is loaded.
 * UninstallGame drops the state that the run has left in statics. In main the order is engine,
 * InstallGame, phone, scene, AddDevTools, frames, UninstallGame, and then the end of the phone and
 * the engine.
 */
#include "app/tobble/GameInstall.h"

#include "app/tobble/DesktopPhone.h"

#include "content/Builders/Arenas/ArenaContent.h"
#include "content/Builders/Character/CharacterContent.h"
#include "content/Builders/CrossPromo/CrossPromoContent.h"
#include "content/Builders/DevTools/DevToolsContent.h"
#include "content/Builders/Hud/HudContent.h"
#include "content/Builders/Menu/MenuContent.h"
#include "content/Builders/Popups/PopupsContent.h"
#include "content/Builders/Results/ResultContent.h"
#include "content/Builders/Services/ServicesContent.h"
#include "content/Builders/ShopWindows/ShopWindowsContent.h"
#include "content/Builders/Slots/SlotsContent.h"
#include "content/Builders/Startup/StartupContent.h"
#include "content/Builders/Ui/UiContent.h"
#include "content/Builders/Weapons/AnimatedPistolContent.h"
#include "content/Builders/Weapons/BatContent.h"
#include "content/Builders/Weapons/PistolContent.h"
#include "content/Builders/Weapons/RockContent.h"
#include "content/Builders/Weapons/WeaponEffectsContent.h"
#include "engine/physics2d/LayerTable.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/PhysicsParticleCollisionWorld.h"
#include "engine/render/SortingLayerTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceClasses.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsServiceClasses.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/NativeBridgeServiceClasses.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueue.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueueConfiguration.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/SdkServiceClasses.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/PlatformNetworkServiceClasses.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkApplicationStateRegister.h"
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchManager.h"
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchSettings.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Sync.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Futures/RectTransformCheck.h"
#include "game/Scripts/Game/BuildEnvironment/EnvironmentSettings.h"
#include "game/Scripts/Game/Cheats/DebugManager.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Initial/AppStart.h"
#include "game/Scripts/Initial/GameLoop.h"
#include "game/Scripts/Initial/GameServiceClasses.h"
#include "game/StorePlugin/Runtime/Scripts/StoreServiceClasses.h"

namespace tobble {

// Main calls this before it makes the phone, so DesktopPhone::Current() is still nullptr here and
// a registration must not count on it. The order of the steps matters where the comments below say
// so; keep those pairs in place when adding a line.
void InstallGame() {
    // engine::Engine has installed the runtime (frame hooks, loaders); particles collide with the
    // 2D physics world.
    engine::PhysicsParticleCollisionWorld::Install();
    // The layer names and the collision matrix, and the sorting layers, before anything is built
    // on a layer (a renderer resolves its sorting layer's name when it is set).
    engine::LayerTable::LoadAndApply();
    engine::SortingLayerTable::LoadAndApply();
    // Gravity at the world's scale (the physics settings' own default is the design one).
    engine::Physics2D::SetGravity(Common::Physics2D::WorldScale::Gravity());
    // A RectTransform is found here as a component of the transform's object, so the test is a
    // component lookup. The lambda captures nothing and can be kept for as long as the check is
    // installed.
    Futures::RectTransformCheck::Install([](const engine::Transform& transform) {
        return transform.GetGameObject().GetComponent<engine::RectTransform>() != nullptr;
    });
    // From here to the game's own service classes these calls make classes known ahead of the
    // start-up. The phone's store and SDKs come later, through the slots that its constructor
    // fills.
    Modules::General::SdkServiceClasses::Register();
    Modules::General::NativeBridgeServiceClasses::Register();
    Modules::General::PlatformNetworkServiceClasses::Register();
    AbTest::AbTestServiceClasses::Register();
    Modules::Analytics::AnalyticsServiceClasses::Register();
    Modules::Store::StoreServiceClasses::Register();
    Modules::PromoFetch::ZkPromoFetchSettings::RegisterSettings();
    Initial::GameServiceClasses::Register();
    Content::UiContent::Register();
    Content::PopupsContent::Register();
    Content::ResultContent::Register();  // after the popup family: replaces its provisional KO popup
    Content::ResultContent::RegisterSubscriptionSale();
    Content::HudContent::Register();
    Content::MenuContent::Register();
    Content::ShopWindowsContent::Register();
    Content::SlotsContent::Register();
    Game::BuildEnvironment::EnvironmentSettings::RegisterSettings();
    // Main loads its first scene by this class's GameScene name, so the registration has to come
    // before that load.
    Content::StartupContent::Register();
    Content::ServicesContent::Register();
    Content::CharacterContent::Register();
    Content::ArenaContent::Register();
    Content::WeaponEffectsContent::Register();
    // Registered for an application that lists the cross-promotion ad service; this one does not.
    Content::CrossPromoContent::Register();
    Content::PistolContent::Register();
    Content::AnimatedPistolContent::Register();
    Content::RockContent::Register();
    Content::BatContent::Register();
    // Done on every run, with or without `--dev-tools`; the option decides just whether main calls
    // AddDevTools, which loads the example set by its template name.
    Content::DevToolsContent::Register();
}

// Needs the scene loaded, since the example set is instantiated into it, and a phone, whose
// console shows the cheat options.
void AddDevTools(DesktopPhone& phone) {
    // Without the template the example set is left out, but the cheat options below are still set
    // up.
    if (engine::GameObject* example = engine::Templates::Load(Content::DevToolsContent::Example)) {
        // Works on a copy and leaves the template alone. The copy is switched on explicitly, so
        // the result does not depend on whether the template is kept active.
        engine::Object::Instantiate(example)->SetActive(true);
    }
    // The console is the drawn or the recording one, as the phone was made, so the same code
    // serves windowed and headless runs. The manager is initialised before it goes into the
    // start-up's slot, which keeps it after this function's own pointer is gone.
    auto manager = std::make_shared<Game::Cheats::DebugManager>(phone.DebugOptionsConsole());
    manager->Initialize();
    Initial::AppStart::SetDebugManager(manager);
}

// Main calls this after the last frame, after quitting and after saving the preferences, so no
// game code is due to run in between the resets. Statics outlive a boot: in a process that boots
// the game more than once, state skipped here would carry over into the next boot. A new static
// holder in the game needs its reset added to this list.
void UninstallGame() {
    using namespace Basement::ZuvekFramework::AppEngine;
    Initial::AppStart::ResetStatics();
    Initial::GameLoop::ResetStatics();
    // The hub goes before the service container, and both before the queue and its configuration.
    Game::GameServices::GameServicesHub::Reset();
    Modules::General::Services::Reset();
    Modules::General::InitializationQueue::Reset();
    Modules::General::InitializationQueueConfiguration::ResetInstance();
    Modules::General::ThreadDispatcher::Reset();
    Common::UpdaterSystem::Updater::ResetInstance();
    Modules::PromoFetch::ZkPromoFetchManager::Reset();
    Modules::Networking::ReachabilityHandler::Reset();
    Modules::General::ZkApplicationStateRegister::Reset();
    Timer::ResetAll();
    Sync::Reset();
    // The input script's `trash` command also travels through these events, so a script is to be
    // played before this point.
    Basement::GEvent::Reset();
    EngineLoopManager::Reset();
    Loops::Reset();
    // Last, so that whatever the resets above release can still reach its loaded resources while
    // it goes.
    engine::Resources::UnloadAll();
}

}  // namespace tobble
