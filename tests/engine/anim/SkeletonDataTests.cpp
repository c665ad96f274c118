/*
 * Checks how skeleton JSON turns into a SkeletonData and how bad content is reported. The text
 * goes either straight through FromJson, which also takes the file name that errors carry, or
 * through Resources, which finds a file under the resources path by a name without extension. The
 * last test changes the process-wide resources path and the resource cache, so it sets the path
 * before loading and restores both at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/skeletal/SkeletonData.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/Resources.h"
#include "tests/support/ExpectThrow.h"
#include "tests/support/TempFolder.h"

namespace engine::skeletal {
namespace {

// The arm refers to its parent by name and the loaded bone holds an index instead: root is bone 0,
// so the arm's parent is 0. The constraint's bone list is resolved the same way, "arm" becoming 1.
// The event key in "walk" gives no value of its own, so 3 is read through the shared event
// definition.
TEST(SkeletonDataJson, ReadsBonesEventsAndAnimations) {
    const auto data = SkeletonData::FromJson(R"({
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 2, "rotation": 30}],
        "events": [{"name": "stomp", "int": 3}],
        "ik": [{"name": "reach", "bones": ["arm"], "target": "root", "mix": 0.5}],
        "animations": {
            "walk": {"bones": {"arm": {"rotate": [{"time": 0.5, "value": 90}, {"time": 0, "value": 0}]}},
                     "events": [{"time": 0.25, "name": "stomp"}]},
            "idle": {"duration": 2}
        }
    })",
                                             "Rigs/Test.json");
    ASSERT_EQ(data->Bones().size(), 2u);
    EXPECT_EQ(data->Bones()[1].parent, 0);
    EXPECT_FLOAT_EQ(data->Bones()[1].x, 2.0f);
    const Animation* walk = data->FindAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->Duration(), 0.5f);  // the last key when no duration is given
    ASSERT_EQ(walk->Timelines().size(), 1u);
    // The JSON gives the key at 0.5 before the one at 0, so a front key at 0 shows that loading
    // reorders them by time.
    EXPECT_FLOAT_EQ(walk->Timelines()[0].keys.front().time, 0.0f);  // keys sorted
    ASSERT_EQ(walk->Events().size(), 1u);
    EXPECT_EQ(walk->Events()[0].event->intValue, 3);
    EXPECT_FLOAT_EQ(data->FindAnimation("idle")->Duration(), 2.0f);
    ASSERT_EQ(data->IkConstraints().size(), 1u);
    EXPECT_EQ(data->IkConstraints()[0].bones, std::vector<int>{1});
    EXPECT_FLOAT_EQ(data->IkConstraints()[0].mix, 0.5f);
}

TEST(SkeletonDataJson, ErrorsNameTheKey) {
    struct Case {
        const char* json;
        const char* key;
    };
    // Each key is the path from the document root to the offending value, with zero-based indices
    // for arrays. A duplicate name is reported at the second bone, and a constraint whose two
    // bones do not form a chain is reported as a whole, at "ik[0]".
    const Case cases[] = {
        {R"({"bones": [{"name": "arm", "parent": "root"}]})", "bones[0].parent"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bones[1].name"},
        {R"({"animations": {"walk": {"bones": {"leg": {}}}}})", "animations.walk.bones.leg"},
        {R"({"animations": {"walk": {"events": [{"name": "nope"}]}}})", "animations.walk.events[0].name"},
        {R"({"bones": [{"name": 5}]})", "bones[0].name"},
        {R"({"bones": [{"name": "a"}, {"name": "b"}], "ik": [{"bones": ["a", "b"], "target": "a"}]})",
         "ik[0]"},
    };
    for (const Case& c : cases) {
        // The body runs only when the expected exception was caught; the message identifies the
        // JSON that was accepted by mistake.
        if (const auto error = TobbleTestSupport::Caught<ContentException>(
                [&] { SkeletonData::FromJson(c.json, "Rigs/Bad.json"); }, ::testing::Message()
                                                                              << "accepted " << c.json)) {
            EXPECT_EQ(error->Key(), c.key) << c.json;
            EXPECT_EQ(error->File(), "Rigs/Bad.json");
        }
    }
}

TEST(SkeletonDataJson, LoadsByResourcePath) {
    TobbleTestSupport::TempFolder folder;
    ApplicationPaths::SetResourcesPath(folder.Path());
    std::filesystem::create_directories(folder / "Rigs");
    std::ofstream(folder / "Rigs/Bear.json")
        << R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1}}})";
    SkeletonData::RegisterLoader();

    const auto bear = Resources::Load<SkeletonData>("Rigs/Bear");
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->Name(), "Rigs/Bear");
    EXPECT_NE(bear->FindAnimation("idle"), nullptr);
    // A second load of the same path gives the same object, while a path with no file behind it
    // gives null instead of throwing.
    EXPECT_EQ(Resources::Load<SkeletonData>("Rigs/Bear"), bear);
    EXPECT_EQ(Resources::Load<SkeletonData>("Rigs/Missing"), nullptr);

    Resources::UnloadAll();
    ApplicationPaths::ResetToDefaults();
}

}  // namespace
}  // namespace engine::skeletal
