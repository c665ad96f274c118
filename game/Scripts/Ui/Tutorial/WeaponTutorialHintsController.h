#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Ui/Tutorial/WeaponTutorialHint.h"
#include "game/Scripts/Ui/Tutorial/WeaponTutorialHintType.h"

namespace Game::Weapons {
class WeaponItem;
}
namespace Game::Weapons::WeaponSwitch {
class WeaponSwitcher;
}
namespace Game::TobbleModule {
class TobbleFingerWeapon;
}
namespace Ui::Components {
class TemplatesDataComponent;
}

namespace Ui::Tutorial {

// Shows the current weapon's tutorial hint after a delay, hides it while the player manipulates the
// weapon and schedules it again once the player stops; a knock-out hides it, a spawn schedules it.
// A weapon used for the first time shows it after its first-show delay, and only when its
// configuration asks for a hint on start; later uses after its show delay. At most one pending show.
class WeaponTutorialHintsController final : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    static constexpr const char* TutorialHintName = "TutorialHint";
    static constexpr const char* Fingerid = "Finger";

    WeaponTutorialHintsController(const Components::TemplatesDataComponent* templates,
                                  engine::RectTransform* parent);
    ~WeaponTutorialHintsController() override;

    void ShowHint(const std::string& id, bool show);
    void StopHint();
    void ResetHint(const std::string& id, bool isStarted, bool hold);
    void Drop() override;

    // The animations of each hint type.
    const std::map<WeaponTutorialHintType, std::vector<std::string>>& HintData() const { return hintData; }
    WeaponTutorialHint* Hint() const { return hint.get(); }
    // A show is pending.
    bool IsScheduled() const { return timer != nullptr; }
    // Seconds until the pending show (negative without one).
    float ScheduledDelay() const { return timer ? timer->timeStep() - timer->timeElapsed() : -1.0f; }

private:
    using WeaponConfig = Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    using CharacterConfig = Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfig;

    void OnCreateWeapon(Game::Weapons::WeaponItem* weaponItem);
    void OnCreateFinger(Game::TobbleModule::TobbleFingerWeapon* finger);
    void OnDestroyWeapon();
    void OnTobbleKilled(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config);
    void OnCharacterSpawned(Game::TobbleModule::Tobble* tobble,
                            const std::shared_ptr<CharacterConfig>& config);
    void OnWeaponManipulationStarted(bool isStarted, bool hold);
    void OnFingerManipulationStarted(bool isStarted, bool hold);
    // The timing rule of a weapon just taken.
    void ScheduleFirstHint(const std::string& id);
    void Schedule(const std::string& id, float delay);
    void DropTimer();
    void ForgetWeaponItem();
    void ForgetFinger();
    std::shared_ptr<const WeaponConfig> Config(const std::string& id) const;
    std::string CurrentId() const;

    std::map<WeaponTutorialHintType, std::vector<std::string>> hintData;
    std::shared_ptr<Game::Weapons::WeaponSwitch::WeaponSwitcher> switcher;
    std::shared_ptr<Game::GameServices::CharacterServices::ICharacterService> characterService;
    engine::Ref<Game::Weapons::WeaponItem> currentWeaponItem;
    // The switcher owns the finger; a replaced one is gone before the next is announced.
    std::weak_ptr<Game::TobbleModule::TobbleFingerWeapon> fingerWeapon;
    std::unique_ptr<WeaponTutorialHint> hint;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer> timer;
};

}  // namespace Ui::Tutorial
