/*
 * Checks how a body part is cut into slices: a container picks the list of mask textures for the
 * part's type, and the slicer makes one copy of a template per mask. The container is tested alone
 * first, then the slicer is run on parts of a spawned character.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/Scripts/Game/TobbleModule/Components/TobblePartSlicer.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::TobbleBodyPartsFlags;
using Game::TobbleModule::Components::TobblePartSlicer;
using Game::TobbleModule::Components::TobblePartSliceSpriteContainer;
using Masks = std::vector<std::shared_ptr<engine::Texture>>;
using TobblePartSlicerTest = TobbleFixture;

// Each call makes a new texture, and shared pointers compare by address, so two masks are equal
// only if they are the same object.
std::shared_ptr<engine::Texture> Mask() {
    return engine::Texture2D::Create(4, 4);
}

// The first entry sharing any flag wins; none without a shared flag.
TEST(TobblePartSliceSpriteContainerTest, TheFirstEntrySharingAFlagGivesTheMasks) {
    TobblePartSliceSpriteContainer container;
    const Masks head = {Mask()};
    const Masks arms = {Mask(), Mask()};
    const Masks limbs = {Mask(), Mask(), Mask()};
    // The order matters. Whole shares a flag with each entry and gets the Head masks because that
    // entry stands first.
    container.collection = {{TobbleBodyPartsFlags::Head, head},
                            {TobbleBodyPartsFlags::Arms, arms},
                            {TobbleBodyPartsFlags::Limbs, limbs}};
    // A null expected pointer means that no entry may match.
    const struct {
        TobbleBodyPartsFlags query;
        const Masks* expected;
    } cases[] = {{TobbleBodyPartsFlags::Head, &head},      {TobbleBodyPartsFlags::LeftForearm, &arms},
                 {TobbleBodyPartsFlags::LeftShin, &limbs}, {TobbleBodyPartsFlags::Whole, &head},
                 {TobbleBodyPartsFlags::Body, nullptr},    {TobbleBodyPartsFlags::None, nullptr}};
    for (const auto& c : cases) {
        const Masks* found = container.GetSpritesForPartType(c.query);
        if (c.expected == nullptr) {
            EXPECT_EQ(found, nullptr) << static_cast<int>(c.query);
        } else {
            ASSERT_NE(found, nullptr) << static_cast<int>(c.query);
            EXPECT_EQ(*found, *c.expected) << static_cast<int>(c.query);
        }
    }
}

// One slice per mask of the part's type, each drawing the part's sprite through its own mask, held by
// a new object at the part's place; a part without masks gets an empty holder.
TEST_F(TobblePartSlicerTest, SlicingAPartMakesOneMaskedSliceOfItsSpritePerMask) {
    Spawn({0.0f, 0.0f});
    engine::GameObject* sliceTemplate = Create("Slice");
    // The template is inactive, so the check below that each slice is active shows that the slicer
    // switches its copies on.
    sliceTemplate->SetActive(false);
    sliceTemplate->AddComponent<engine::SpriteRenderer>()->SetSharedMaterial(engine::Material::Create());
    auto* slicer = Create("Slicer")->AddComponent<TobblePartSlicer>();
    slicer->partSliceTemplate = sliceTemplate;
    slicer->spriteContainer = std::make_shared<TobblePartSliceSpriteContainer>();
    const Masks masks = {Mask(), Mask()};
    // Arms stands first with a single mask, so a slicer that ignored the part's type would make
    // one slice for the head instead of two.
    slicer->spriteContainer->collection = {{TobbleBodyPartsFlags::Arms, {Mask()}},
                                           {TobbleBodyPartsFlags::Head, masks}};

    Part& head = P(E::Head);
    const engine::SpriteRenderer* partRenderer = Data(E::Head).partSpriteRenderer.Get();
    ASSERT_NE(partRenderer, nullptr);
    engine::GameObject* holder = slicer->SlicePart(head);
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder, &head.PartTransform()->GetGameObject());
    // Without a parent the holder is separate from the character's hierarchy and does not move
    // with it.
    EXPECT_EQ(holder->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(holder->GetTransform().Position().x, head.PartTransform()->Position().x, 1e-4f);
    EXPECT_NEAR(holder->GetTransform().Position().y, head.PartTransform()->Position().y, 1e-4f);
    const auto& slices = holder->GetTransform().Children();
    ASSERT_EQ(slices.size(), masks.size());
    for (std::size_t i = 0; i < slices.size(); ++i) {
        EXPECT_TRUE(slices[i]->GetGameObject().ActiveSelf());
        auto* renderer = slices[i]->GetGameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetSprite(), partRenderer->GetSprite());
        // Each slice needs a material of its own. If both shared one, setting the second mask
        // would replace the first, and the check at index 0 would fail.
        const std::shared_ptr<engine::Material> material = renderer->GetMaterial();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetTexture(TobblePartSlicer::MaskTextureKey), masks[i]) << i;
    }
    // A part without masks still yields a holder and not null, so the result is told apart by its
    // child count.
    engine::GameObject* body = slicer->SlicePart(P(E::Body));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetTransform().Children().size(), 0u) << "no masks for Body";
}

}  // namespace
}  // namespace TobbleTests
