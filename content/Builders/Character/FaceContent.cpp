/*
 * Equips a character's face for timeline playback. Build hangs a director object under the root,
 * ties its voice and mouth entries to components that already exist, then gives the mouth object
 * its sprite set and animator. The results go into the face data component, which also supplies
 * the speech source, so that source must be set before the call. Register is a separate step that
 * Build does not run.
 */
#include "content/Builders/Character/FaceContent.h"

#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorController.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteLibraryAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteResolver.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleFaceDataComponent.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/FaceSelfHandleMarkerListener.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/SelfHandleMarkerListener.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TobbleTimelineContent.h"
#include "game/Scripts/Utils/Timeline/Runtime/PlayableDirectorBinder.h"

namespace Content {

void FaceContent::Register() {
    Game::TobbleModule::TobbleTimeline::TobbleTimelineContent::Register();
}

void FaceContent::Build(engine::GameObject& root, engine::GameObject& mouth,
                        engine::SpriteRenderer& mouthRenderer,
                        Game::TobbleModule::Components::TobbleFaceDataComponent& face) {
    using namespace Game::TobbleModule::TobbleTimeline::Common;
    // Face timelines: the voice on the speech source, mouth shapes on the mouth renderer; their
    // markers arrive at the director's object.
    engine::GameObject* object = engine::GameObject::Create("FaceDirector");
    // False keeps the new object's local transform as it is, so it sits at the root's origin
    // instead of holding a world position.
    object->GetTransform().SetParent(&root.GetTransform(), false);
    auto* director = object->AddComponent<engine::PlayableDirector>();
    director->SetPlayOnAwake(false);
    auto* binder = object->AddComponent<Utils::Timeline::PlayableDirectorBinder>();
    binder->playableDirector = director;
    // The pointer is taken here, once: a speech source assigned to the face afterwards would not
    // reach this entry.
    binder->binds.push_back({"Voice", engine::ObjectRef(face.speechAudioSource.Get())});
    binder->binds.push_back({"Mouth", engine::ObjectRef(&mouthRenderer)});
    face.playableDirectorBinder = binder;
    face.markerListener = object->AddComponent<FaceSelfHandleMarkerListener>();
    // The face data keeps the listener above but not this one, which just sits on the director's
    // object.
    object->AddComponent<SelfHandleMarkerListener>();

    // The mouth shapes by label, and the pulse the mood plays on each change.
    auto* library = mouth.AddComponent<engine::SpriteLibrary>();
    library->SetSpriteLibraryAsset(
        engine::Resources::Load<engine::SpriteLibraryAsset>("SpriteLibraries/Character/Mouths"));
    mouth.AddComponent<engine::SpriteResolver>();
    auto* animator = mouth.AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(
        engine::Resources::Load<engine::AnimatorController>("Animators/Character/Mouth"));
    face.mouthAnimator = animator;
}

}  // namespace Content
