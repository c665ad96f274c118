/*
 * Turns the reset and respawn setups of a configuration into lists of ready particle instances and
 * clips, and plays one of the lists on request. ApplyConfig runs Build on each setup, which does
 * the loading and instantiating up front, so Visualize only moves and starts what already exists.
 * Until ApplyConfig has run with a configuration both lists are unset and Visualize returns at
 * once. Entries that lack a piece stay in the list with that piece empty, and Visualize checks for
 * this as it plays.
 */
#include "game/Scripts/Game/GameServices/CharacterServices/TobbleAwakeVisualizer.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleRespawnsConfig.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule {

namespace {

// Gives an empty string both for an absent key and for a value that is not a string, so Build
// needs only one test. The entry must be a JSON object, which Build checks before it calls this.
std::string Text(const engine::Json& entry, const char* key) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// An empty array gives nullopt just as a value that is not an array does. Otherwise the list has
// one pair per setup entry, in the same order.
TobbleAwakeVisualizer::Effects Build(const engine::Json& setup) {
    if (!setup.is_array() || setup.empty()) {
        return std::nullopt;
    }
    std::vector<TobbleAwakeVisualizer::TobblePartAwakeEffectPair> pairs;
    for (const auto& entry : setup) {
        TobbleAwakeVisualizer::TobblePartAwakeEffectPair pair;
        // A malformed entry still takes its place as a default pair, so positions match the setup:
        // [5, {...}] gives two pairs, the first with no particles, the Body part and no clip.
        if (!entry.is_object()) {
            pairs.push_back(pair);
            continue;
        }
        const std::string effectPath = Text(entry, "tobblePartEffect");
        if (!effectPath.empty()) {
            // What is loaded is a template, so a copy is instantiated and activated, and the pair
            // refers to the particle system on the copy.
            if (engine::GameObject* original = engine::Templates::Load(effectPath)) {
                engine::GameObject* copy = engine::Object::Instantiate(original);
                copy->SetActive(true);
                pair.tobblePartEffect =
                    engine::Ref<engine::ParticleSystem>(copy->GetComponent<engine::ParticleSystem>());
            } else {
                engine::Log::Warning("[TobbleAwakeVisualizer] no effect template '" + effectPath + "'");
            }
        }
        const auto part = entry.find("tobblePart");
        if (part != entry.end() && part->is_number_integer()) {
            // The number is cast with no range check: 3 becomes the enumerator whose value is 3.
            // When the key is absent or not an integer the part stays Body.
            pair.tobblePart = static_cast<TobbleBodyPartsEnum>(part->get<int>());
        }
        const std::string clipPath = Text(entry, "respawnClip");
        if (!clipPath.empty()) {
            pair.respawnClip = engine::Resources::Load<engine::AudioClip>(clipPath);
        }
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

}  // namespace

void TobbleAwakeVisualizer::ApplyConfig(const Configs::TobbleRespawnsConfig* config) {
    if (config == nullptr) {
        return;
    }
    // Each call replaces both lists as a whole, while a null configuration leaves the earlier ones
    // in place.
    resetEffects = Build(config->ResetSetup());
    respawnEffects = Build(config->RespawnSetup());
}

void TobbleAwakeVisualizer::Visualize(bool isRespawn, Tobble* character) {
    const Effects& effects = isRespawn ? respawnEffects : resetEffects;
    if (!effects || effects->empty()) {
        return;
    }
    const auto sound = GameServices::GameServicesHub::SoundManager();
    for (const auto& pair : *effects) {
        engine::ParticleSystem* particles = pair.tobblePartEffect.Get();
        // An entry without particles is skipped whole, so its clip is not played either.
        if (particles == nullptr) {
            continue;
        }
        // The move comes before Play so that the effect starts at the part. Without a character, a
        // skeleton or the part, the instance plays from wherever it was last placed, because it is
        // reused between calls.
        if (character != nullptr && character->Skeleton() != nullptr) {
            if (const auto* part = character->Skeleton()->GetPart(pair.tobblePart)) {
                particles->GetTransform().SetPosition(part->PartTransform()->Position());
            }
        }
        particles->Play();
        // The sound is optional at three points, the clip, the sound manager and its effects
        // mixer, and the particles play even if one is absent.
        if (pair.respawnClip && sound && sound->SfxMixerController() != nullptr) {
            sound->SfxMixerController()->PlayOneSound2D(pair.respawnClip, 1.0f, false);
        }
    }
}

}  // namespace Game::TobbleModule
