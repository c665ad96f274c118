#pragma once

#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

// One sprite piece of the character (a burst of the zombies, a shredded body): a masked sprite cut
// from the character's own sprites, placed by the order of its sorting group.
class ZombieTobbleParticle : public engine::ComponentT<ZombieTobbleParticle> {
public:
    engine::Ref<engine::SpriteMask> mask;
    engine::Ref<engine::SortingGroup> sortingGroup;

    engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer.Get(); }
    void SetSpriteRenderer(engine::SpriteRenderer* renderer) { spriteRenderer = renderer; }

    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(mask);
        refs(sortingGroup);
        refs(spriteRenderer);
    }

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};
