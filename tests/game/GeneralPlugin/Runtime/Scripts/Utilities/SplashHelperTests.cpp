/*
 * Checks how the start-up splash is located, decoded and scaled to the screen. The size
 * calculation and the splash descriptions are tested as plain values. The loading tests write a
 * PNG into a temporary drawable folder, set the splash mode as meta-data on the native bridge, and
 * read back the texture and size from the helper. The mode is looked up only once a texture has
 * been read, so a failed load leaves the size at zero.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ApplicationPaths.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/PlatformSplash.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SplashHelper.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SplashHelperAndroid.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SplashHelperDummy.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SplashHelperUtility.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"
#include "tests/support/ExpectThrow.h"
#include "tests/support/TempFolder.h"

namespace SplashHelperTests {
namespace {

using Modules::General::Utilities::PlatformSplash;
using Modules::General::Utilities::PlatformSplashOrientation;
using Modules::General::Utilities::SplashHelper;
using Modules::General::Utilities::SplashHelperAndroid;
using Modules::General::Utilities::SplashHelperUtility;
using NativeBridgeTesting::NativeBridgeFixture;

TEST(SplashSizeTest, ModesScaleAsTheyShould) {
    engine::Engine engine;
    struct Case {
        int screenWidth, screenHeight, textureWidth, textureHeight, mode;
        float width, height;
    };
    // Mode 1 takes the smaller of the two scales and mode 2 the larger. A 1080x1080 texture on
    // 540x960 has scales 0.5 and 0.889, giving 540 in mode 1 and 960 in mode 2. The rows for mode
    // 0 are ones where it agrees with mode 1.
    const Case cases[] = {
        {540, 960, 1080, 1920, 0, 540, 960},     {540, 960, 1080, 1920, 1, 540, 960},
        {540, 960, 1080, 1920, 2, 540, 960},     {2000, 1000, 1000, 1000, 0, 1000, 1000},
        {2000, 1000, 1000, 1000, 1, 1000, 1000}, {2000, 1000, 1000, 1000, 2, 2000, 2000},
        {540, 960, 1080, 1080, 1, 540, 540},     {540, 960, 1080, 1080, 2, 960, 960},
    };
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        const auto size = SplashHelperUtility::CalculateSplashSize(c.mode, c.textureWidth, c.textureHeight);
        EXPECT_FLOAT_EQ(size.x, c.width) << c.textureWidth << " on " << c.screenWidth << ", mode " << c.mode;
        EXPECT_FLOAT_EQ(size.y, c.height) << c.textureWidth << " on " << c.screenWidth << ", mode " << c.mode;
    }
    // The calculation itself throws for an unknown mode, whereas loading a splash with such a mode
    // logs a warning and falls back to fitting.
    EXPECT_THROW_MESSAGE(SplashHelperUtility::CalculateSplashSize(3, 10, 10), engine::NotImplementedException,
                         "Splash type with value 3 not implemented!");
}

TEST(PlatformSplashTest, PrintsWhatIsKnown) {
    using O = PlatformSplashOrientation;
    struct Case {
        PlatformSplash splash;
        const char* text;
    };
    // The size is printed only when it is complete, so 640x0 is left out, and the Universal
    // orientation is never printed. A name is followed by a space even when nothing comes after
    // it, as in "Tablet ", while a blank name disappears along with its space.
    const Case cases[] = {
        {PlatformSplash("p", "Phone", 1080, 1920, 0, O::Portrait), "Phone (1080x1920, Portrait)"},
        {PlatformSplash("p", "Phone", 1080, 1920, 0, O::Universal), "Phone (1080x1920)"},
        {PlatformSplash("p", "Tablet", 0, O::Landscape), "Tablet (Landscape)"},
        {PlatformSplash("p", "Tablet", 0, O::Universal), "Tablet "},
        {PlatformSplash("p", "", 0, O::Universal), ""},
        {PlatformSplash("p", "  ", 640, 0, 0, O::Portrait), "(Portrait)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.splash.ToString(), c.text);
    }
}

class SplashLoadTest : public NativeBridgeFixture {
protected:
    // Builds the layout the loader expects, with "res" next to the streaming assets. The
    // StreamingAssets folder itself is not created, as only its path is needed to find the
    // drawable.
    void SetUp() override {
        NativeBridgeFixture::SetUp();
        root = temp.Path();
        std::filesystem::create_directories(root / "res" / "drawable");
        engine::ApplicationPaths::SetStreamingAssetsPath((root / "StreamingAssets").string());
        engine::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        engine::ApplicationPaths::ResetToDefaults();
        // The error code overload keeps a failed removal from throwing, so the base tear-down
        // still runs.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        NativeBridgeFixture::TearDown();
    }
    // Binary mode keeps the bytes unchanged on every platform. The stream closes on return, so the
    // file is complete before a helper opens it.
    void WriteSplash(const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(root / "res" / "drawable" / "app_static_splash.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Encodes a real texture, so the loader has a valid PNG of a known size to decode.
    static std::vector<std::uint8_t> Png(int width, int height) {
        return engine::Texture2D::Create(width, height)->EncodeToPNG();
    }
    TobbleTestSupport::TempFolder temp{"tobble-splash"};

    std::filesystem::path root;
};

TEST_F(SplashLoadTest, LoadsTheDrawableBesideTheStreamingAssets) {
    EXPECT_EQ(SplashHelperAndroid::SplashPath(),
              (root / "res" / "drawable" / "app_static_splash.png").string());
    WriteSplash(Png(1080, 1920));
    // Must be set before LoadSplash, which reads the mode during the call.
    side->Utilities().SetMetaDataInt("app.splash-mode", 1);
    SplashHelper helper;
    auto texture = helper.LoadSplash();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 1080);
    EXPECT_EQ(texture->WrapMode(), engine::TextureWrapMode::Clamp);
    // Both scales are 0.5 here, so the 1080x1920 texture fills the 540x960 screen exactly.
    EXPECT_FLOAT_EQ(helper.SplashSize().x, 540);
    EXPECT_FLOAT_EQ(helper.SplashSize().y, 960);
    // One load asks the bridge for the mode exactly once, under this key.
    ASSERT_EQ(Vm().CallsOf("UtilitiesGetMetaDataInt").size(), 1u);
    EXPECT_EQ(std::get<std::string>(Vm().CallsOf("UtilitiesGetMetaDataInt")[0].args[0]), "app.splash-mode");
    helper.UnloadSplash(texture);
}

TEST_F(SplashLoadTest, UnknownModeIsLoggedAndFits) {
    // A square texture tells the fallback apart: fitting gives a width of 540, while filling would
    // give 960.
    WriteSplash(Png(1080, 1080));
    side->Utilities().SetMetaDataInt("app.splash-mode", 3);
    SplashHelper helper;
    ASSERT_TRUE(helper.LoadSplash());
    EXPECT_FLOAT_EQ(helper.SplashSize().x, 540) << "scaled to fit";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "splash mode 3"));
}

TEST_F(SplashLoadTest, NothingReadGivesNoTextureAndKeepsTheSize) {
    SplashHelper missing;
    EXPECT_FALSE(missing.LoadSplash());
    EXPECT_FLOAT_EQ(missing.SplashSize().x, 0);

    auto bytes = Png(64, 64);
    // Half of a valid PNG still starts like an image but cannot be decoded, which must end like a
    // missing file: no texture and no exception.
    bytes.resize(bytes.size() / 2);
    WriteSplash(bytes);
    SplashHelper truncated;
    EXPECT_FALSE(truncated.LoadSplash());
    EXPECT_FLOAT_EQ(truncated.SplashSize().y, 0);
    // Covers both failed loads above: neither got as far as asking for the mode.
    EXPECT_TRUE(Vm().CallsOf("UtilitiesGetMetaDataInt").empty());

    // The dummy throws instead of returning an empty texture, unlike the helper when it finds
    // nothing to read.
    Modules::General::Utilities::SplashHelperDummy dummy;
    EXPECT_THROW(dummy.LoadSplash(), engine::NotImplementedException);
}

}  // namespace
}  // namespace SplashHelperTests
