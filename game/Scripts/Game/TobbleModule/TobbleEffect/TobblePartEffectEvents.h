#pragma once

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"

namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::TobbleModule::TobbleEffect {

// One part's side of a scene effect: events raised when the effect plays, stops, resets or adds time
// on the part.
class TobblePartEffectEvents : public engine::ComponentT<TobblePartEffectEvents> {
public:
    engine::Ref<Components::TobbleSkeletonPartDataComponent> dataComponent;
    engine::BoundEvent<float> onTimeAdd;
    engine::BoundEvent<> onPlay;
    engine::BoundEvent<> onStop;
    engine::BoundEvent<> onReset;

    Parts::TobbleSkeletonPart* BodyPart() const { return bodyPart; }
    // The part of the character that owns this component (the waking lookup's character).
    void BindPart(Parts::TobbleSkeletonPart* part) { bodyPart = part; }

    void Awake() override;
    void OnEnable() override;
    virtual void Reset();
    virtual void Play();
    virtual void Stop();
    virtual void AddTime(float time);

    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(dataComponent);
        refs(onTimeAdd);
        refs(onPlay);
        refs(onStop);
        refs(onReset);
    }

protected:
    Parts::TobbleSkeletonPart* bodyPart = nullptr;
};

}  // namespace Game::TobbleModule::TobbleEffect
