#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/TobbleModule/Components/ITobbleDamageMarkFade.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}
namespace Game::TobbleModule {
class Tobble;
}

namespace Game::TobbleModule::Components {

// One step of a texture mark: the alpha its sprite reaches.
struct TextureMarkState {
    float alpha = 0.0f;
};

// A mark that steps through alpha states on repeated hits and, once past the last, shows lastState;
// each hit shows it for markStayTime seconds, after which it hides itself (and lastState) and starts
// over. A knock-out stops the wait. No code of the character drives it; it answers
// ITobbleDamageMarkFade for templates that use it.
class TobbleDamageTextureMarkFade : public engine::ComponentT<TobbleDamageTextureMarkFade>,
                                    public ITobbleDamageMarkFade {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    int sortingOrder = 0;
    std::vector<TextureMarkState> states;
    engine::Ref<engine::SpriteRenderer> lastState;
    float markAppearSpeed = 1.0f;
    float markStayTime = 5.0f;
    float markDisappearTime = 1.0f;
    bool destroySceneObjectOnFinish = false;
    Tobble* character = nullptr;

    int CurrentDamageTimes() const { return currentDamageTimes; }
    // True while a stay is being waited out.
    bool IsWaiting() const { return waiting; }

    // Listens for the knock-out (which ends the wait) and warns that the mark is not fully built.
    void Initialize() override;
    void ApplyDamage() override;

    void Update() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(spriteRenderer);
        refs(lastState);
    }

private:
    using WeaponConfigPtr = std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>;

    void OnKilled(const std::string& weaponId, const WeaponConfigPtr& config);
    void StartWait(engine::SpriteRenderer& renderer);
    void Unsubscribe();

    int currentDamageTimes = 0;
    bool waiting = false;
    bool subscribed = false;
    long waitedMilliseconds = 0;
    long stayMilliseconds = 0;
};

}  // namespace Game::TobbleModule::Components
