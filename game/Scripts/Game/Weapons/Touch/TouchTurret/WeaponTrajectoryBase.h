#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Game::Weapons::Touch::TouchTurret {

// The dot pool of the predicted and drawn rows: `dotsCount` hidden dots ("TrajectoryDot", scale
// `spriteScale`, layer "Weapon", order 2) made as children when the component wakes. A copy keeps
// the copied dots (its refs point at the copy's children) and makes none.
class WeaponTrajectoryBase : public engine::Behaviour {
public:
    static constexpr const char* SortingLayerName = "Weapon";
    static constexpr const char* DotName = "TrajectoryDot";
    static constexpr int DotSortingOrder = 2;

    std::shared_ptr<engine::Sprite> dotSprite;
    float spriteScale = 1.0f;
    int dotsCount = 30;
    std::vector<engine::Ref<engine::SpriteRenderer>> dots;

    void Awake() override;
    // Adds one hidden dot to the pool.
    virtual void CreateDot();

    void ListRefs(engine::RefVisitor& refs) override;

protected:
    WeaponTrajectoryBase() = default;
    WeaponTrajectoryBase(const WeaponTrajectoryBase&) = default;
};

}  // namespace Game::Weapons::Touch::TouchTurret
