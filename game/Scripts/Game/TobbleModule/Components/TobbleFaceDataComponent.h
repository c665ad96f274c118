/*
 * Holds the face's scene references and timing values as plain public fields, with no behaviour
 * beyond reporting those references to a visitor.
 */
#pragma once

#include "engine/anim/animator/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/FaceSelfHandleMarkerListener.h"
#include "game/Scripts/Utils/Timeline/Runtime/PlayableDirectorBinder.h"

namespace Game::TobbleModule::Components {

// The face's scene pieces (the face itself reads them).
class TobbleFaceDataComponent : public engine::ComponentT<TobbleFaceDataComponent> {
public:
    engine::Ref<::Utils::Timeline::PlayableDirectorBinder> playableDirectorBinder;
    engine::Ref<engine::AudioSource> speechAudioSource;
    engine::Ref<engine::AudioSource> sleepAudioSource;
    engine::Ref<engine::Transform> tobbleMouth;
    engine::Ref<TobbleTimeline::Common::FaceSelfHandleMarkerListener> markerListener;
    engine::Ref<engine::Animator> mouthAnimator;
    // These three timing values are plain numbers, so ListRefs has nothing to report for them; the
    // defaults apply unless something sets them.
    float minTimeBetweenIdleSpeeches = 6.0f;
    float maxTimeBetweenIdleSpeeches = 11.0f;
    float damageSpeechDelayedTime = 0.5f;
    engine::Ref<engine::SpriteRenderer> mouth;

    // The base class reports its references first, then the seven declared here. A new Ref field
    // has to be added to this call too, or the visitor will not see it.
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(playableDirectorBinder, speechAudioSource, sleepAudioSource, tobbleMouth, markerListener,
             mouthAnimator, mouth);
    }
};

}  // namespace Game::TobbleModule::Components
