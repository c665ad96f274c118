#pragma once

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Destroyer/CommonSceneObjectDestroyer.h"
#include "game/Scripts/Game/TobbleModule/Components/ITobbleDamageMarkFade.h"

namespace Game::TobbleModule::Components {

// One mark of a mark set: hidden until revealed, then stays markStayTime seconds (scaled time; -1 or
// less: until hidden from outside), optionally fades its sprites over timeToFade, and hides itself;
// with destroySceneObjectOnFinish its destroyer then removes it (after the destroyer's delay).
class TobbleDamageMarkFade : public engine::ComponentT<TobbleDamageMarkFade>, public ITobbleDamageMarkFade {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> FadingSpriteRenderers;
    bool fadeWithSprite = false;
    float markStayTime = 5.0f;
    bool destroySceneObjectOnFinish = false;
    // Removes the finished mark; without one the mark's object is destroyed directly.
    engine::Ref<Common::Destroyer::CommonSceneObjectDestroyer> sceneObjectDestroyer;
    float timeToFade = 2.0f;

    void Initialize() override;
    void ApplyDamage() override;
    // True while the stay or the fade runs.
    bool IsFading() const { return running; }

    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(FadingSpriteRenderers);
        refs(sceneObjectDestroyer);
    }

private:
    void Finish();

    bool running = false;
};

}  // namespace Game::TobbleModule::Components
