/*
 * Reads two character config records from JSON and checks their lookups. The renderer layers
 * record answers with the first list entry of a part, so sorting the list can change the answer.
 * The scale container picks its entry by platform, either the running one or one passed in, and
 * both records throw when nothing matches.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/scene/Application.h"
#include "engine/storage/ContentReader.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleRenderersLayersConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleScaleConfigsContainer.h"
#include "tests/support/ExpectThrow.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::TobbleModule::Configs::TobbleRenderersLayersConfig;
using Game::TobbleModule::Configs::TobbleScaleConfigsContainer;
using E = TobbleBodyPartsEnum;

TEST(TobbleRenderersLayersConfigTest, FirstEntryOfThePartWinsInTheListsCurrentOrder) {
    TobbleRenderersLayersConfig config;
    engine::ContentReader("layers.json", engine::Json::parse(R"({"sortingLayer": 3, "sortingOrdersList": [
        {"renderOrder": 12, "rendererOrderType": 1},
        {"renderOrder": 9, "rendererOrderType": 0},
        {"renderOrder": 5, "rendererOrderType": 1},
        {"renderOrder": 9, "rendererOrderType": 2}]})"))
        .Read(config);
    EXPECT_EQ(config.SortingLayer(), 3);

    struct Case {
        E part;
        int before, after;
    };
    // The head has two entries, 12 and 5. In the stored order 12 comes first; after sorting by
    // render order 5 does, so the same question gets another answer. The other two parts have one
    // entry each and keep 9.
    const Case cases[] = {{E::Head, 12, 5}, {E::Body, 9, 9}, {E::LeftShoulder, 9, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(config.GetOrderByPart(c.part), c.before) << static_cast<int>(c.part);
    }
    config.Sort();
    std::vector<int> orders;
    std::vector<E> types;
    for (const auto& entry : config.SortingOrdersList()) {
        orders.push_back(entry.renderOrder);
        types.push_back(entry.rendererOrderType);
    }
    EXPECT_EQ(orders, (std::vector<int>{5, 9, 9, 12}));
    EXPECT_EQ(types, (std::vector<E>{E::Head, E::Body, E::LeftShoulder, E::Head}))
        << "equal orders keep their places";
    for (const Case& c : cases) {
        EXPECT_EQ(config.GetOrderByPart(c.part), c.after) << static_cast<int>(c.part);
    }

    // The right foot is not in the list. The whole message is compared, so a change to its wording
    // or to the printed part name fails here.
    EXPECT_THROW_MESSAGE(config.GetOrderByPart(E::RightFoot), engine::InvalidOperationException,
                         "Не найдена часть тела : RightFoot для назначение слоя");
}

TEST(TobbleScaleConfigsContainerTest, GetConfigTakesTheRunningPlatformsEntryAndFailsWithoutOne) {
    // The call without an argument below expects the entry with key 1, which holds only when the
    // tests run as Android; on another platform the test stops here.
    ASSERT_EQ(engine::Application::Platform(), engine::RuntimePlatform::Android);
    TobbleScaleConfigsContainer container;
    engine::ContentReader("scales.json", engine::Json::parse(R"({"configs": {"list": [
        {"key": 0, "value": {"scale": {"x": 2, "y": 2, "z": 2}}},
        {"key": 1, "value": {"scale": {"x": 0.5, "y": 0.75, "z": 1}}}]}})"))
        .Read(container);
    EXPECT_EQ(container.GetConfig().Scale(), engine::Vector3(0.5f, 0.75f, 1.0f));
    EXPECT_EQ(container.GetConfig(engine::RuntimePlatform::LinuxPlayer).Scale(),
              engine::Vector3(2.0f, 2.0f, 2.0f));
    // A platform without an entry throws and does not fall back to one of the two that exist.
    EXPECT_THROW(container.GetConfig(engine::RuntimePlatform::IPhonePlayer), engine::KeyNotFoundException);
}

}  // namespace
}  // namespace TobbleTests
