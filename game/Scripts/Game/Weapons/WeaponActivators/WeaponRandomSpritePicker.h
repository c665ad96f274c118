#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::WeaponActivators {

// Gives its renderer a uniformly random one of its sprites on the first frame.
class WeaponRandomSpritePicker final : public engine::ComponentT<WeaponRandomSpritePicker> {
public:
    void Start() override;

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(rend);
    }

    engine::Ref<engine::SpriteRenderer> rend;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

}  // namespace Game::Weapons::WeaponActivators
