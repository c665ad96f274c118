#pragma once

#include <string>

#include "engine/anim/skeletal/SkeletonGraphic.h"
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
    BankContent() = default;
    BankContent(const BankContent& other)
        : ComponentT(other),
          closeButton(other.closeButton),
          screen1(other.screen1),
          screen2(other.screen2),
          bearSkeleton(other.bearSkeleton) {}
    ~BankContent() override;

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> screen1;
    engine::Ref<engine::GameObject> screen2;
    // The bear's rig; the animation it plays on track 0 when the panel is made is the one Show loops.
    engine::Ref<engine::skeletal::SkeletonGraphic> bearSkeleton;

    // Takes the rig's track-0 animation as the bear's.
    void Awake() override;
    void Show() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(closeButton, screen1, screen2, bearSkeleton);
    }

    void OnCloseButtonClicked();
    const std::string& BearAnimation() const { return bearAnimation; }
    // The rig shows and loops the bear's animation on track 0.
    bool IsBearAnimating() const;

private:
    void Unwire();

    engine::BoundEvent<>::Listener closeListener;
    bool wired = false;
    std::string bearAnimation;
};

}  // namespace Ui::Screens::SlotsRoulette
