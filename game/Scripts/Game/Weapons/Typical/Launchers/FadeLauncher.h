#pragma once

#include <memory>

#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"

namespace Game::Weapons::Typical::Launchers {

// After `delay` seconds of game time fades the sprite from its current alpha to 1 (`fadeIn`) or 0 over
// `fadeTime` seconds, then disables the collider when one is set. The delay timer and the fade belong
// to the launcher: Drop (and destruction) cancels both.
class FadeLauncher final : public LauncherBase {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float delay = 0.0f;
    float fadeTime = 0.0f;
    bool fadeIn = false;
    engine::Ref<engine::Collider2D> collider2D;

    FadeLauncher() = default;
    FadeLauncher(const FadeLauncher& other);
    ~FadeLauncher() override;

    void Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& /*weaponConfig*/) override {}
    void Launch(bool isRevert) override;
    void Drop() override;
    std::unique_ptr<LauncherBase> Clone() const override { return std::make_unique<FadeLauncher>(*this); }
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void StartFade();
    void CancelFade();

    Basement::ZuvekFramework::Futures::IFuturePtr fade;
};

}  // namespace Game::Weapons::Typical::Launchers
