#pragma once

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Ui::Popups::Ko {

// The small moves the grade animations share, each an unstarted future (a group runs it).
class KoAnimationSteps {
public:
    using FuturePtr = Basement::ZuvekFramework::Futures::IFuturePtr;

    static constexpr float ResultLift = 2000.0f;

    // The rectangle's anchored y rises by ResultLift in the time (linear), off the top of the screen.
    static FuturePtr MoveUp(const engine::Ref<engine::RectTransform>& rect, float time);
    // The anchored position from where it is to the point (linear).
    static FuturePtr MoveTo(const engine::Ref<engine::RectTransform>& rect, const engine::Vector2& to,
                            float time);
    static FuturePtr MoveFromTo(const engine::Ref<engine::RectTransform>& rect, const engine::Vector2& from,
                                const engine::Vector2& to, float time);
    // The image's alpha from its current value (or from a value) to a value (linear).
    static FuturePtr FadeImage(const engine::Ref<engine::Image>& image, float to, float time);
    static FuturePtr FadeImage(const engine::Ref<engine::Image>& image, float from, float to, float time);
    // The image's rectangle scaled uniformly from its current scale to a value (linear).
    static FuturePtr ScaleImage(const engine::Ref<engine::Image>& image, float from, float to, float time);
    static FuturePtr ScaleImageTo(const engine::Ref<engine::Image>& image, float to, float time);
    // All the futures in parallel (nulls left out), started. Variadic, as a braced list inside a step
    // routine does not compile with every compiler.
    template <class... Parts>
    static FuturePtr RunTogether(const Parts&... parts) {
        std::vector<FuturePtr> list;
        (list.push_back(parts), ...);
        return RunAll(list);
    }
    static FuturePtr RunAll(const std::vector<FuturePtr>& parts);

    static engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image);
    static void SetActive(const engine::Ref<engine::Image>& image, bool active);
    static void SetActive(const engine::Ref<engine::RectTransform>& rect, bool active);
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
};

}  // namespace Ui::Popups::Ko
