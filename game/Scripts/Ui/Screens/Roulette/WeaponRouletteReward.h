#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteDescriptions/WeaponRouletteData.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Roulette/RouletteReward.h"

namespace Ui::Screens::Roulette {

// Fragments of a weapon: the result card slides in, a gear flies from the cell into its bar for each
// fragment won (the cell counts down, the card up to its total) and, when the weapon is complete, the
// unlock show plays. The screen has granted the fragments before ApplyReward.
class WeaponRouletteReward final : public RouletteReward {
public:
    using Data = Game::BusinessLogic::Descriptions::RouletteDescriptions::WeaponRouletteData;
    static constexpr const char* TitleFlagText = "YOU WON {0} FRAGMENTS";
    static constexpr const char* GearFlyingTemplateName = "GearsFlying";
    static constexpr const char* WeaponResultCardKey = "_WeaponResultCard";
    static constexpr const char* GearSliderKey = "_ResultGearSlider";
    static constexpr const char* GearTextCountKey = "_ResultGearTextCount";
    static constexpr const char* WeaponResultTitleTextKey = "_WeaponResultTitleText";
    static constexpr const char* WeaponResultImageKey = "_WeaponResultImage";
    static constexpr const char* UnlockingWeaponEffectObjectKey = "_UnlockingWeapon";
    static constexpr const char* GearSound = "UI/scroll";
    static constexpr const char* LevelUpSound = "UI/QVLevel_up";
    static constexpr const char* UnlockSound = "UI/small_prize";
    static constexpr float GearInterval = 0.1f;
    static constexpr float GearFlightTime = 0.2f;
    static constexpr float GearFadeDelay = 0.25f;
    static constexpr float GearFadeInterval = 0.2f;
    static constexpr float GearFadeTime = 0.3f;
    static constexpr float GearWait = 0.35f;

    WeaponRouletteReward(engine::GameObject* element, engine::Text* textCell_, std::shared_ptr<Data> data_,
                         Components::TemplatesDataComponent* templates);

    void Create() override;
    void ApplyReward() override;
    void Drop() override;

    // The weapon's fragments in the player model reach the total.
    bool CheckReward() const;
    int weaponResultGearsCount() const { return _weaponResultGearsCount; }
    int weaponResultTotalGearsCount() const { return _weaponResultTotalGearsCount; }
    std::size_t GearCount() const { return gears.size(); }

private:
    void ShowCount();
    void OnGearFlightStarted(std::size_t index);
    void RunUnlockShow();
    int Accumulated() const;

    engine::Ref<engine::Text> textCell;
    std::shared_ptr<Data> weaponRouletteData;
    engine::Ref<Components::TemplatesDataComponent> templatesData;
    engine::Ref<engine::RectTransform> weaponResultCardRect;
    engine::Ref<engine::Slider> weaponGearSlider;
    engine::Ref<engine::Text> gearTextCount;
    engine::Ref<engine::Text> resultTitle;
    engine::Ref<engine::Image> resultImage;
    engine::Ref<engine::GameObject> unlockingWeaponObject;
    int _weaponResultGearsCount = 0;
    int _weaponResultTotalGearsCount = 0;
    std::vector<engine::Ref<engine::GameObject>> gears;
};

}  // namespace Ui::Screens::Roulette
