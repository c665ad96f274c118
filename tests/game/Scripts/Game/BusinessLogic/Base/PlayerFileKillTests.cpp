#include "tests/game/Scripts/Game/BusinessLogic/PlayerDataFixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/SaveStateManager.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/FavoriteWeaponsModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceCollection.h"
#include "tests/support/ChildProcess.h"

// The file survives a kill at any moment: a child program changes a large tree consistently on
// every frame (coins = level = n, favourite "w<n>"), one pass per frame, and reports each pass;
// the parent kills it at random moments, mostly during writes, and checks what the next start finds.
// TOBBLE_PLAYER_KILLS sets the number of kills (scripts/soak-player-file runs 1,000).
namespace PlayerDataTests {
namespace {

using namespace Game::BusinessLogic;
using Base::Entities;

constexpr const char* ChildDirVariable = "TOBBLE_KILL_CHILD_DIR";

void Say(const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, text.data(), text.size());
}

std::vector<WeaponRow> LargeCatalogue() {
    std::vector<WeaponRow> rows;
    const int routes[] = {0, 1, 5, 6, 7, 8, 3, 2, 11, 9};
    for (int i = 0; i < 1000; ++i) {
        rows.push_back(
            {"Category" + std::to_string(i / 100), "w" + std::to_string(i), routes[i % 10], i % 7});
    }
    return rows;
}

// Records that fit the large catalogue: a card collection for every slot-machine weapon, and no
// offer that names a weapon of the small one.
engine::Json LargeSlots(const std::vector<WeaponRow>& rows) {
    engine::Json collections = engine::Json::array();
    for (const auto& row : rows) {
        if (row.type == 11) {
            collections.push_back(
                {{"key", row.id},
                 {"value",
                  {{"cardDatas",
                    {{"list", {{{"key", row.id + "-card"}, {"value", engine::Json::object()}}}}}}}}});
        }
    }
    return {{"cardsCollections", {{"list", collections}}}};
}

class PlayerFileKillTest : public PlayerDataTest {
protected:
    // The state the file holds: the level, or -1 when it is not one consistent state.
    static int ConsistentLevel(const std::string& text) {
        const auto saved = engine::Json::parse(text);
        if (saved.empty()) {
            return 0;
        }
        const int level = saved.at("CurrentLevel").at("CurrentLevelIndex").get<int>();
        const float coins = saved.at("SimpleResources").at("Soft").at("amount").get<float>();
        const auto favourites = saved.at("FavoriteWeapons").at("InFavorite");
        const bool consistent = coins == static_cast<float>(level) && favourites.size() == 1 &&
                                favourites[0] == "w" + std::to_string(level) &&
                                saved.at("ActivatedWeapons").size() == 1000;
        return consistent ? level : -1;
    }
};

TEST_F(PlayerFileKillTest, Child) {
    const char* dir = std::getenv(ChildDirVariable);
    if (dir == nullptr) {
        GTEST_SKIP() << "run by PlayerFileKillTest.KilledAtRandomMoments";
    }
    engine::ApplicationPaths::SetPersistentDataPath((std::filesystem::path(dir) / "data").string());
    engine::ApplicationPaths::SetResourcesPath((std::filesystem::path(dir) / "res").string());
    int current = 0;
    Base::SaveStateManager::SetPassObserver(
        [&current](bool written) { Say((written ? "done " : "start ") + std::to_string(current)); });
    Start();
    const auto level = context->GetChild<Models::CurrentLevel>(Entities::CurrentLevel);
    const auto soft =
        context->GetChild<Models::SimpleResourceCollection>(Entities::SimpleResources)->GetChild("Soft");
    const auto favourites = context->GetChild<Models::FavoriteWeaponsModel>(Entities::FavoriteWeapons);
    current = level->CurrentLevelIndex();
    Say("ready " + std::to_string(current));
    for (int frame = 0; frame < 100000; ++frame) {
        const int next = current + 1;
        favourites->RemoveFavorite("w" + std::to_string(current));
        favourites->AddFavorite("w" + std::to_string(next));
        soft->Amount(static_cast<float>(next));
        level->SetLevel(next);
        current = next;
        Update();
    }
}

TEST_F(PlayerFileKillTest, KilledAtRandomMoments) {
    const char* kills = std::getenv("TOBBLE_PLAYER_KILLS");
    const int killCount = kills ? std::atoi(kills) : 30;
    WriteWeapons(LargeCatalogue());
    WriteResource("Configs/Slots", LargeSlots(LargeCatalogue()));
    auto offers = OffersJson();
    auto& entries = offers["OfferConfigs"]["list"];
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const engine::Json& entry) { return entry["key"] == 16; }),
                  entries.end());
    WriteResource("Configs/Offers", offers);
    std::mt19937 random(20261227);
    int lastDone = 0;
    int lastSeen = 0;
    for (int kill = 0; kill < killCount; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        TobbleTestSupport::ChildProcess child(TobbleTestSupport::ChildProcess::SelfPath(),
                                              {"--gtest_filter=PlayerFileKillTest.Child"},
                                              {std::string(ChildDirVariable) + "=" + root.string()});
        std::optional<std::string> line;
        while ((line = child.ReadLine()) && line->rfind("ready ", 0) != 0) {
        }
        ASSERT_TRUE(line.has_value()) << "the child did not start";
        const int loaded = std::stoi(line->substr(6));
        EXPECT_GE(loaded, lastDone);
        // The child runs on after "ready", so its next pass may already have replaced the file.
        const int onDisk = ConsistentLevel(ReadPlayer());
        EXPECT_NE(onDisk, -1);
        EXPECT_GE(onDisk, loaded);
        // The start removed the killed write's temporary (the new child may have begun its own).
        const std::string own = ".tmp-" + std::to_string(child.Pid()) + "-";
        for (const auto& name : DataFiles()) {
            EXPECT_TRUE(name.find(".tmp-") == std::string::npos || name.find(own) != std::string::npos)
                << name;
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
        }
        // Kill during the m-th pass, a random moment after it started (or, now and then, between passes).
        const int passes = 1 + static_cast<int>(random() % 6);
        int started = 0;
        while (started < passes && (line = child.ReadLine())) {
            if (line->rfind("start ", 0) == 0) {
                ++started;
            } else if (line->rfind("done ", 0) == 0) {
                lastDone = std::max(lastDone, std::stoi(line->substr(5)));
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        child.Kill();
        child.Wait();
        while ((line = child.ReadLine(std::chrono::milliseconds(0))) && !line->empty()) {
            if (line->rfind("done ", 0) == 0) {
                lastDone = std::max(lastDone, std::stoi(line->substr(5)));
            }
        }
        const int level = ConsistentLevel(ReadPlayer());
        ASSERT_GE(level, 0) << "the file does not hold one consistent state";
        EXPECT_GE(level, lastDone);
        lastSeen = level;
    }
    EXPECT_GT(lastSeen, 0);
}

}  // namespace
}  // namespace PlayerDataTests
