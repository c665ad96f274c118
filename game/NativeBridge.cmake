# The native bridge and its system services: static calls and callback proxies into the Android
# side, the activity facade and system popups, reachability and application state, the rotation
# lock, the advertising identifier and the splash loader.
set(_nb_zk ${CMAKE_CURRENT_SOURCE_DIR}/GeneralPlugin/Runtime/ZkScripts)
set(_nb_scripts ${CMAKE_CURRENT_SOURCE_DIR}/GeneralPlugin/Runtime/Scripts)
tobble_library(game_native_bridge
  SOURCES
    ${_nb_scripts}/Android/AndroidAutoRotationLock.cpp
    ${_nb_scripts}/Android/AndroidAutoRotationLockService.cpp
    ${_nb_scripts}/Android/AndroidManifestSettings.cpp
    ${_nb_scripts}/Android/AndroidScreenOrientationUtility.cpp
    ${_nb_scripts}/Android/NativeBridgeServiceClasses.cpp
    ${_nb_scripts}/Android/ScreenOrientationSettings.cpp
    ${_nb_scripts}/Android/SystemPopupService.cpp
    ${_nb_scripts}/Networking/Reachability.cpp
    ${_nb_scripts}/Networking/ReachabilityAndroid.cpp
    ${_nb_scripts}/Networking/ReachabilityEditor.cpp
    ${_nb_scripts}/Networking/ReachabilityEditorHandler.cpp
    ${_nb_scripts}/Networking/ReachabilityHandler.cpp
    ${_nb_scripts}/Utilities/AdvertisingIdentifierService.cpp
    ${_nb_scripts}/Utilities/Box2dColliderScaler.cpp
    ${_nb_scripts}/Utilities/DeepLinkParser.cpp
    ${_nb_scripts}/Utilities/PlatformSplash.cpp
    ${_nb_scripts}/Utilities/SplashHelper.cpp
    ${_nb_scripts}/Utilities/SplashHelperAndroid.cpp
    ${_nb_scripts}/Utilities/SplashHelperDummy.cpp
    ${_nb_scripts}/Utilities/SplashHelperUtility.cpp
    ${_nb_zk}/CubicFunction.cpp
    ${_nb_zk}/QuadraticFunction.cpp
    ${_nb_zk}/SchedulerHandOver.cpp
    ${_nb_zk}/StackRandomizer.cpp
    ${_nb_zk}/ThreadDispatcher.cpp
    ${_nb_zk}/Vector2i.cpp
    ${_nb_zk}/ZkActivity.cpp
    ${_nb_zk}/ZkAndroidCallback.cpp
    ${_nb_zk}/ZkAndroidJavaCallback.cpp
    ${_nb_zk}/ZkAndroidJavaSingletones.cpp
    ${_nb_zk}/ZkApplicationStateRegister.cpp
    ${_nb_zk}/ZkApplicationVersionComparator.cpp
    ${_nb_zk}/ZkApplicationWebViewController.cpp
    ${_nb_zk}/ZkMemoryWarningManager.cpp
    ${_nb_zk}/ZkSystemPopupManager.cpp
    ${_nb_zk}/ZkTextureManager.cpp
  DEPS
    game_sdk
    engine_async
    engine_net
    engine_physics2d
    engine_platform
    engine_render
    engine_scene
    engine_storage
    engine_ui
    engine_base
)
