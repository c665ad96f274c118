/*
 * Ties the common block settings to the interstitial format, so lookups can match the block
 * against the supported flags.
 */
#pragma once

#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdModuleSettings.h"

namespace Modules::Advertising {

// The simulator's interstitial block.
class InterstitialSettings final : public AdModuleSettings {
public:
    General::Abstraction::AdModule ModuleType() const override {
        return General::Abstraction::AdModule::Interstitial;
    }
};

}  // namespace Modules::Advertising
