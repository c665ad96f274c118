# Game framework core, scene glue: timeline awaiting and binding, skeletal timeline and compound
# animations, scene, vector, colour, sprite and parsing helpers, lookups, relays and fades.
set(_cs ${CMAKE_CURRENT_SOURCE_DIR}/Scripts)
tobble_library(game_core_scene
  SOURCES
    ${_cs}/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.cpp
    ${_cs}/Common/Skeletal/SkeletalAnimationController.cpp
    ${_cs}/Common/Timelines/SkeletalTimeline/SkeletalTimelineClip.cpp
    ${_cs}/Common/Timelines/SkeletalTimeline/SkeletalTimelineMixerBehaviour.cpp
    ${_cs}/Common/Timelines/SkeletalTimeline/SkeletalTimelineReceiver.cpp
    ${_cs}/Common/Timelines/SkeletalTimeline/SkeletonAnimationTrack.cpp
    ${_cs}/Common/Timelines/SkeletalTimeline/SkeletonGraphicTrack.cpp
    ${_cs}/Game/Weapons/WeaponActivators/FadeOutObject.cpp
    ${_cs}/Utils/Common/Extensions/SpriteExtensions.cpp
    ${_cs}/Utils/Common/Extensions/TransformExtensions.cpp
    ${_cs}/Utils/Common/Extensions/VectorExtensions.cpp
    ${_cs}/Utils/Common/Utils/CommonCoroutines.cpp
    ${_cs}/Utils/Common/Utils/CommonTransformValuesChanger.cpp
    ${_cs}/Utils/Common/Utils/EventSystemUtils.cpp
    ${_cs}/Utils/Common/Utils/ParseUtils.cpp
    ${_cs}/Utils/Timeline/Runtime/Error.cpp
    ${_cs}/Utils/Timeline/Runtime/PlayableAsyncExtensions.cpp
    ${_cs}/Utils/Timeline/Runtime/PlayableDirectorBinder.cpp
    ${_cs}/Utils/Timeline/Runtime/TimelineAwaiter.cpp
    ${_cs}/Utils/Timeline/Runtime/TimelineConfiguredSource.cpp
    ${_cs}/Utils/Timeline/Runtime/TimelineWithCancellationSource.cpp
  DEPS
    game_core
    engine_anim
    engine_async
    engine_math
    # Links nothing of it: its headers (and the Box2D definitions they need) are compiled here.
    engine_physics2d
    engine_render
    engine_scene
    engine_ui
    engine_base
)
