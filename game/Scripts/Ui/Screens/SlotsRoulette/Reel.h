#pragma once

#include <memory>
#include <vector>

#include "engine/async/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Ui::Screens::SlotsRoulette {

// One reel: a column of card images in a vertical layout that is moved up one card at a time; each
// step sends the top card to the bottom with a random picture, and the last steps bring the result
// card to the middle, where it settles with an elastic bounce.
class Reel final : public engine::ComponentT<Reel> {
public:
    Reel() = default;
    Reel(const Reel& other)
        : ComponentT(other),
          cardParentTransfrom(other.cardParentTransfrom),
          verticalLayoutGroup(other.verticalLayoutGroup),
          cardImages(other.cardImages),
          spinningFinished(other.spinningFinished),
          resultShowing(other.resultShowing) {}

    engine::Ref<engine::RectTransform> cardParentTransfrom;
    engine::Ref<engine::VerticalLayoutGroup> verticalLayoutGroup;
    std::vector<engine::Ref<engine::Image>> cardImages;

    engine::BoundEvent<>& SpinningFinished() { return spinningFinished; }
    engine::BoundEvent<>& ResultShowing() { return resultShowing; }

    // Full-speed card steps of a spin of the duration: its whole number of one-step times, plus one.
    static int RunSteps(float duration, float oneSpinDuration);

    // Remembers the pictures and gives every card a random one.
    void Setup(std::vector<std::shared_ptr<engine::Sprite>> sprites);
    // Spins after the delay (seconds) and stops on the finishing picture.
    void StartSpin(std::shared_ptr<engine::Sprite> finishCardSprite, float delay, float duration,
                   float accelDuration, float oneSpinDuration, float resultDuration);
    bool IsSpinning() const { return spin && spin->IsActive() && !spin->IsComplete(); }

    int spinsCount() const { return _spinsCount; }
    float spinnigOffsetY() const { return _spinnigOffsetY; }
    engine::Image* LastCardImage() const;
    // The picture of the card image now in the middle (the result once settled).
    engine::Image* MiddleCardImage() const;

    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(cardParentTransfrom, verticalLayoutGroup, cardImages, spinningFinished, resultShowing);
    }

private:
    void CardStep();
    void MoveTo(float y);
    std::shared_ptr<engine::Sprite> RandomSprite() const;

    engine::BoundEvent<> spinningFinished;
    engine::BoundEvent<> resultShowing;
    std::vector<std::shared_ptr<engine::Sprite>> cardSprites;
    float _spinnigOffsetY = 0.0f;
    int _spinsCount = 0;
    engine::TweenPtr spin;
};

}  // namespace Ui::Screens::SlotsRoulette
