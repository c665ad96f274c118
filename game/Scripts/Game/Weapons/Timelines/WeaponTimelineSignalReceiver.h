#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"

namespace Game::Weapons::Timelines {

// Where a weapon's timelines report their start: their signal markers call React with the name of
// the timeline that reached its start signal.
class WeaponTimelineSignalReceiver final : public engine::ComponentT<WeaponTimelineSignalReceiver> {
public:
    engine::Event<const std::string&> OnReact;

    void React(const std::string& timelineAssetName) { OnReact.Invoke(timelineAssetName); }
};

}  // namespace Game::Weapons::Timelines
