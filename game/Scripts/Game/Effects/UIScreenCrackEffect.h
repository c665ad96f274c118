#pragma once

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/Image.h"

namespace Game::Effects {

// A screen crack: when it starts it waits 5 s, fades its image out over 0.2 s and destroys its object.
class UIScreenCrackEffect : public engine::ComponentT<UIScreenCrackEffect> {
public:
    static constexpr float VisibleSeconds = 5.0f;
    static constexpr float FadeSeconds = 0.2f;

    engine::Ref<engine::Image> crackImage;

    void Start() override;
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Effects
