/*
 * Starts the player data from damaged save text and checks that it can still be changed and saved
 * afterwards. The single test draws its inputs from three sources: random mutations of a golden
 * file, a small save cut at each length, and a few hand-written oddities. They all go through
 * Check, which reuses one fixture, so it quits the last session and empties the data folder before
 * writing the next input.
 */
#include "tests/game/Scripts/Game/BusinessLogic/PlayerDataFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/File.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "tests/support/TextMutator.h"

// Damaged player files through the real start-up: whatever the bytes, the start ends with a tree, a
// registered context and at most one set-aside copy, and the next save writes a file that parses.
namespace PlayerDataTests {
namespace {

using Game::BusinessLogic::Base::Entities;

class PlayerFileFuzzTest : public PlayerDataTest {
protected:
    void Check(const std::string& input) {
        Quit();
        for (const auto& name : DataFiles()) {
            std::filesystem::remove_all(root / "data" / name);
        }
        WritePlayer(input);
        Start();
        // A fatal assertion leaves only Check, so the calling loop goes on to the next input.
        ASSERT_NE(Modules::General::Services::GetService<Game::BusinessLogic::Base::IContextService>(),
                  nullptr);
        int setAside = 0;
        for (const auto& name : DataFiles()) {
            setAside += name.find(".corrupt-") != std::string::npos ? 1 : 0;
        }
        EXPECT_LE(setAside, 1);
        // The change gives the Update below something new to save.
        context->GetChild<Game::BusinessLogic::Models::CurrentLevel>(Entities::CurrentLevel)->IncreaseLevel();
        Update();
        EXPECT_TRUE(engine::Json::accept(ReadPlayer()));
    }
};

TEST_F(PlayerFileFuzzTest, MutatedAndTruncatedFilesStartAndSave) {
    const std::string golden =
        engine::File::ReadAllText("tests/game/Scripts/Game/BusinessLogic/Base/Player.golden.json");
    // The fixed seed repeats the same mutations on each run, so a round number is enough to
    // reproduce a failure.
    TobbleTestSupport::TextMutator mutator(20261227);
    for (int round = 0; round < 150; ++round) {
        std::string input = golden;
        // Between one and four mutations pile up: round 0 gets one, round 3 four, round 4 one
        // again.
        for (int change = 0; change <= round % 4; ++change) {
            input = mutator.Mutate(input);
        }
        SCOPED_TRACE("round " + std::to_string(round));
        Check(input);
    }
    const std::string small =
        R"({"CurrentLevel":{"CurrentLevelIndex":3},"FavoriteWeapons":{"InFavorite":["Axe"]},)"
        R"("Roulette":{"LastTimeSinceShownResultRoulette":"2026-03-01T08:59:59.5Z"}})";
    // Length 0 gives an empty file, and the loop stops one short of the intact text.
    for (std::size_t length = 0; length < small.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        Check(TobbleTestSupport::TextMutator::Truncate(small, length));
    }
    // The numbers lie just past a limit: 1e400 exceeds a double, 2147483648 is one above a 32-bit
    // int and 9223372036854775808 one above a signed 64-bit one. The others have wrong shapes, a
    // repeated key or a byte order mark.
    for (const char* kind :
         {R"({"CurrentLevel":{"CurrentLevelIndex":1e400}})",
          R"({"CurrentLevel":{"CurrentLevelIndex":2147483648}})",
          R"({"CurrentLevel":{"CurrentLevelIndex":9223372036854775808}})",
          R"({"CurrentLevel":[],"Offers":5})",
          R"({"CurrentLevel":{"CurrentLevelIndex":1},"CurrentLevel":{"CurrentLevelIndex":2}})",
          "\xef\xbb\xbf{}", R"({"FavoriteWeapons":{"InFavorite":"\xff"}})"}) {
        Check(kind);
    }
}

}  // namespace
}  // namespace PlayerDataTests
