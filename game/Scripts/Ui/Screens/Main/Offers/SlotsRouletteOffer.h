#pragma once

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace Ui::Screens::Main::Offers {

// The slot-machine button of the HUD's offers column: opens the roulette screen with the bear
// transition, except while the character is knocked out.
class SlotsRouletteOffer final : public engine::ComponentT<SlotsRouletteOffer> {
public:
    SlotsRouletteOffer() = default;
    // A copy starts without its click handler.
    SlotsRouletteOffer(const SlotsRouletteOffer& other)
        : engine::ComponentT<SlotsRouletteOffer>(other), button(other.button) {}
    ~SlotsRouletteOffer() override;

    engine::Ref<engine::Button> button;

    void Start() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

    void OnClick();

private:
    void RemoveHandler();

    bool listening = false;
};

}  // namespace Ui::Screens::Main::Offers
