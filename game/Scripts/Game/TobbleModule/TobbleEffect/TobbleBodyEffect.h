#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyEffectMark.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyEffectType.h"

namespace Game::TobbleModule {
class Tobble;
}
namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}
namespace Game::TobbleModule::Configs {
class CharacterEffectConfig;
}

namespace Game::TobbleModule::TobbleEffect {

// The base of the character's code-driven body effects: at most one per type and character, made by
// the character root on the first request. Show puts a mark on every part with a template (and,
// when configured, ends the effect after its duration); Drop destroys the marks it made.
class TobbleBodyEffect : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    TobbleBodyEffect(std::shared_ptr<Configs::CharacterEffectConfig> config, Tobble* tobble);
    ~TobbleBodyEffect() override;

    bool IsShowing() const { return isShowing; }
    TobbleBodyEffectType EffectType() const;
    const std::vector<engine::Ref<TobbleBodyEffectMark>>& BodyMarks() const { return bodyMarks; }
    Tobble* GetTobble() const { return tobble; }

    void Drop() override;
    virtual void Show();

    // The part's mark, made from its template under the part's object; none without a template.
    TobbleBodyEffectMark* CreateEffectPart(Parts::TobbleSkeletonPart& part, bool playAutomatically);

protected:
    std::shared_ptr<Configs::CharacterEffectConfig> config;
    Tobble* tobble = nullptr;
    std::vector<engine::Ref<TobbleBodyEffectMark>> bodyMarks;
    bool isShowing = false;
};

}  // namespace Game::TobbleModule::TobbleEffect
