/*
 * Guards two parts of the app's start-up setup. The first test compares the committed splash image
 * with the painter's output and checks its file size and dimensions. The second registers the
 * manifest and orientation settings, applies them and inspects the results: the manifest values
 * arrive through a callback, the orientation ones in the static state of Screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "content/generator/SplashPainter.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidManifestSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/ScreenOrientationSettings.h"

namespace SplashContentTests {
namespace {

namespace fs = std::filesystem;

const fs::path kCommittedSplash = "content/res/drawable/app_static_splash.png";

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// After changing the painter, run scripts/make-content.
TEST(SplashContentTest, CommittedSplashIsWhatThePainterDraws) {
    ASSERT_TRUE(fs::exists(kCommittedSplash)) << "run scripts/make-content";
    const auto committed = Bytes(kCommittedSplash);
    EXPECT_TRUE(committed == Content::SplashPainter::PaintPng())
        << "differs from the painter: run scripts/make-content";
    // Keeps the file below 64 KiB, that is at most 65535 bytes, whatever the painter draws.
    EXPECT_LT(committed.size(), 64u * 1024u);
    auto texture = engine::Texture2D::FromImage(committed);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 1080);
    EXPECT_EQ(texture->Height(), 1920);
}

TEST(SplashContentTest, BuildSettingsAssetsLoad) {
    engine::Engine engine;
    Modules::General::AndroidManifestSettings::RegisterSettings();
    Modules::General::ScreenOrientationSettings::RegisterSettings();
    std::map<std::string, int> metaData;
    // Apply hands over its entries one at a time; collecting them in a map lets the next check
    // compare the full set, so an unexpected extra key fails as well as a missing one.
    Modules::General::AndroidManifestSettings::Apply(
        [&](const std::string& key, int value) { metaData[key] = value; });
    EXPECT_EQ(metaData, (std::map<std::string, int>{{"app.splash-mode", 1}}));

    // Set to the opposite of the expected result, so the later false shows that Apply really wrote
    // it.
    engine::Screen::SetAutorotateToLandscapeLeft(true);
    Modules::General::ScreenOrientationSettings::Apply();
    EXPECT_TRUE(engine::Screen::AutorotateToPortrait());
    EXPECT_FALSE(engine::Screen::AutorotateToPortraitUpsideDown());
    EXPECT_FALSE(engine::Screen::AutorotateToLandscapeLeft());
    EXPECT_FALSE(engine::Screen::AutorotateToLandscapeRight());
}

}  // namespace
}  // namespace SplashContentTests
