/*
 * Builds sprite pieces for a particle system and keeps them on its particles. Cut clears any
 * earlier pieces, starts the system and fills two containers: customParticles, which DestroyPieces
 * walks to destroy the pieces, and bindings, which finds a piece by slot number. CustomUpdate runs
 * through the Updater registration held between OnEnable and OnDisable, and copies position,
 * rotation, size and colour from particle to piece. Before the first completed Cut it returns at
 * once, because cut is still false.
 */
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleParticlesSystem.h"

#include "engine/async/Routines.h"
#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDataComponent.h"

namespace Game::TobbleModule::TobbleEffect {

using ::Common::UpdaterSystem::Updater;

void TobbleParticlesSystem::Awake() {
    tobble.BindCurrent();
    if (!particleSystem) {
        particleSystem = GetGameObject().GetComponent<engine::ParticleSystem>();
    }
    // The 200 is only reserved capacity: a system with more slots still works, and the containers
    // grow.
    customParticles.reserve(200);
    bindings.reserve(200);
}

void TobbleParticlesSystem::OnEnable() {
    Updater::Instance().Register(this);
}

void TobbleParticlesSystem::OnDisable() {
    Updater::Instance().Unregister(this);
}

void TobbleParticlesSystem::OnDestroy() {
    DestroyPieces();
}

void TobbleParticlesSystem::DestroyPieces() {
    for (auto& piece : customParticles) {
        // A piece may already have been destroyed elsewhere, so each reference is resolved first
        // and dead ones are skipped.
        if (ZombieTobbleParticle* live = piece.Get()) {
            engine::Object::Destroy(&live->GetGameObject());
        }
    }
    customParticles.clear();
    bindings.clear();
}

void TobbleParticlesSystem::Cut() {
    engine::ParticleSystem* system = particleSystem.Get();
    auto original = particle.Get();
    Tobble* character = tobble.Get();
    // Every dependency is checked before anything changes, so a failed Cut leaves the pieces of an
    // earlier one in place.
    if (system == nullptr || !original || character == nullptr || character->DataComponent() == nullptr) {
        return;
    }
    engine::Routines::StopAll(this);
    // A second cut replaces the pieces of the first.
    DestroyPieces();
    // The slot count is stored because CustomUpdate must walk the same range that was cut here.
    slots = system->Main().maxParticles;
    particles.assign(static_cast<std::size_t>(slots), engine::Particle{});
    cut = true;
    system->Play();
    std::vector<engine::SpriteRenderer*> sprites;
    for (engine::SpriteRenderer* renderer :
         character->DataComponent()->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (renderer->GetSprite()) {
            sprites.push_back(renderer);
        }
    }
    // With no sprite to copy there are no bindings, so CustomUpdate finds no piece for any slot.
    if (sprites.empty()) {
        return;
    }
    const engine::Vector3 body = character->BodyPosition();
    for (int key = 0; key < slots; ++key) {
        engine::GameObject* pieceObject = engine::GameObject::Create(PieceName);
        auto* renderer = pieceObject->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* made = engine::Object::Instantiate(original.get());
        auto* instance = made->GetComponent<ZombieTobbleParticle>();
        // The two objects are not yet parented to each other, so both must be destroyed here.
        // Slots already bound keep their pieces; this one and the later ones stay without.
        if (instance == nullptr) {
            engine::Object::Destroy(made);
            engine::Object::Destroy(pieceObject);
            return;
        }
        customParticles.emplace_back(instance);
        engine::SpriteRenderer* source =
            sprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))];
        renderer->SetSprite(source->GetSprite());
        renderer->SetSortingLayerName(source->SortingLayerName());
        renderer->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
        made->GetTransform().SetLocalScale(made->GetTransform().LocalScale() /
                                           engine::Random::Range(2.2f, 3.2f));
        // The sprite object hangs under the instantiated one, so CustomUpdate moves both by
        // setting only the outer transform.
        pieceObject->GetTransform().SetParent(&made->GetTransform(), false);
        instance->SetSpriteRenderer(renderer);
        if (engine::SortingGroup* group = instance->sortingGroup.Get()) {
            // The piece is already in the list, so its size counts from 1: the first piece gets 1
            // + 300 = 301, the second 302. Distinct orders keep overlapping pieces apart in
            // drawing.
            group->SetSortingOrder(static_cast<int>(customParticles.size()) + FirstPieceOrder);
        }
        made->GetTransform().SetPosition(engine::Vector3(body.x, body.y, 0.0f));
        const engine::Vector3 spriteExtents = renderer->GetBounds().extents;
        const engine::Vector3 maskExtents =
            instance->mask ? instance->mask->GetBounds().extents : engine::Vector3{};
        // Extents are half sizes. A sprite extent of 1.0 and a mask extent of 0.4 leave 0.6, so
        // the sprite shifts between -0.6 and 0.6 and the mask shows a different section of it.
        // Without a mask the whole sprite extent is used.
        const float rangeX = spriteExtents.x - maskExtents.x;
        const float rangeY = spriteExtents.y - maskExtents.y;
        pieceObject->GetTransform().SetLocalPosition(engine::Vector3(
            engine::Random::Range(-rangeX, rangeX), engine::Random::Range(-rangeY, rangeY), 0.0f));
        bindings[key] = instance;
    }
}

void TobbleParticlesSystem::CustomUpdate(float) {
    engine::ParticleSystem* system = particleSystem.Get();
    if (!cut || system == nullptr) {
        return;
    }
    // The read shrinks the buffer to the live particles; every slot of the cut still has its piece.
    particles.resize(static_cast<std::size_t>(slots));
    const int live = system->GetParticles(particles);
    for (int index = 0; index < slots; ++index) {
        auto found = bindings.find(index);
        ZombieTobbleParticle* piece = found != bindings.end() ? found->second.Get() : nullptr;
        // Slots that Cut did not reach and pieces destroyed since then both end up here.
        if (piece == nullptr) {
            continue;
        }
        // A slot without a live particle has no pose to follow: its piece hides.
        const bool shown = index < live;
        piece->GetGameObject().SetActive(shown);
        if (!shown) {
            continue;
        }
        const engine::Particle& p = particles[static_cast<std::size_t>(index)];
        engine::Transform& transform = piece->GetTransform();
        transform.SetPosition(p.position);
        transform.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, p.rotation));
        const float size = system->CurrentSize(p);
        transform.SetLocalScale(engine::Vector3(size, size, size));
        if (engine::SpriteRenderer* renderer = piece->SpriteRenderer()) {
            const engine::Color32 color = system->CurrentColor(p);
            // The byte channels are scaled to 0..1, so 255 becomes 1.0 and 51 becomes 0.2.
            renderer->SetColor(
                engine::Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f));
        }
    }
}

}  // namespace Game::TobbleModule::TobbleEffect
