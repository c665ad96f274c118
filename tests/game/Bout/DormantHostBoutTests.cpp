#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/java/JavaVm.h"
#include "engine/scene/GameObject.h"
#include "game/CairnetPlugin/Runtime/AppHost/AppHost.h"
#include "tests/game/Bout/BootedGameFixture.h"

namespace BoutTests {
namespace {

using DormantHostBoutTest = BootedGameFixture;

// The application host, the game-service bridge and the older notifications are library pieces
// the game never starts: a booted game that plays for five seconds reaches none of them.
TEST_F(DormantHostBoutTest, TheBootedGameStartsNoHostNoGameServiceAndNoOlderNotifications) {
    Boot();
    Frames(300);
    EXPECT_EQ(Modules::Cairnet::AppHost::Instance(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("CairnetAppHost"), nullptr);
    std::vector<std::string> reached;
    for (const auto& call : engine::JavaVm::Instance().Calls()) {
        for (const char* prefix :
             {"org.cairnet.foundation.", "com.zktrove.ZkSocialGPGS.", "com.zktrove.ZkNotificationManager."}) {
            if (call.owner.starts_with(prefix)) {
                reached.push_back(call.owner + "." + call.method);
            }
        }
    }
    EXPECT_TRUE(reached.empty()) << reached.front();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        EXPECT_NE(entry.path().extension(), ".dat") << entry.path();
    }
}

}  // namespace
}  // namespace BoutTests
