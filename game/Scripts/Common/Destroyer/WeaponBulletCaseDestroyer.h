#pragma once

#include <memory>

#include "engine/scene/ComponentT.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"
#include "game/Scripts/Common/Destroyer/BaseSceneObjectDestroyer.h"

namespace Common::Destroyer {

// The plain destroyer a bullet shell carries; the weapon hands it its pool, which it does not use.
class WeaponBulletCaseDestroyer final
    : public engine::ComponentT<WeaponBulletCaseDestroyer, BaseSceneObjectDestroyer> {
public:
    void Init(const std::shared_ptr<Modules::General::HelperClasses::Pool>& /*pool*/) {}
};

}  // namespace Common::Destroyer
