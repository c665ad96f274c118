/*
 * Emits blood for hits and for severed parts, with the matching sounds. The constructor creates
 * one holder object, under which the hit bursts are placed and whose depth they share. A hit given
 * as a point is first turned into the nearest part and then takes the same path as a hit on a
 * known part. Both kinds of emission ask CanApplyBlood first, so a refusal silences the sound as
 * well as the particles. Drop removes the holder and runs its work once, whether it is called
 * directly or by the destructor.
 */
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleBloodParticles.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleBloodConfig.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageBloodService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageCharacterService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule {

using Modules::General::Services;

TobbleBloodParticles::TobbleBloodParticles(Tobble* owner,
                                           std::shared_ptr<Configs::TobbleBloodConfig> bloodConfig)
    : tobble(owner), config(std::move(bloodConfig)) {
    engine::GameObject* holder = engine::GameObject::Create(BloodRootName);
    engine::Vector3 at = holder->GetTransform().Position();
    // This depth is reused later: bursts and fatal systems copy the holder's z when they are
    // placed.
    at.z = 0.0f;
    holder->GetTransform().SetPosition(at);
    root = &holder->GetTransform();
}

TobbleBloodParticles::~TobbleBloodParticles() {
    if (!dropped()) {
        Drop();
    }
}

bool TobbleBloodParticles::CanApplyBlood() {
    auto blood = Services::GetService<IDamageBloodService>();
    // A missing service counts as a refusal, so no blood appears until one is registered.
    return blood != nullptr && blood->CanApplyBlood(IDamageBloodService::TobbleBloodKind);
}

void TobbleBloodParticles::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) const {
    if (clip == nullptr) {
        return;
    }
    auto sound = GameServices::GameServicesHub::SoundManager();
    if (sound != nullptr && sound->SfxMixerController() != nullptr) {
        sound->SfxMixerController()->PlayOneSound2D(clip, 1.0f, true);
    }
}

void TobbleBloodParticles::EmitBlood(TobbleBloodType effectsConfigBloodType,
                                     Parts::TobbleSkeletonPart* part) {
    if (!CanApplyBlood() || part == nullptr || effectsConfigBloodType == TobbleBloodType::None ||
        config == nullptr || root == nullptr) {
        return;
    }
    auto burst = config->Particles().Get();
    engine::Transform* partTransform = part->PartTransform();
    // A missing burst template or part transform skips only the particles; the splash sound below
    // still plays.
    if (burst != nullptr && partTransform != nullptr) {
        const engine::Vector3 at = partTransform->Position();
        const float z = root->Position().z;
        // The enum's numeric value is the number of copies, each emitting one particle: a type
        // with the value 3 makes three copies at the same spot.
        for (int i = 0; i < static_cast<int>(effectsConfigBloodType); ++i) {
            engine::GameObject* copy = engine::Object::Instantiate(burst.get(), root.Get(), false);
            copy->SetActive(true);
            copy->GetTransform().SetPosition(engine::Vector3(at.x, at.y, z));
            if (auto* system = copy->GetComponent<engine::ParticleSystem>()) {
                // The burst goes once its particles are gone, so hits do not pile systems up.
                system->Main().stopAction = engine::ParticleSystemStopAction::Destroy;
                system->Emit(1);
            }
        }
    }
    if (const auto splash = config->GetRandomBloodFountain()) {
        PlaySound(splash);
    }
}

void TobbleBloodParticles::EmitBlood(TobbleBloodType effectsConfigBloodType, const engine::Vector2& point) {
    // The lookup may return null, which the other overload rejects.
    EmitBlood(effectsConfigBloodType, GetNearestTobblePart(point));
}

Parts::TobbleSkeletonPart* TobbleBloodParticles::GetNearestTobblePart(const engine::Vector2& point) const {
    Tobble* current = tobble;
    if (auto characters = Services::GetService<IDamageCharacterService>()) {
        if (characters->IsKilled()) {
            return nullptr;
        }
        // The owner is only the fallback; the service's current character takes its place when
        // there is one.
        if (characters->CurrentTobble() != nullptr) {
            current = characters->CurrentTobble();
        }
    }
    if (current == nullptr || current->Skeleton() == nullptr) {
        return nullptr;
    }
    Parts::TobbleSkeletonPart* nearest = nullptr;
    float best = 0.0f;
    for (Parts::TobbleSkeletonPart* part : current->Skeleton()->Parts()) {
        const engine::Vector2 at = part->Position();
        const float distance = std::hypot(at.x - point.x, at.y - point.y);
        // The first part always becomes the starting candidate, and a later one must be strictly
        // closer. With distances 2, 1 and 1 the second part wins.
        if (nearest == nullptr || distance < best) {
            nearest = part;
            best = distance;
        }
    }
    return nearest;
}

void TobbleBloodParticles::EmitFatalBlood(TobbleBloodType effectsConfigBloodType,
                                          engine::ParticleSystem* particleSystem) {
    if (!CanApplyBlood() || effectsConfigBloodType == TobbleBloodType::None) {
        return;
    }
    // The sound comes before the particle check, so it plays even when the caller has no particle
    // system.
    if (config != nullptr) {
        PlaySound(config->GetFatalBlood());
    }
    if (particleSystem == nullptr) {
        return;
    }
    engine::Transform& transform = particleSystem->GetTransform();
    engine::Vector3 at = transform.Position();
    // Only the depth changes; the system keeps the x and y its owner gave it.
    at.z = root != nullptr ? root->Position().z : 0.0f;
    transform.SetPosition(at);
    particleSystem->Play();
}

void TobbleBloodParticles::Drop() {
    if (dropped()) {
        return;
    }
    if (root != nullptr) {
        // Bursts still playing are children of the holder and go with it.
        engine::Object::Destroy(&root->GetGameObject());
    }
    DroppableItemBase::Drop();
}

}  // namespace Game::TobbleModule
