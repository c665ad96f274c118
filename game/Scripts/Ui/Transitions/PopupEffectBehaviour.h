#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Ui/UiManager/EffectBehaviour.h"

namespace Ui::Transitions {

// The popup show/hide effect the popup factory adds: "_Root" (which needs a canvas group) scales
// 1.1 -> 1 and fades 0 -> 1 together with the optional "_Background" image, in FadeTime; hiding
// runs the reverse from the current values. State is Showed (Hidden) once the show (hide) has ended.
class PopupEffectBehaviour final : public UiManager::EffectBehaviour {
public:
    enum class Effects : std::uint8_t { Scale = 1, Alpha = 2, All = 3 };

    static inline const std::string CanvasGroupName = "_Root";
    static inline const std::string BackgroundName = "_Background";
    static constexpr float FadeTime = 0.2f;

    PopupEffectBehaviour(std::weak_ptr<UiManager::EffectGuiBehaviour> window, Effects effects);
    ~PopupEffectBehaviour() override;

    void Show() override;
    void Hide() override;
    void Drop() override;

private:
    bool Has(Effects effect) const;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> backgroundImage;
    Basement::ZuvekFramework::Futures::IFuturePtr future;
    // A show still running when the hide starts goes on beside it.
    Basement::ZuvekFramework::Futures::IFuturePtr showFuture;
    Effects effects;
};

}  // namespace Ui::Transitions
