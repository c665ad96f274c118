/*
 * Declares the component that pairs sprite pieces with particle slots. Cut prepares the state and
 * CustomUpdate reads it each frame, so the slot count, the cut flag and both piece containers must
 * stay in step; Cut and DestroyPieces are the places that change them.
 */
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/Particle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBinding.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/ZombieTobbleParticle.h"

namespace Game::TobbleModule::TobbleEffect {

// Turns the particles of a particle system into small sprite pieces cut from the character's own
// sprites: Cut makes one piece per particle slot, and every frame each piece follows its particle.
class TobbleParticlesSystem : public engine::ComponentT<TobbleParticlesSystem>,
                              public ::Common::UpdaterSystem::IUpdatable {
public:
    static constexpr const char* PieceName = "Part Of Tobble";
    static constexpr int FirstPieceOrder = 300;

    // The prefab must carry a ZombieTobbleParticle, or Cut stops at its first slot.
    engine::AssetRef<engine::GameObject> particle;
    // When left unset, Awake takes the particle system on the same object.
    engine::Ref<engine::ParticleSystem> particleSystem;

    const std::vector<engine::Ref<ZombieTobbleParticle>>& CustomParticles() const { return customParticles; }
    TobbleBinding& Character() { return tobble; }

    void Cut();
    void CustomUpdate(float deltaTime) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(particleSystem);
    }

private:
    void DestroyPieces();

    TobbleBinding tobble;
    std::vector<engine::Particle> particles;
    // Slots of the last Cut, also the size the particle buffer is restored to before each read.
    int slots = 0;
    bool cut = false;
    std::vector<engine::Ref<ZombieTobbleParticle>> customParticles;
    // Keyed by slot index, from 0 to slots - 1; a missing key means that slot has no piece.
    std::unordered_map<int, engine::Ref<ZombieTobbleParticle>> bindings;
};

}  // namespace Game::TobbleModule::TobbleEffect
