#pragma once

#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"

namespace Game::TobbleModule {
class Tobble;
namespace Parts {
class TobbleSkeletonPart;
}
}  // namespace Game::TobbleModule

namespace Game::TobbleModule::Components {

// Marks a body part's object as something a capturing weapon can take hold of; the weapon reads
// Part to find the character the part belongs to. Nothing here raises the events or sets
// IsCaptured: that is the capturing weapon's business.
class TobbleCaptureTargetPart : public engine::ComponentT<TobbleCaptureTargetPart> {
public:
    engine::Event<TobbleCaptureTargetPart*> Captured;
    engine::Event<TobbleCaptureTargetPart*> Released;
    bool IsCaptured = false;

    // The skeleton part whose object carries this component (none when it is not a character's
    // part, or before it starts).
    Parts::TobbleSkeletonPart* Part() const { return part; }

    // Binds the part of the character service's current character.
    void Start() override;
    // Binds the part of this character whose object carries the component (none when none does).
    void Bind(const Tobble* character);

private:
    Parts::TobbleSkeletonPart* part = nullptr;
};

}  // namespace Game::TobbleModule::Components
