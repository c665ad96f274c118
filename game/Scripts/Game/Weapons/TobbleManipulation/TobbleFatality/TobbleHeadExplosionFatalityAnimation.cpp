/*
 * Plays the head explosion as a set of independent timers around one shared counter. StartFatality
 * finds the character, starts the speech for each listed part and creates two timers per part, one
 * to tear it off and one to hide it. Each hiding timer lowers the counter in Pending and calls
 * Finish, which runs the end action when the counter reaches zero. Initialize has to come before
 * StartFatality, since without a damage config the end action is all there is to run, and it is
 * still empty then.
 */
#include "game/Scripts/Game/Weapons/TobbleManipulation/TobbleFatality/TobbleHeadExplosionFatalityAnimation.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/WeaponDamageConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponEffectsConfig.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageCharacterService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePartDamageController.h"

namespace Game::Weapons::TobbleManipulation::TobbleFatality {

using Basement::ZuvekFramework::AppEngine::Timer;

// No timer is dropped here, unlike in Drop. The timer actions capture the shared state and the
// part but never this, so they can still run after the animation is gone.
TobbleHeadExplosionFatalityAnimation::~TobbleHeadExplosionFatalityAnimation() = default;

int TobbleHeadExplosionFatalityAnimation::ExplodedPartsCount() const {
    return pending != nullptr ? pending->parts : 0;
}

void TobbleHeadExplosionFatalityAnimation::Initialize(const std::shared_ptr<WeaponDamageConfig>& damage,
                                                      const std::shared_ptr<WeaponEffectsConfig>& effects,
                                                      std::function<void()> endAction) {
    damageConfig = damage;
    effectsConfig = effects;
    explodeAction = std::move(endAction);
}

// Being static, it works from the shared state alone. StartFatality may pass the member pending
// itself, which dies with the animation, so state must not be touched after end() is called.
// Clearing state->end first makes a second call do nothing.
void TobbleHeadExplosionFatalityAnimation::Finish(const std::shared_ptr<Pending>& state) {
    if (state->parts <= 0 && state->end) {
        // The end may release the animation: the action runs from a copy, and last.
        const std::function<void()> end = std::move(state->end);
        state->end = nullptr;
        end();
    }
}

void TobbleHeadExplosionFatalityAnimation::StartFatality() {
    // A repeated start stops the timers of the previous run and leaves its counter behind, so the
    // old run cannot lower the new count.
    DropTimers();
    // What the timers share: they outlive the animation once the end has released it (a timeline
    // shorter than the cut ends the fatality first; the cut still comes at 1.15 s).
    pending = std::make_shared<Pending>();
    // Copied rather than moved, so that the animation can be started again with the same end
    // action.
    pending->end = explodeAction;
    TobbleModule::Tobble* character = tobble;
    if (character == nullptr) {
        if (auto characters =
                Modules::General::Services::GetService<TobbleModule::IDamageCharacterService>()) {
            character = characters->CurrentTobble();
        }
    }
    TobbleModule::TobbleSkeleton* skeleton = character != nullptr ? character->Skeleton() : nullptr;
    // With nothing to play, the end action runs inside this call, before StartFatality returns.
    if (damageConfig == nullptr || skeleton == nullptr) {
        Finish(pending);
        return;
    }
    const auto* markData = damageConfig->TryGetMarkData(TearingOffMarkId);
    if (markData == nullptr && !damageConfig->ExplodedParts().empty()) {
        engine::Log::Warning(std::string("[TobbleHeadExplosionFatalityAnimation] no \"") + TearingOffMarkId +
                             "\" mark data; the parts are torn off without marks");
    }
    const auto bloodType =
        effectsConfig != nullptr ? effectsConfig->BloodType : TobbleModule::TobbleBloodType::None;
    // The tear-off needs the config after the animation may have been released, so its action
    // holds its own shared pointer.
    const std::shared_ptr<WeaponDamageConfig> config = damageConfig;
    const std::shared_ptr<Pending> state = pending;
    for (const auto& record : damageConfig->ExplodedParts()) {
        TobbleModule::Parts::TobbleSkeletonPart* part = skeleton->GetPart(record.partType);
        // A listed part that this skeleton lacks is skipped before it is counted. A counted part
        // without a hiding timer would keep the end action waiting for ever.
        if (part == nullptr) {
            continue;
        }
        const auto timeline = record.timelineAsset.Get();
        if (auto* face = character->Face()) {
            face->PlaySpeechAnimation(timeline, true);
        }
        ++state->parts;
        // The part is captured as a bare pointer, so the skeleton's parts have to outlive these
        // timers.
        const auto cut = [part, config, markData, bloodType] {
            part->Cut();
            part->DamageController().Kill();
            if (markData != nullptr) {
                // The local keeps hold of the loaded template until TearingOffDamage has returned,
                // as only a bare pointer is passed on.
                const auto marksTemplate = markData->damageMarksSetTemplate.Get();
                part->DamageMarks().TearingOffDamage(
                    bloodType, TobbleModule::MarkGroupType::SimpleDamageMarks, *config, TearingOffMarkId,
                    markData->markDamage, marksTemplate.get(), markData->damageMarksColor);
            }
        };
        timers.push_back(Timer::Create(CutDelay, Timer::Action(cut), nullptr, true));
        // The count falls even if the part has no data component to hide. With timelines of 2 s
        // and 3 s, parts goes from 2 to 1 at 2 s and to 0 at 3 s, when the end action runs.
        const auto off = [state, part] {
            if (auto* data = part->PartDataComponent()) {
                data->GetGameObject().SetActive(false);
            }
            --state->parts;
            Finish(state);
        };
        // A part without a timeline gets a duration of 0, so it is hidden without a wait and does
        // not hold back the others.
        const float duration = timeline != nullptr ? static_cast<float>(timeline->Duration()) : 0.0f;
        timers.push_back(Timer::Create(duration, Timer::Action(off), nullptr, true));
    }
    // No part listed: the end at once.
    Finish(state);
}

void TobbleHeadExplosionFatalityAnimation::DropTimers() {
    // The list is moved out first, so the member is already empty while the timers are being
    // dropped and a change to it cannot disturb the loop.
    auto running = std::move(timers);
    timers.clear();
    for (auto& timer : running) {
        if (timer != nullptr) {
            timer->Drop();
        }
    }
}

void TobbleHeadExplosionFatalityAnimation::Drop() {
    // The hiding timers are stopped before the base class is dropped, so they can no longer bring
    // the count to zero and run the end action.
    DropTimers();
    IFatalityAnimation::Drop();
}

}  // namespace Game::Weapons::TobbleManipulation::TobbleFatality
