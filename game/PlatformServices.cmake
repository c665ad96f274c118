# Platform services on the native bridge: the device identifier and hashing, the older-save reader,
# the serializable value slots, the persistent install-data store, the streaming Base64 coder, the
# JSON and BSON serializers and the colour and vector JSON forms.
set(_ps_scripts ${CMAKE_CURRENT_SOURCE_DIR}/GeneralPlugin/Runtime/Scripts)
set(_ps_cairnet ${CMAKE_CURRENT_SOURCE_DIR}/CairnetPlugin/Runtime)
tobble_library(game_platform_services
  SOURCES
    ${_ps_cairnet}/Io/Base64/Base64Reader.cpp
    ${_ps_cairnet}/Io/Base64/Base64Stream.cpp
    ${_ps_cairnet}/Io/Base64/Base64Writer.cpp
    ${_ps_cairnet}/Serialization/BsonDataSerializer.cpp
    ${_ps_cairnet}/Serialization/ColorConverter.cpp
    ${_ps_cairnet}/Serialization/JsonDataSerializerBase.cpp
    ${_ps_cairnet}/Serialization/VectorConverter.cpp
    ${_ps_cairnet}/Storage/PersistentStorage.cpp
    ${_ps_scripts}/Serialization/JSONSerializedValue.cpp
    ${_ps_scripts}/Serialization/SerializedField.cpp
    ${_ps_scripts}/Serialization/SerializedValue.cpp
    ${_ps_scripts}/Serialization/SerializeUtility.cpp
    ${_ps_scripts}/Utilities/DeviceInfo.cpp
    ${_ps_scripts}/Utilities/HashUtilities.cpp
  DEPS
    game_sdk
    game_sdk_periphery
    game_native_bridge
    engine_async
    engine_base
    engine_platform
    engine_storage
)

# The SDK's HTTP client over the engine's web requests, its retry and reachability decorators, the
# shared task operations and the one-at-a-time download queue (namespace Http).
set(_ps_http ${CMAKE_CURRENT_SOURCE_DIR}/HttpPlugin/Runtime)
tobble_library(game_http
  SOURCES
    ${_ps_http}/DownloadingQueue/DownloadFileRequest.cpp
    ${_ps_http}/DownloadingQueue/DownloadingQueue.cpp
    ${_ps_http}/Policies/TaskExtensions.cpp
    ${_ps_http}/WebHttpClient.cpp
  DEPS
    engine_async
    engine_base
    engine_net
    engine_platform
)

# The start-up network services on the HTTP client: the server-corrected clock, the geo lookup,
# the regional availability gate, the store update check, and the local notifications.
tobble_library(game_platform_network
  SOURCES
    ${_ps_scripts}/Geo/GeoService.cpp
    ${_ps_scripts}/Geo/GeoServiceSettings.cpp
    ${_ps_scripts}/Geo/PlaceResponse.cpp
    ${_ps_scripts}/InAppUpdate/InAppUpdateChecker.cpp
    ${_ps_scripts}/InAppUpdate/InAppUpdateSettings.cpp
    ${_ps_scripts}/Notifications/AppNotificationManager.cpp
    ${_ps_scripts}/Notifications/AppNotificationSettings.cpp
    ${_ps_scripts}/Notifications/DemoNotificationController.cpp
    ${_ps_scripts}/Notifications/NotificationManager.cpp
    ${_ps_scripts}/RemoteAvailability/RemoteAvailabilityService.cpp
    ${_ps_scripts}/Utilities/CheckServerTimeService.cpp
    ${_ps_scripts}/Utilities/CheckServerTimeSettings.cpp
    ${_ps_scripts}/Utilities/PlatformNetworkServiceClasses.cpp
  DEPS
    game_http
    game_sdk
    game_sdk_periphery
    game_native_bridge
    engine_async
    engine_base
    engine_scene
    engine_storage
    engine_ui
)
