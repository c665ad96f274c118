#pragma once

#include <memory>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/HealthBarConfig.h"
#include "game/Scripts/Ui/HealthBar/ColoredProgressBar.h"
#include "game/Scripts/Ui/HealthBar/KOResultIcon.h"

namespace Ui::HealthBar {

// Joins the coloured fill and the shaking result icon: one progress value and the current grade.
class HealthBar final : public engine::ComponentT<HealthBar> {
public:
    using KoType = Game::BusinessLogic::Descriptions::KoDescriptions::TobbleKoType;
    using Config = Game::BusinessLogic::Descriptions::HealthBarConfig;

    engine::Ref<ColoredProgressBar> progressBar;
    KOResultIcon resultIcon;

    // Copies the durations, the shine coefficient and the shake data of the config.
    void Init(std::shared_ptr<const Config> config);
    // Nothing when value equals the bar's Progress; else fill, shine, shake pause, and the grade's
    // colours when the grade changed.
    void SetProgress(KoType koType, float value);

    KoType CurrentKoType() const { return currentKoType; }

    void ListRefs(engine::RefVisitor& refs) override;
    void OnDestroy() override;

private:
    std::shared_ptr<const Config> config;
    KoType currentKoType = KoType::Ko;
};

}  // namespace Ui::HealthBar
