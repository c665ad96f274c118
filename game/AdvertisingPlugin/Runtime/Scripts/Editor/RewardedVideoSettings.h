/*
 * Marks a block of common settings as the rewarded video's; the format value is all it adds.
 */
#pragma once

#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdModuleSettings.h"

namespace Modules::Advertising {

// The simulator's rewarded-video block.
class RewardedVideoSettings final : public AdModuleSettings {
public:
    General::Abstraction::AdModule ModuleType() const override {
        return General::Abstraction::AdModule::RewardedVideo;
    }
};

}  // namespace Modules::Advertising
