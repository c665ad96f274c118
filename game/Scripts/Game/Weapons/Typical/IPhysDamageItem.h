#pragma once

#include "engine/base/Event.h"
#include "game/Scripts/Game/Weapons/Typical/IDamageItem.h"

namespace Game::Weapons::Typical {

// A damage item that hurts by physical contact; OnInteract follows every damaging hit.
class IPhysDamageItem : public IDamageItem {
public:
    virtual engine::Event<IPhysDamageItem*>& OnInteract() = 0;
};

}  // namespace Game::Weapons::Typical
