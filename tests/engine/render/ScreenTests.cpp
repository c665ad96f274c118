/*
 * Checks that the four autorotation permissions start with portrait alone allowed, keep what is
 * set, and leave the reported orientation at portrait. The permissions are static state on Screen,
 * so building an engine has to restore them.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"

namespace ScreenTests {
namespace {

using engine::Screen;

TEST(ScreenTest, AutorotationPermissionsAreKeptAndStartAgainInANewEngine) {
    engine::Engine engine;
    EXPECT_TRUE(Screen::AutorotateToPortrait());
    EXPECT_FALSE(Screen::AutorotateToPortraitUpsideDown());
    EXPECT_FALSE(Screen::AutorotateToLandscapeLeft());
    EXPECT_FALSE(Screen::AutorotateToLandscapeRight());

    Screen::SetAutorotateToPortrait(false);
    Screen::SetAutorotateToPortraitUpsideDown(true);
    Screen::SetAutorotateToLandscapeLeft(true);
    Screen::SetAutorotateToLandscapeRight(true);
    EXPECT_FALSE(Screen::AutorotateToPortrait());
    EXPECT_TRUE(Screen::AutorotateToPortraitUpsideDown());
    EXPECT_TRUE(Screen::AutorotateToLandscapeLeft());
    EXPECT_TRUE(Screen::AutorotateToLandscapeRight());
    EXPECT_EQ(Screen::Orientation(), engine::ScreenOrientation::Portrait) << "the window does not rotate";

    // Built while the first engine is still alive, so construction alone has to bring the defaults
    // back. One permission that was switched off and one that was switched on are both checked.
    engine::Engine fresh;
    EXPECT_TRUE(Screen::AutorotateToPortrait());
    EXPECT_FALSE(Screen::AutorotateToLandscapeRight());
}

}  // namespace
}  // namespace ScreenTests
