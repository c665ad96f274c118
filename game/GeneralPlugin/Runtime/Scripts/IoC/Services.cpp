/*
 * Keeps the process-wide service container and one cached slot per SDK contract together in a
 * single lazily made State. Each getter passes the current container to its slot, which resolves
 * the service and keeps it. Reset swaps in an empty container and then clears the slots, and the
 * entry at the end hands it to GameState for the Services stage. LogMismatch serves the
 * registration templates in the header.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingManagerSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsManagerSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsProcessor.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAtTrackingManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IEventsSamplingService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/INotificationManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPrivacyManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPrivacyPopupContentTexts.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStatisticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ISystemPopupService.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/CachedService.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General {

namespace {

using namespace Abstraction;

// Members are destroyed in reverse order, so the cached slots let go of their services before the
// container, declared first, is destroyed. Keep the container at the top when adding slots.
struct State {
    std::unique_ptr<Ioc::ServiceContainer> container = std::make_unique<Ioc::ServiceContainer>();
    CachedService<IAdvertisingManager> advertisingManager;
    CachedService<IAbTestService> abTestService;
    CachedService<IAdvertisingManagerSettings> advertisingManagerSettings;
    CachedService<IStatisticsManager> statisticsManager;
    CachedService<IAtTrackingManager> atTrackingManager;
    CachedService<IAnalyticsManager> analyticsManager;
    CachedService<IAnalyticsProcessor> analyticsProcessor;
    CachedService<IAnalyticsManagerSettings> analyticsManagerSettings;
    CachedService<INotificationManager> notificationManager;
    CachedService<IPrivacyManager> privacyManager;
    CachedService<IPrivacyPopupContentTexts> privacyPopupContentTexts;
    CachedService<ISystemPopupService> systemPopupService;
    CachedService<IEventsSamplingService> eventsSamplingService;
    CachedService<IStoreManager> storeManager;
};

// A local static is built on the first call, so static initialisers in other source files can use
// the locator whatever order they run in. The language guards that construction against concurrent
// first calls; it does not guard later changes to the members, such as those made by Reset.
State& TheState() {
    static State state;
    return state;
}

}  // namespace

// The reference belongs to the container that is current at the time of the call. The getters
// below ask for it anew each time instead of storing it, which is what lets Reset replace the
// container.
Ioc::IServiceContainer& Services::Container() {
    return *TheState().container;
}

// Because the slot keeps the first service it gets, registering another implementation later does
// not change what this returns until Reset clears the slot. The same goes for the other getters,
// so registration has to come before the first use.
std::shared_ptr<IAdvertisingManager> Services::AdvertisingManager() {
    return TheState().advertisingManager.Get(Container());
}
std::shared_ptr<IAbTestService> Services::AbTestService() {
    return TheState().abTestService.Get(Container());
}
std::shared_ptr<IAdvertisingManagerSettings> Services::AdvertisingManagerSettings() {
    return TheState().advertisingManagerSettings.Get(Container());
}
std::shared_ptr<IStatisticsManager> Services::StatisticsManager() {
    return TheState().statisticsManager.Get(Container());
}
std::shared_ptr<IAtTrackingManager> Services::AtTrackingManager() {
    return TheState().atTrackingManager.Get(Container());
}
std::shared_ptr<IAnalyticsManager> Services::AnalyticsManager() {
    return TheState().analyticsManager.Get(Container());
}
std::shared_ptr<IAnalyticsProcessor> Services::AnalyticsProcessor() {
    return TheState().analyticsProcessor.Get(Container());
}
std::shared_ptr<IAnalyticsManagerSettings> Services::AnalyticsManagerSettings() {
    return TheState().analyticsManagerSettings.Get(Container());
}
std::shared_ptr<INotificationManager> Services::NotificationManager() {
    return TheState().notificationManager.Get(Container());
}
std::shared_ptr<IPrivacyManager> Services::PrivacyManager() {
    return TheState().privacyManager.Get(Container());
}
std::shared_ptr<IPrivacyPopupContentTexts> Services::PrivacyPopupContentTexts() {
    return TheState().privacyPopupContentTexts.Get(Container());
}
std::shared_ptr<ISystemPopupService> Services::SystemPopupService() {
    return TheState().systemPopupService.Get(Container());
}
std::shared_ptr<IEventsSamplingService> Services::EventsSamplingService() {
    return TheState().eventsSamplingService.Get(Container());
}
std::shared_ptr<IStoreManager> Services::StoreManager() {
    return TheState().storeManager.Get(Container());
}

// Every slot in State has to be cleared here as well. A new contract therefore needs a member, a
// getter and a line in this list; a slot left out would go on handing out a service from the old
// container after the reset.
void Services::Reset() {
    State& state = TheState();
    // The new container is made before the old one is destroyed, and the pointer already refers to
    // it while the old one's destructor runs, so a service that calls Container() from its
    // destructor reaches the new container. Services that the slots still hold outlive this line
    // and go when their slot is cleared.
    state.container = std::make_unique<Ioc::ServiceContainer>();
    state.advertisingManager.Reset();
    state.abTestService.Reset();
    state.advertisingManagerSettings.Reset();
    state.statisticsManager.Reset();
    state.atTrackingManager.Reset();
    state.analyticsManager.Reset();
    state.analyticsProcessor.Reset();
    state.analyticsManagerSettings.Reset();
    state.notificationManager.Reset();
    state.privacyManager.Reset();
    state.privacyPopupContentTexts.Reset();
    state.systemPopupService.Reset();
    state.eventsSamplingService.Reset();
    state.storeManager.Reset();
}

// The message names the instance's runtime type first and the requested TService second, not the
// interface it was to be bound to. Being an ordinary function, it keeps the logging and formatting
// headers out of the templates that call it.
void Services::LogMismatch(const Ioc::AnyPtr& instance, Ioc::Type serviceType) {
    engine::Log::Error(
        engine::Format("[Services - CreateServiceSingleton] An instance of type '{0}' is not a '{1}'; "
                       "nothing was registered.",
                       instance.RuntimeType().FullName(), serviceType.FullName()));
}

}  // namespace Modules::General

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::General::Services::Reset);

}  // namespace
