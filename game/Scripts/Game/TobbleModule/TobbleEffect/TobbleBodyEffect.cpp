/*
 * Puts a mark on each skeleton part whose type has a template and takes the marks away again. Show
 * raises isShowing, arms the optional timer and fills bodyMarks through CreateEffectPart. Drop
 * walks that same list, then clears the flag and the list so that the effect can be shown again.
 * Subclasses work on the same list and flag.
 */
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyEffect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Configs/CharacterEffectConfig.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleEffect {

using Basement::ZuvekFramework::AppEngine::Timer;

TobbleBodyEffect::TobbleBodyEffect(std::shared_ptr<Configs::CharacterEffectConfig> config_, Tobble* tobble_)
    : config(std::move(config_)), tobble(tobble_) {}

TobbleBodyEffect::~TobbleBodyEffect() = default;

TobbleBodyEffectType TobbleBodyEffect::EffectType() const {
    return config->effectType;
}

void TobbleBodyEffect::Show() {
    // A second Show while the first still runs would put a second set of marks on the parts.
    if (isShowing) {
        return;
    }
    isShowing = true;
    // A dropped effect the root kept is shown again: it takes new timers from here on.
    Reuse();
    if (config->needToTurnOffAfterDuration) {
        Tobble* owner = tobble;
        const TobbleBodyEffectType type = config->effectType;
        // The callback captures the character and the type, not this effect, and ends it through
        // the character.
        Timer::Create(config->effectDuration, Timer::Action([owner, type] { owner->StopBodyEffect(type); }),
                      this, true);
    }
    if (tobble == nullptr || tobble->Skeleton() == nullptr) {
        return;
    }
    for (Parts::TobbleSkeletonPart* part : tobble->Skeleton()->Parts()) {
        CreateEffectPart(*part, true);
    }
}

TobbleBodyEffectMark* TobbleBodyEffect::CreateEffectPart(Parts::TobbleSkeletonPart& part,
                                                         bool playAutomatically) {
    auto* data = part.PartDataComponent();
    if (data == nullptr) {
        return nullptr;
    }
    const auto& templates = config->bodyMarksTemplates.Dictionary();
    if (!templates.ContainsKey(data->partType)) {
        return nullptr;
    }
    auto original = templates.At(data->partType).Get();
    if (!original) {
        return nullptr;
    }
    engine::GameObject* made = engine::Object::Instantiate(original.get(), &data->GetTransform(), false);
    auto* mark = made->GetComponent<TobbleBodyEffectMark>();
    if (mark == nullptr) {
        // An instance without a mark component never enters bodyMarks, so Drop could not find it
        // later; it is destroyed here.
        engine::Object::Destroy(made);
        return nullptr;
    }
    if (playAutomatically) {
        mark->PlayEffect();
    }
    bodyMarks.emplace_back(mark);
    return mark;
}

void TobbleBodyEffect::Drop() {
    for (auto& mark : bodyMarks) {
        // A mark may have gone before the effect did, or be on its way out; both cases are
        // skipped, so DeInit and Destroy run only on a mark that is still in use.
        if (TobbleBodyEffectMark* live = mark.Get();
            live != nullptr && !live->GetGameObject().IsBeingDestroyed()) {
            live->DeInit();
            engine::Object::Destroy(&live->GetGameObject());
        }
    }
    isShowing = false;
    bodyMarks.clear();
    DroppableItemBase::Drop();
}

}  // namespace Game::TobbleModule::TobbleEffect
