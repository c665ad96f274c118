#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// With probability `crackingProbability` puts a crack on the screen: at a transform, or anywhere in
// the main camera's view of the scene "Game", optionally scaled and turned at random. Cracks stay.
class ScreenCrackingLauncher final : public LauncherBase {
public:
    engine::AssetRef<engine::GameObject> crackTemplate;
    float crackingProbability = 0.0f;
    bool positionedCrack = false;
    engine::Ref<engine::Transform> crackPositionTransform;
    bool randomizeSize = false;
    engine::Vector2 minMaxScale{1.0f, 1.0f};
    bool randomizeRotation = false;
    engine::Vector2 minMaxRotation{0.0f, 0.0f};

    ScreenCrackingLauncher() = default;
    ScreenCrackingLauncher(const ScreenCrackingLauncher& other);

    // Reads the half extents of the main camera's view.
    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void Launch(bool isRevert) override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<ScreenCrackingLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

    // The crack of the last launch (none when the draw failed).
    engine::GameObject* LastCrack() const { return lastCrack.Get(); }
    engine::Vector2 ScreenSize() const { return screenSize; }

private:
    engine::Vector2 screenSize;
    engine::Ref<engine::GameObject> lastCrack;
};

}  // namespace Game::Weapons::Typical::Launchers
