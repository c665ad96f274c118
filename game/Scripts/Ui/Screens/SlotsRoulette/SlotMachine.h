#pragma once

#include <string>
#include <vector>

#include "engine/async/Tween.h"
#include "engine/base/OrderedDictionary.h"
#include "engine/math/Vector2.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsDescriptions/CardData.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/Reel.h"

namespace Ui::Screens::SlotsRoulette {

// The machine's reels: a spin starts them one after the other, each turning longer than the one
// before, and stops each on the card drawn for it; SpinnigFinished comes once the last has settled.
class SlotMachine final : public engine::ComponentT<SlotMachine> {
public:
    static inline const char* ReelSpinSound = "UI/Slots/slots_reel_spin";
    static inline const char* ReelStopSound = "UI/Slots/slots_press_lever2";

    SlotMachine() = default;
    SlotMachine(const SlotMachine& other)
        : ComponentT(other),
          reels(other.reels),
          reelDelay(other.reelDelay),
          reelSpinnigDurationRange(other.reelSpinnigDurationRange),
          reelAccelDuration(other.reelAccelDuration),
          reelOneSpinDuration(other.reelOneSpinDuration),
          reelResultDurationRange(other.reelResultDurationRange),
          spinnigFinished(other.spinnigFinished) {}
    ~SlotMachine() override;

    std::vector<engine::Ref<Reel>> reels;
    float reelDelay = 0.35f;
    engine::Vector2 reelSpinnigDurationRange{1.0f, 1.6f};
    float reelAccelDuration = 0.5f;
    float reelOneSpinDuration = 0.15f;
    engine::Vector2 reelResultDurationRange{0.5f, 0.8f};

    bool IsSpinnig() const { return isSpinnig; }
    engine::BoundEvent<>& SpinnigFinished() { return spinnigFinished; }
    int spinningReelsCount() const { return _spinningReelsCount; }
    // The spin time of each reel in the last spin (seconds after its start delay).
    const std::vector<float>& LastDurations() const { return lastDurations; }

    void Start() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(reels, spinnigFinished);
    }

    // Takes the cards of the slot-machine configuration and sets the reels up (once).
    void Setup();
    // Spins the reels to the cards (one id per reel); ignored while spinning, and refused (logged)
    // when there are fewer results than reels.
    void StartSpin(const std::vector<std::string>& spinResults, bool isTease);

private:
    void OnReelResultShowing();
    void OnLastReelResultShowing();
    void OnReelSpinningFinished();
    void Unsubscribe();

    engine::BoundEvent<> spinnigFinished;
    engine::OrderedDictionary<std::string, Game::BusinessLogic::Descriptions::SlotsDescriptions::CardData>
        cardDatas;
    bool isSpinnig = false;
    bool isSetUp = false;
    int _spinningReelsCount = 0;
    std::vector<float> lastDurations;
    struct Subscription {
        engine::Ref<Reel> reel;
        engine::BoundEvent<>::Listener showing;
        engine::BoundEvent<>::Listener finished;
        engine::BoundEvent<>::Listener lastShowing;
        bool isLast = false;
    };
    std::vector<Subscription> subscriptions;
    engine::TweenPtr spinSoundDelay;
};

}  // namespace Ui::Screens::SlotsRoulette
