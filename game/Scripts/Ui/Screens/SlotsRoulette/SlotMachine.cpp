/*
 * Runs a group of reels as one spin. Setup hands them the configured card pictures and subscribes
 * to their events; StartSpin gives each reel a longer run than the one before and counts down
 * their finish events until the machine reports its own. The loop sound starts on a separate timer
 * and is stopped by the last reel's result, or by OnDestroy if a spin is still running. Listeners
 * capture this, so they are removed before the machine goes.
 */
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotMachine.h"

#include <algorithm>
#include <exception>

#include "engine/async/Tweens.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SlotsRouletteServices/SlotsRouletteService.h"

namespace Ui::Screens::SlotsRoulette {

namespace {

constexpr const char* LogTag = "[SlotMachine] ";

// Sorting the two ends lets a range be entered in either order: {1.6, 1.0} draws from the same
// values as {1.0, 1.6}.
float Uniform(const engine::Vector2& range) {
    return engine::Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

}  // namespace

SlotMachine::~SlotMachine() {
    if (spinSoundDelay) {
        spinSoundDelay->Kill();
    }
}

void SlotMachine::Start() {
    Setup();
}

void SlotMachine::OnDestroy() {
    Unsubscribe();
    if (spinSoundDelay) {
        spinSoundDelay->Kill();
        spinSoundDelay.reset();
    }
    // Closed mid-spin (the screen's back key): the reels never reach their stop, so their loop is
    // stopped here.
    if (isSpinnig) {
        isSpinnig = false;
        Common::Sound::InterfaceSounds::Current().Stop(ReelSpinSound, false);
    }
}

void SlotMachine::Unsubscribe() {
    for (auto& subscription : subscriptions) {
        // A reel may have been destroyed before the machine; its reference then gives null and
        // there is nothing to remove.
        if (Reel* reel = subscription.reel.Get()) {
            reel->ResultShowing().RemoveListener(subscription.showing);
            reel->SpinningFinished().RemoveListener(subscription.finished);
            if (subscription.isLast) {
                reel->ResultShowing().RemoveListener(subscription.lastShowing);
            }
        }
    }
    subscriptions.clear();
}

void SlotMachine::Setup() {
    if (isSetUp) {
        return;
    }
    // Set before the configuration is read, so a failed read is not tried again, and a second call
    // cannot add the listeners twice.
    isSetUp = true;
    const auto service = Game::GameServices::GameServicesHub::SlotsRouletteService();
    const auto config = service ? service->Config() : nullptr;
    if (config) {
        try {
            cardDatas = config->CardDatas();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string(LogTag) + "the cards cannot be read: " + error.what());
        }
    } else {
        engine::Log::Warning(std::string(LogTag) + "no slot-machine record: the reels show no cards");
    }
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const auto& [id, card] : cardDatas) {
        sprites.push_back(card.Sprite.Get());
    }
    for (std::size_t i = 0; i < reels.size(); ++i) {
        Reel* reel = reels[i].Get();
        if (reel == nullptr) {
            continue;
        }
        reel->Setup(sprites);
        Subscription subscription;
        subscription.reel = reels[i];
        subscription.showing = reel->ResultShowing().AddListener([this] { OnReelResultShowing(); });
        subscription.finished = reel->SpinningFinished().AddListener([this] { OnReelSpinningFinished(); });
        // The last reel gets a second listener on the same event: its result plays the stop sound
        // like the others and also ends the spin loop.
        if (i + 1 == reels.size()) {
            subscription.isLast = true;
            subscription.lastShowing =
                reel->ResultShowing().AddListener([this] { OnLastReelResultShowing(); });
        }
        subscriptions.push_back(std::move(subscription));
    }
}

void SlotMachine::StartSpin(const std::vector<std::string>& spinResults, bool isTease) {
    if (isSpinnig) {
        return;
    }
    // Covers a spin asked for before Start has run; after that it returns at once.
    Setup();
    if (spinResults.size() < reels.size()) {
        engine::Log::Error(std::string(LogTag) + std::to_string(spinResults.size()) + " results for " +
                           std::to_string(reels.size()) + " reels: no spin");
        return;
    }
    isSpinnig = true;
    lastDurations.assign(reels.size(), 0.0f);
    // The running sum starts at the longest time and grows with each reel. With the default range,
    // the first reel gets 2.6 to 3.2 s and the second 3.6 to 4.8 s. A tease adds the full 1.6 s
    // for the last reel instead of a random time, which draws out the wait.
    float d = std::max(reelSpinnigDurationRange.x, reelSpinnigDurationRange.y);
    for (std::size_t i = 0; i < reels.size(); ++i) {
        std::shared_ptr<engine::Sprite> finish;
        // An id that is not among the cards leaves the finishing sprite null; the reel still spins
        // and stops.
        if (const auto* card = cardDatas.Find(spinResults[i])) {
            finish = card->Sprite.Get();
        }
        const float resultDuration = Uniform(reelResultDurationRange);
        const bool last = i + 1 == reels.size();
        d += isTease && last ? std::max(reelSpinnigDurationRange.x, reelSpinnigDurationRange.y)
                             : Uniform(reelSpinnigDurationRange);
        lastDurations[i] = d;
        if (Reel* reel = reels[i].Get()) {
            reel->StartSpin(finish, reelDelay * static_cast<float>(i), d, reelAccelDuration,
                            reelOneSpinDuration, resultDuration);
        }
    }
    _spinningReelsCount = static_cast<int>(reels.size());
    if (spinSoundDelay) {
        spinSoundDelay->Kill();
    }
    // With the defaults the loop starts after 0.85 s, when the second reel is due to reach full
    // speed. The timer is kept so that a new spin or OnDestroy can cancel it.
    spinSoundDelay = engine::Tweens::DelayedCall(
                         reelDelay + reelAccelDuration,
                         [] { Common::Sound::InterfaceSounds::Current().PlayLoop(ReelSpinSound, true); },
                         engine::TimeClock::Realtime)
                         ->SetTarget(engine::ObjectRef(this));
    // With no reels no finish event would ever come, so the handler is called directly: the count
    // drops to -1 and the spin ends.
    if (_spinningReelsCount == 0) {
        OnReelSpinningFinished();
    }
}

void SlotMachine::OnReelResultShowing() {
    Common::Sound::InterfaceSounds::Current().Play(ReelStopSound);
}

void SlotMachine::OnLastReelResultShowing() {
    Common::Sound::InterfaceSounds::Current().Stop(ReelSpinSound, true);
}

void SlotMachine::OnReelSpinningFinished() {
    --_spinningReelsCount;
    if (_spinningReelsCount <= 0 && isSpinnig) {
        // Cleared before the event, so a listener can start the next spin from inside its handler.
        isSpinnig = false;
        spinnigFinished.Invoke();
    }
}

}  // namespace Ui::Screens::SlotsRoulette
