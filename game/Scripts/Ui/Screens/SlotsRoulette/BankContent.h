#pragma once

#include "engine/async/Tween.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsRouletteContent.h"

namespace Ui::Screens::SlotsRoulette {

// The bank panel: two pages of spin packs and a dancing bear. Its close button turns from the first
// page to the second, and from the second back to the machine.
class BankContent final : public engine::ComponentT<BankContent, SlotsRouletteContent> {
public:
    // One sway of the bear's idle loop (seconds; it sways back in as long again).
    static constexpr float BearSwayDuration = 0.45f;

    BankContent() = default;
    BankContent(const BankContent& other)
        : ComponentT(other),
          closeButton(other.closeButton),
          screen1(other.screen1),
          screen2(other.screen2),
          bearRoot(other.bearRoot) {}
    ~BankContent() override;

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> screen1;
    engine::Ref<engine::GameObject> screen2;
    // The bear drawn by the template; its idle loop plays while the panel shows.
    engine::Ref<engine::Transform> bearRoot;

    void Show() override;
    void OnDestroy() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(closeButton, screen1, screen2, bearRoot);
    }

    void OnCloseButtonClicked();
    bool IsBearAnimating() const { return bearAnimation && bearAnimation->IsPlaying(); }

private:
    void Unwire();
    void StopBear();

    engine::BoundEvent<>::Listener closeListener;
    bool wired = false;
    engine::TweenPtr bearAnimation;
};

}  // namespace Ui::Screens::SlotsRoulette
