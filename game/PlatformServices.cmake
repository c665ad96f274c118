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
    engine_math
    engine_platform
    engine_storage
)
