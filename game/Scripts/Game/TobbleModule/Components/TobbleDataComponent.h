#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/skeletal/SkeletonAnimation.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDraggablePart.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleFaceDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleWeaponExplosiveNearDetector.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleMediumExplosionConfig.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/SelfHandleMarkerListener.h"
#include "game/Scripts/Utils/Timeline/Runtime/PlayableDirectorBinder.h"

namespace Game::TobbleModule::Components {

// The scene data of the character's root object.
class TobbleDataComponent : public engine::ComponentT<TobbleDataComponent> {
public:
    int groundLayer = 9;
    bool customTimelineLoop = true;
    engine::Ref<engine::GameObject> bones;
    engine::Ref<engine::Transform> explosionCenter;
    Configs::TobbleMediumExplosionConfig mediumExplosionConfig;
    engine::Ref<::Utils::Timeline::PlayableDirectorBinder> playableDirectorBinder;
    std::shared_ptr<engine::TimelineAsset> customTimeline;
    engine::Ref<TobbleFaceDataComponent> tobbleFaceDataComponent;
    // Hands the body timelines' markers to the character (set up by Tobble::Initialize).
    engine::Ref<TobbleTimeline::Common::SelfHandleMarkerListener> markerListener;
    engine::Ref<engine::skeletal::SkeletonAnimation> bodySkeleton;
    engine::Ref<engine::AudioSource> bodyAudioSource;
    // Lists the explosives beside the character (the kick state reads it).
    engine::Ref<TobbleWeaponExplosiveNearDetector> explosiveDetector;
    // Set on the template, or found under the root object (depth first) at the first request.
    std::optional<std::vector<engine::Ref<TobbleDraggablePart>>> draggableParts;
    std::optional<std::vector<engine::Ref<TobbleSkeletonPartDataComponent>>> skeletonPartDataComponents;

    const std::vector<engine::Ref<TobbleDraggablePart>>& DraggableParts();
    const std::vector<engine::Ref<TobbleSkeletonPartDataComponent>>& PartDataComponents();

    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::TobbleModule::Components
