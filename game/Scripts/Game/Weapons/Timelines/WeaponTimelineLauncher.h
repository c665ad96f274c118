#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/Weapons/Timelines/IWeaponAdditionalAnimation.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponTimelineSignalReceiver.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"
#include "game/Scripts/Utils/Timeline/Runtime/PlayableDirectorBinder.h"

namespace Game::Weapons::Timelines {

// Plays one named timeline of the weapon's record (a reload, a shot, an idle loop) on the weapon's
// director, bound through its binder, once or looping, with its additional animations beside it.
// OnStarted comes when the timeline signals its own name, OnCompleted after each timeline length.
// The completion timer belongs to the launcher: a relaunch replaces it, Stop and destruction end
// it. Its own Stop (rewind, stop, clear, drop) is not the contract's, which does nothing on it.
class WeaponTimelineLauncher final : public Typical::Launchers::LauncherBase {
public:
    engine::Event<> OnStarted;
    engine::Event<> OnCompleted;
    bool Disabled = false;
    engine::Ref<WeaponTimelineSignalReceiver> signalReceiver;
    std::string timelineAssetName;
    bool isLoop = false;
    engine::Ref<engine::PlayableDirector> playableDirector;
    engine::Ref<::Utils::Timeline::PlayableDirectorBinder> binder;
    std::vector<std::unique_ptr<IWeaponAdditionalAnimation>> additionalAnimations;

    WeaponTimelineLauncher() = default;
    WeaponTimelineLauncher(const WeaponTimelineLauncher& other);
    ~WeaponTimelineLauncher() override;

    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    // KeyNotFoundException for a name the record's timeline table lacks.
    void Launch(bool isRevert) override;
    void Stop();
    void Reset();
    std::unique_ptr<LauncherBase> Clone() const override {
        return std::make_unique<WeaponTimelineLauncher>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

    bool IsAnimating() const { return isAnimating; }

private:
    void OnReact(const std::string& name);
    void Completed();
    void DropTimer();

    std::shared_ptr<WeaponConfig> weaponConfig;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer> timer;
    engine::Ref<WeaponTimelineSignalReceiver> subscribed;
    bool isAnimating = false;
};

}  // namespace Game::Weapons::Timelines
