/*
 * Checks a group of small managers whose answers are fixed or nearly so, in one test. The simple
 * getters are compared with their constants. The texture loader and the memory warning manager
 * keep registered handlers in static state, so they are called both before and after the handlers
 * are removed. Opening a URL is checked through a replaced opener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Application.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkApplicationVersionComparator.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkApplicationWebViewController.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkCountryCodeRegister.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkMemoryWarningManager.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkRatePopupManager.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkSwipeHandlerManager.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkTextureManager.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"

namespace ZkFixedAnswerManagersTests {
namespace {

using NativeBridgeTesting::NativeBridgeFixture;

class FixedAnswerTest : public NativeBridgeFixture {};

TEST_F(FixedAnswerTest, ManagersGiveTheirFixedAnswers) {
    EXPECT_EQ(ZkCountryCodeRegister::LocalPlayerCountryCode(), "BY");
    EXPECT_FALSE(ZkRatePopupManager::IsAvalaiblePopUp());
    EXPECT_EQ(ZkSwipeHandlerManager::PopHistory(), "");
    // The file is not needed for these two checks: the loader answers 0 for the texture and for
    // its width, whatever the name.
    EXPECT_EQ(ZkTextureManager::ZkTextureLoader::LoadTexture("a.png", true), 0);
    EXPECT_EQ(ZkTextureManager::ZkTextureLoader::GetInfo("a.png").width, 0);

    std::vector<std::string> loads;
    // The handlers write to a local list by reference, so Deinit has to run before that list goes
    // away.
    ZkTextureManager::ZkTextureLoader::Init(
        [&](std::intptr_t id, std::intptr_t) { loads.push_back("load " + std::to_string(id)); },
        [&](std::intptr_t id, std::intptr_t) { loads.push_back("fail " + std::to_string(id)); });
    ZkTextureManager::ZkTextureLoader::OnTextureLoad(1, 0);
    ZkTextureManager::ZkTextureLoader::OnTextureFail(2, 0);
    ZkTextureManager::ZkTextureLoader::Deinit();
    // Comes after Deinit and must reach no handler, which is why "load 3" is missing from the
    // expected list.
    ZkTextureManager::ZkTextureLoader::OnTextureLoad(3, 0);
    EXPECT_EQ(loads, (std::vector<std::string>{"load 1", "fail 2"}));

    int warnings = 0;
    // Kept in a variable because unregistering has to be given the same delegate that was
    // registered.
    engine::Delegate<void()> onWarning([&] { ++warnings; });
    ZkMemoryWarningManager::RegisterMemoryWarning(onWarning);
    EXPECT_TRUE(ZkMemoryWarningManager::IsInitialized());
    ZkMemoryWarningManager::MemoryWarningCallback();
    ZkMemoryWarningManager::UnregisterMemoryWarning(onWarning);
    // The second warning comes after the handler was removed, so the count stays at 1.
    ZkMemoryWarningManager::MemoryWarningCallback();
    EXPECT_EQ(warnings, 1);
    ZkMemoryWarningManager::Reset();

    side->Activity().SetNeedToUpdate(true);
    // With an update flagged on the activity, the current version must not count as the latest.
    EXPECT_FALSE(ZkApplicationVersionComparator::IsCurrentGameVersionLatest());

    std::vector<std::string> opened;
    // The replacement records the address and reports success, so no browser is opened by the
    // test.
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ZkApplicationWebViewController::ShowUrlInApplication("https://example.org/help", "Help");
    // Removed before `opened` goes out of scope, because the opener holds a reference to it.
    engine::Application::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/help"});
}

}  // namespace
}  // namespace ZkFixedAnswerManagersTests
