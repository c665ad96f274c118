/*
 * Holds the body effect settings in a dictionary keyed by effect type, whose values may be plain
 * or continuous-shock records behind a shared base pointer. Reading the container first registers
 * both record types, then fills the dictionary.
 */
#pragma once

#include <memory>
#include <mutex>

#include "engine/storage/ContentTypes.h"
#include "game/Scripts/Game/TobbleModule/Configs/CharacterEffectConfig.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::TobbleModule::Configs {

// The settings of each body effect by type; entries are "$type" records ("CharacterEffectConfig",
// "CharacterElectroshockContinuousEffectConfig").
class CharacterEffectsConfigsContainer {
public:
    using Dictionary = ::Utils::Collections::SerializableDictionary<TobbleEffect::TobbleBodyEffectType,
                                                                    std::shared_ptr<CharacterEffectConfig>>;

    const Dictionary& TobbleBodyEffects() const { return tobbleBodyEffects; }
    Dictionary& TobbleBodyEffects() { return tobbleBodyEffects; }

    // Can be called repeatedly and from several threads: call_once runs the registration a single
    // time, and concurrent callers wait until it is done.
    static void RegisterRecordTypes() {
        static std::once_flag once;
        std::call_once(once, [] {
            engine::ContentTypes::Register<CharacterEffectConfig, CharacterEffectConfig>(
                "CharacterEffectConfig");
            engine::ContentTypes::Register<CharacterEffectConfig,
                                           CharacterElectroshockContinuousEffectConfig>(
                "CharacterElectroshockContinuousEffectConfig");
        });
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        // Must come before the field below, whose entries name their concrete type and need those
        // names registered to be built.
        RegisterRecordTypes();
        reader.Field("tobbleBodyEffects", tobbleBodyEffects);
    }

private:
    Dictionary tobbleBodyEffects;
};

}  // namespace Game::TobbleModule::Configs
