#pragma once

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/Launcher.h"

namespace Game::Weapons::Typical::Launchers {

// A barrel launcher with a visible magazine: one cartridge disappears every (`fakePatronsBetween` + 1)
// shots, and a reset refills the magazine one cartridge at a time (game time) after `recycleDelay`.
class LauncherWithMagAnimation final : public Launcher {
public:
    std::vector<engine::Ref<engine::GameObject>> patrons;
    int fakePatronsBetween = 0;
    float recycleDelayBetweenPatrons = 0.0f;
    float recycleDelay = 0.0f;

    LauncherWithMagAnimation() = default;
    LauncherWithMagAnimation(const LauncherWithMagAnimation& other);
    ~LauncherWithMagAnimation() override;

    void Launch(bool isRevert) override;
    void Reset() override;
    void Stop() override;
    void Drop() override;
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<LauncherWithMagAnimation>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

    int PatronIndex() const { return patronIndex; }
    bool IsRefilling() const { return refill != nullptr && !refill->isFinished(); }

private:
    // Shows the cartridges whose turn has come; true when the refill is over.
    bool RefillStep(float deltaTime);
    void EndRefill();

    int patronIndex = 0;
    int fakePatronCount = 0;
    std::size_t refillNext = 0;
    float refillWait = 0.0f;
    Basement::ZuvekFramework::Futures::IFuturePtr refill;
};

}  // namespace Game::Weapons::Typical::Launchers
