#pragma once

#include <memory>

#include "engine/async/Sequence.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/HealthBar/ResultIconShakeData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/KoDescriptions/TobbleKoResult.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Ui::HealthBar {

// The icon beside the health bar: it shakes (grow, rock ShakeTimes times, shrink, wait) over and
// over, the pause between shakes shorter as the knock-out comes closer; no shaking below the slow
// threshold.
class KOResultIcon {
public:
    using ShakeData = Game::BusinessLogic::Descriptions::HealthBar::ResultIconShakeData;
    using KoResult = Game::BusinessLogic::Descriptions::KoDescriptions::TobbleKoResult;
    using ResultSprites =
        ::Utils::Collections::SerializableDictionary<KoResult, std::shared_ptr<engine::Sprite>>;

    KOResultIcon() = default;
    // A copy starts without a running shake.
    KOResultIcon(const KOResultIcon& other)
        : containerTransfrom(other.containerTransfrom),
          resultImage(other.resultImage),
          resultIcons(other.resultIcons),
          shakeDelay(other.shakeDelay),
          shakeData(other.shakeData) {}
    KOResultIcon& operator=(const KOResultIcon&) = delete;
    ~KOResultIcon();

    engine::Ref<engine::Transform> containerTransfrom;
    engine::Ref<engine::Image> resultImage;
    ResultSprites resultIcons;

    void Setup(const ShakeData& data) { shakeData = data; }
    // The pause for the value (FastDelay at or above the fast threshold, SlowDelay at or above the
    // slow one, else none), then Shake.
    void SetProgress(float value);
    void Shake();
    void Stop();
    // Shows the result's sprite; a result without one shows the first sprite of resultIcons and logs
    // "{0} has not sprite." with the result's name.
    void SetResult(KoResult result);

    float ShakeDelay() const { return shakeDelay; }
    void ShakeDelay(float value) { shakeDelay = value; }
    bool IsShaking() const { return shakeSequence != nullptr; }
    const ShakeData& Data() const { return shakeData; }
    // The pause SetProgress picks for a value.
    static float DelayFor(const ShakeData& data, float value);

    void ListRefs(engine::RefVisitor& refs) {
        refs(containerTransfrom);
        refs(resultImage);
    }

private:
    std::shared_ptr<engine::Sequence> shakeSequence;
    float shakeDelay = -1.0f;
    ShakeData shakeData;
};

}  // namespace Ui::HealthBar
