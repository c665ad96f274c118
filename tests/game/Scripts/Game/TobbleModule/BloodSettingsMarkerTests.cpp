#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/TimelineContent.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleBloodParticles.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/SelfHandleMarkerListener.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleBloodSettingsMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TobbleTimelineContent.h"
#include "tests/game/Scripts/Game/TobbleModule/DamageFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::TobbleTimeline::Markers::TobbleBloodSettingsMarker;

class BloodSettingsMarkerTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        Game::TobbleModule::TobbleTimeline::TobbleTimelineContent::Register();
        MakeSceneBounds(10.0f);  // walls at -9 and 9, floor -9, roof 9
        SpawnCurrent();
    }
    engine::Transform& BloodRoot() const {
        engine::Transform* holder = tobble->BloodParticles()->Root();
        if (holder == nullptr) {
            throw std::logic_error("no blood root");
        }
        return *holder;
    }
    std::size_t Bursts() const { return BloodRoot().Children().size(); }
    // An inactive spot template, 1 x 0.5 units unless told.
    engine::SpriteRenderer* SpotTemplate(int width = 100, int height = 50) {
        engine::GameObject* object = Create("Spot");
        object->SetActive(false);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(engine::Sprite::Create(
            engine::Texture2D::Create(width, height),
            engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height))));
        renderer->SetSharedMaterial(engine::Material::Create());
        return renderer;
    }
};

// The character's timeline reaching the marker bleeds through the character's emitter: five bursts at
// the Head, and nothing while blood is switched off.
TEST_F(BloodSettingsMarkerTest, ATimelinePassingTheMarkerAddsBloodOnThePart) {
    const std::string json = R"({"duration": 0.3, "tracks": [],
        "markers": [{"type": "TobbleBloodSettingsMarker", "time": 0.05, "fields": {"part": 1}}]})";
    auto play = [&] {
        engine::GameObject* object = Create("Director");
        object->AddComponent<Game::TobbleModule::TobbleTimeline::Common::SelfHandleMarkerListener>()->Setup(
            tobble.get());
        auto* director = object->AddComponent<engine::PlayableDirector>();
        director->SetPlayOnAwake(false);
        director->Play(engine::TimelineContent::FromJson(json, "test.json"));
    };
    play();
    RunFrames(3);
    ASSERT_EQ(Bursts(), 5u);
    for (engine::Transform* burst : BloodRoot().Children()) {
        EXPECT_NEAR(burst->Position().x, P(E::Head).PartTransform()->Position().x, 1e-4f);
        EXPECT_NEAR(burst->Position().y, P(E::Head).PartTransform()->Position().y, 1e-4f);
    }
    RunFrames(60, 0.05);  // the bursts have died out
    blood->on = false;
    play();
    RunFrames(10);
    EXPECT_EQ(Bursts(), 0u);
}

// AllParts: five bursts and one spot for every part; the spots take the blood config's material and
// stay inside the arena box; probability 0 adds bursts but no spot; a part choice picks its part.
TEST_F(BloodSettingsMarkerTest, SpotsFollowTheProbabilityAndStayInsideTheArena) {
    TobbleBloodSettingsMarker marker;
    marker.spotVariants = {SpotTemplate()};
    marker.spotSize = Game::TobbleModule::Configs::BloodSpotSizes::None;  // no set of the config: its own
    marker.part = TobbleBloodSettingsMarker::Parts::AllParts;
    const std::size_t parts = tobble->Skeleton()->Parts().size();
    const std::size_t objectsBefore = engine::Object::FindObjectsOfType<engine::SpriteRenderer>().size();
    marker.Activate(*tobble);
    EXPECT_EQ(Bursts(), 5 * parts);
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::SpriteRenderer>().size(), objectsBefore + parts);
    EXPECT_FLOAT_EQ(marker.boxSize.minX, -9.0f);
    EXPECT_FLOAT_EQ(marker.boxSize.maxX, 9.0f);
    EXPECT_FLOAT_EQ(marker.boxSize.minY, -9.0f);
    EXPECT_FLOAT_EQ(marker.boxSize.maxY, 9.0f);

    const struct {
        engine::Vector2 point;
        engine::Vector2 expected;
    } cases[] = {{{2.0f, 3.0f}, {2.0f, 3.0f}},
                 {{30.0f, 0.0f}, {8.5f, 0.0f}},  // the right edge touches the right wall
                 {{-30.0f, -30.0f}, {-8.5f, -8.75f}},
                 {{0.0f, 8.9f}, {0.0f, 8.75f}}};
    for (const auto& c : cases) {
        engine::GameObject* spot = marker.AddSpots(c.point);
        ASSERT_NE(spot, nullptr);
        EXPECT_NEAR(spot->GetTransform().Position().x, c.expected.x, 1e-4f) << c.point.x;
        EXPECT_NEAR(spot->GetTransform().Position().y, c.expected.y, 1e-4f) << c.point.y;
        EXPECT_TRUE(spot->ActiveSelf());
    }

    // A spot wider than the arena (20 units against 18) sits on the box's centre line.
    marker.spotVariants = {SpotTemplate(2000, 50)};
    engine::GameObject* wide = marker.AddSpots({30.0f, 0.0f});
    ASSERT_NE(wide, nullptr);
    EXPECT_NEAR(wide->GetTransform().Position().x, 0.0f, 1e-4f);

    RunFrames(60, 0.05);
    marker.spawnProbability = 0.0f;
    marker.part = TobbleBloodSettingsMarker::Parts::LeftLeg;
    const std::size_t spots = engine::Object::FindObjectsOfType<engine::SpriteRenderer>().size();
    marker.Activate(*tobble);
    ASSERT_EQ(Bursts(), 5u);
    EXPECT_NEAR(BloodRoot().Children()[0]->Position().x, P(E::LeftShin).PartTransform()->Position().x, 1e-4f);
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::SpriteRenderer>().size(), spots);
}

// The blood config's screen-spot set of the marker's size replaces the marker's own variants: a
// medium marker paints one of the medium spots, in the config's material, and keeps those variants.
TEST_F(BloodSettingsMarkerTest, TheConfigsSetOfTheMarkersSizeGivesTheSpots) {
    const auto config = tobble->ConfigsContainer().BloodConfig().Get();
    ASSERT_NE(config, nullptr);
    using Game::TobbleModule::Configs::BloodSpotSizes;
    const auto* medium = config->GetSpotsWithType(BloodSpotSizes::Medium);
    ASSERT_NE(medium, nullptr);
    EXPECT_EQ(medium->size, BloodSpotSizes::Medium) << "the small and large sets lie outside Medium";
    const auto variants = medium->SpotRenderers();
    ASSERT_EQ(variants.size(), 3u);
    EXPECT_EQ(config->GetSpotsWithType(BloodSpotSizes::None), nullptr);

    TobbleBloodSettingsMarker marker;
    marker.spotVariants = {SpotTemplate()};
    marker.spotSize = BloodSpotSizes::Medium;
    marker.part = TobbleBloodSettingsMarker::Parts::Head;
    marker.Activate(*tobble);
    engine::GameObject* spot = marker.AddSpots({1.0f, 2.0f});
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(marker.spotVariants, variants);
    const auto* painted = spot->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(painted, nullptr);
    bool fromTheSet = false;
    for (const engine::SpriteRenderer* variant : variants) {
        fromTheSet = fromTheSet || variant->GetSprite() == painted->GetSprite();
    }
    EXPECT_TRUE(fromTheSet);
    EXPECT_NEAR(spot->GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(spot->GetTransform().Position().y, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace TobbleTests
