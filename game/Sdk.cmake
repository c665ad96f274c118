# SDK runtime: service container, locator, event aggregator, diagnostics, singletons and contracts;
# start-up queue, services initializer, scheduler, statistics, collection helpers.
set(_sdk ${CMAKE_CURRENT_SOURCE_DIR}/GeneralPlugin/Runtime/Scripts)
set(_sdk_runtime ${CMAKE_CURRENT_SOURCE_DIR}/GeneralPlugin/Runtime)
tobble_library(game_sdk
  SOURCES
    ${_sdk}/Abstraction/AbTestPopupData.cpp
    ${_sdk}/Abstraction/ModulesSamplingAbTestData.cpp
    ${_sdk}/Abstraction/PrivacyPopupContentTexts.cpp
    ${_sdk}/Abstraction/PurchaseData.cpp
    ${_sdk}/Abstraction/SamplingAbTestData.cpp
    ${_sdk}/Android/PlatformInfo.cpp
    ${_sdk}/DataState/DataState.cpp
    ${_sdk}/DataState/DataStateService.cpp
    ${_sdk}/Debug/BuildInfo.cpp
    ${_sdk}/Debug/TypeNameHelper.cpp
    ${_sdk}/HelperClasses/AuxiliaryCode/AutoSingletonsRoot.cpp
    ${_sdk}/InitilzationQueue/InitializationQueue.cpp
    ${_sdk}/InitilzationQueue/InitializationQueueConfiguration.cpp
    ${_sdk}/InitilzationQueue/SdkServiceClasses.cpp
    ${_sdk}/InitilzationQueue/ServiceClassRegistry.cpp
    ${_sdk}/IoC/Assertions/Assert.cpp
    ${_sdk}/IoC/Assertions/AssertionException.cpp
    ${_sdk}/IoC/Assertions/ExceptionExtensions.cpp
    ${_sdk}/IoC/Ioc/EventAggregator/ComplexSubscriberDescriptor.cpp
    ${_sdk}/IoC/Ioc/EventAggregator/EventAggregator.cpp
    ${_sdk}/IoC/Ioc/EventAggregator/EventHandlerAdapters.cpp
    ${_sdk}/IoC/Ioc/EventAggregator/EventTask.cpp
    ${_sdk}/IoC/Ioc/EventAggregator/EventType.cpp
    ${_sdk}/IoC/Ioc/EventDispatcher/EventDispatcher.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/AnyPtr.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/CallSiteChain.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/CallSiteFactory.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/CallSiteResolver.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/ConstructorInfo.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/FluentDescriptorBase.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/ServiceContainer.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/ServiceContainerOptions.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/ServiceDescriptor.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/ServiceEntity.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/ServiceEntityCollection.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/ServiceFactory.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/ServiceFluentDescriptor.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/ServiceFluentDescriptorExtensions.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/ServiceProviderEngine.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/ServiceProviderEngineScope.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/ServiceProviderExtension.cpp
    ${_sdk}/IoC/Ioc/ServiceContainer/Type.cpp
    ${_sdk}/IoC/Services.cpp
    ${_sdk}/ServiceInitializer/ServicesInitializer.cpp
    ${_sdk}/Storage/AndroidPreferencesStorage.cpp
    ${_sdk}/Storage/CustomPreferences.cpp
    ${_sdk}/Storage/EditorStorage.cpp
    ${_sdk}/Storage/StorageUtility.cpp
    ${_sdk_runtime}/Statistics/StatisticsManager.cpp
    ${_sdk_runtime}/ZkScripts/Scheduler.cpp
    ${_sdk_runtime}/ZkScripts/SchedulerTask.cpp
  DEPS
    engine_base
    game_state
    engine_scene
    engine_storage
)

# The start-up queue's sample services (not part of the game's configuration).
set(_sdk_samples ${_sdk_runtime}/Samples/InitializationQueue)
tobble_library(game_sdk_samples
  SOURCES
    ${_sdk_samples}/ServiceA.cpp
    ${_sdk_samples}/ServiceB.cpp
    ${_sdk_samples}/ServiceC.cpp
    ${_sdk_samples}/TestInitializationQueue.cpp
  DEPS
    game_sdk
    engine_base
    engine_scene
    engine_storage
)
