/*
 * Passes one progress value to both the fill and the shaking icon, and recolours the fill only
 * when the grade differs from the last one applied. Init has to run first, because SetProgress
 * does nothing while there is no config.
 */
#include "game/Scripts/Ui/HealthBar/HealthBar.h"

#include <utility>

#include "engine/scene/RefVisitor.h"

namespace Ui::HealthBar {

void HealthBar::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(progressBar);
    resultIcon.ListRefs(refs);
}

void HealthBar::OnDestroy() {
    // The shake restarts itself from a callback that holds the icon's address, so it has to end
    // with the component.
    resultIcon.Stop();
}

void HealthBar::Init(std::shared_ptr<const Config> configValue) {
    config = std::move(configValue);
    if (!config) {
        return;
    }
    if (ColoredProgressBar* bar = progressBar.Get()) {
        bar->Setup(config->ProgressDuration(), config->ChangeColorDuration(), config->ShineCoefficient());
    }
    resultIcon.Setup(config->resultIconShakeData);
}

void HealthBar::SetProgress(KoType koType, float value) {
    ColoredProgressBar* bar = progressBar.Get();
    if (bar == nullptr || config == nullptr || value == bar->Progress()) {
        return;
    }
    const auto& colorData = config->GetKoColorData(koType);
    bar->SetProgressSmooth(value);
    bar->SetShineSmooth(colorData, value);
    resultIcon.SetProgress(value);
    if (koType != currentKoType) {
        currentKoType = koType;
        bar->SetColorSmooth(colorData);
    }
}

}  // namespace Ui::HealthBar
