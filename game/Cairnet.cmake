# The application host the game never starts: plugins by layer, lifecycle walks, the host and its
# builder, the storage service whose file sources keep a previous copy, the task pipeline and the
# native callback wrappers.
set(_cairnet ${CMAKE_CURRENT_SOURCE_DIR}/CairnetPlugin/Runtime)
tobble_library(game_cairnet
  SOURCES
    ${_cairnet}/AppHost/AppHost.cpp
    ${_cairnet}/AppHost/AppHostBuilderExtension.cpp
    ${_cairnet}/AppHost/AppHostPluginsHub.cpp
    ${_cairnet}/AppHost/AppLifecycleDispatcher.cpp
    ${_cairnet}/AppHost/CommonAppHost.cpp
    ${_cairnet}/AppHost/CommonAppHostBehaviour.cpp
    ${_cairnet}/AppHost/CommonAppHostBuilder.cpp
    ${_cairnet}/InteropServices/PInvoke/CallbackWrapper.cpp
    ${_cairnet}/Pipeline/PipelineExecutor.cpp
    ${_cairnet}/Storage/DataModel.cpp
    ${_cairnet}/Storage/DataSourceHub.cpp
    ${_cairnet}/Storage/FileSystemDataSource.cpp
    ${_cairnet}/Storage/FileSystemStorage.cpp
    ${_cairnet}/Storage/KeyValueStorage.cpp
    ${_cairnet}/Storage/StorageService.cpp
    ${_cairnet}/Storage/StorageServiceHost.cpp
    ${_cairnet}/Storage/StorageServicePlugin.cpp
  DEPS
    game_platform_services
    game_native_bridge
    game_sdk
    game_state
    engine_async
    engine_base
    engine_platform
    engine_scene
    engine_storage
)
