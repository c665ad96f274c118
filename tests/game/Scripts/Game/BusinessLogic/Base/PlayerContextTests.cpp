/*
 * Exercises loading and saving of the player's data, from a file in the data folder through the
 * context's models and back. Each test usually prepares the file, calls Start, changes models and
 * calls Update, which lets a save pass run. The pass counter and the folder's contents then show
 * whether something was written, skipped or set aside. File content must be in place before Start,
 * because that is when it is read. Damaged, unreadable and half-written files are covered along
 * with the ordinary path.
 */
#include "tests/game/Scripts/Game/BusinessLogic/PlayerDataFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/scene/Application.h"
#include "engine/storage/File.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/SaveStateManager.h"
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapons.h"
#include "game/Scripts/Game/BusinessLogic/Models/BloodModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/RouletteModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DataUtils.h"
#include "game/Scripts/Game/BusinessLogic/Utils/PlayerJsonWriter.h"

namespace PlayerDataTests {
namespace {

using namespace Game::BusinessLogic;
using Base::Entities;
using Base::SaveStateManager;
using Game::BusinessLogic::Utils::PlayerJsonWriter;

// The path is relative, so the tests have to run from the directory that contains the tests
// folder.
std::string Golden() {
    return engine::File::ReadAllText("tests/game/Scripts/Game/BusinessLogic/Base/Player.golden.json");
}

// Adds a count of written save passes and helpers for looking into the data folder to the player
// data fixture.
class PlayerContextTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // Passes reported as not written leave the count alone, so a skipped or failed pass shows
        // as an unchanged number.
        SaveStateManager::SetPassObserver([this](bool written) {
            if (written) {
                ++passes;
            }
        });
    }
    // The base class goes first, with the observer still in place for any pass during shutdown.
    // The observer captures this fixture, so it must be cleared before the fixture is gone.
    void TearDown() override {
        PlayerDataTest::TearDown();
        SaveStateManager::SetPassObserver(nullptr);
    }
    std::vector<std::string> SetAsideFiles() const {
        std::vector<std::string> found;
        for (const auto& name : DataFiles()) {
            // rfind with position 0 can match only at the start of the name, which makes this a
            // prefix test.
            if (name.rfind("Player.json.corrupt-", 0) == 0) {
                found.push_back(name);
            }
        }
        return found;
    }
    std::string ReadData(const std::string& name) const {
        return engine::File::ReadAllText((root / "data" / name).string());
    }

    // Atomic because a pass may be reported from a different thread than the one that reads the
    // count.
    std::atomic<int> passes{0};
};

// SaveState asks for a pass although no model has changed. Comparing raw text instead of parsed
// JSON also catches changes in member order and number format, and the folder listing shows that
// no temporary file is left behind.
TEST_F(PlayerContextTest, GoldenFileOfEveryMemberLoadsAndSavesByteIdentically) {
    const std::string golden = Golden();
    WritePlayer(golden);
    Start();
    context->SaveManager()->SaveState();
    Update();
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(ReadPlayer(), golden);
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"Player.json"});
}

// The save pass takes each model's own text; it must be exactly the text of the model's Serialize,
// so a member written by one and not the other, or a subclass without its own writer, shows here
// under the member's name.
TEST_F(PlayerContextTest, EveryModelWritesTheTextOfItsSerializedData) {
    WritePlayer(Golden());
    Start();
    const engine::Json golden = engine::Json::parse(Golden());
    for (const auto& [key, member] : golden.items()) {
        SCOPED_TRACE(key);
        std::string text;
        PlayerJsonWriter writer(text);
        ASSERT_TRUE(context->GetChild<Base::IModel>(key)->Write(writer));
        EXPECT_EQ(text, PlayerJsonWriter::Write(context->GetChild<Base::IModel>(key)->Serialize()));
    }
    EXPECT_EQ(context->WriteText("Player"), PlayerJsonWriter::Write(context->Serialize("Player")));
}

TEST_F(PlayerContextTest, FirstLaunchMakesTheFolderAndKeepsTheFileEmptyUntilTheFirstChange) {
    // Start has to create the folder itself, so it is removed here first.
    std::filesystem::remove_all(root / "data");
    Start();
    for (int frame = 0; frame < 5; ++frame) {
        Update();
    }
    EXPECT_EQ(ReadPlayer(), "{}");
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(context->GetChild<Models::CurrentLevel>(Entities::CurrentLevel)->CurrentLevelIndex(), 0);
    EXPECT_EQ(context->GetChild<Models::SimpleResourceCollection>(Entities::SimpleResources)->Count(), 0u);
    EXPECT_EQ(context->GetChild<Models::ActivatedWeapons>(Entities::ActivatedWeapons)->Count(), 12u);
    // A new player gets the start spins and the first daily spins one day later.
    const auto slots = context->GetChild<Models::SlotsRouletteModel>(Entities::SlotsRoulette);
    EXPECT_EQ(slots->SpinsCount(), 2);
    EXPECT_EQ(slots->NextDailySpinsRewardTime(),
              engine::DateTime(2026, 3, 2, 9, 0, 0, 0, engine::DateTimeKind::Utc));
}

// Ten rounds of two changes mark the data as changed twenty times, yet one pass stores the sum:
// level 10 and 10 * 1.5 = 15 coins. The second Update finds nothing pending and writes nothing.
TEST_F(PlayerContextTest, ChangesOfOneFrameGiveOneWriteAtTheNextUpdate) {
    Start();
    const auto level = context->GetChild<Models::CurrentLevel>(Entities::CurrentLevel);
    const auto coins = context->GetChild<Models::SimpleResourceCollection>(Entities::SimpleResources);
    for (int i = 0; i < 10; ++i) {
        level->IncreaseLevel();
        coins->Change("Soft", 1.5f);
    }
    EXPECT_EQ(passes, 0);
    Update();
    EXPECT_EQ(passes, 1);
    Update();
    EXPECT_EQ(passes, 1);
    const auto saved = engine::Json::parse(ReadPlayer());
    EXPECT_EQ(saved["CurrentLevel"]["CurrentLevelIndex"], 10);
    EXPECT_EQ(saved["SimpleResources"]["Soft"]["amount"].get<float>(), 15.0f);
    // A change that publishes nothing reaches the file with the next pass.
    coins->GetChild("Hard")->Amount(3.0f);
    // The level is already 10, but setting it still leads to a pass, and that pass carries the
    // silent change to "Hard" along.
    level->SetLevel(10);
    Update();
    EXPECT_EQ(engine::Json::parse(ReadPlayer())["SimpleResources"]["Hard"]["amount"].get<float>(), 3.0f);
}

TEST_F(PlayerContextTest, TheFileFollowsTheModelsAndTheConfiguration) {
    // "Bogus" is no model and "Gone" is no configured weapon, so both disappear on saving. "Gem"
    // is configured but absent from the file and appears with its default, as does the coupon's
    // missing KoMultiplicator.
    WritePlayer(R"({"Bogus":{"x":1},"CurrencyWeapons":{"Gone":{"Category":"Melee","IsTaken":true},)"
                R"("Axe":{"Category":"Melee","IsTaken":true}},"SimpleResources":{"Coupon":{"amount":2.0}}})");
    Start();
    context->GetChild<Models::CurrentLevel>(Entities::CurrentLevel)->IncreaseLevel();
    Update();
    const auto saved = engine::Json::parse(ReadPlayer());
    EXPECT_FALSE(saved.contains("Bogus"));
    EXPECT_FALSE(saved["CurrencyWeapons"].contains("Gone"));
    EXPECT_TRUE(saved["CurrencyWeapons"]["Axe"]["IsTaken"].get<bool>());
    EXPECT_FALSE(saved["CurrencyWeapons"]["Gem"]["IsTaken"].get<bool>());
    EXPECT_EQ(saved["SimpleResources"].dump(), R"({"Coupon":{"amount":2.0,"KoMultiplicator":0.0}})");
    EXPECT_EQ(saved.size(), 22u);
}

TEST_F(PlayerContextTest, PassesWaitForThePlayerCollectionsAndQuitWritesWhatIsPending) {
    WritePlayer(R"({"CurrencyWeapons":{"Axe":{"Category":"Melee","IsTaken":true}}})");
    // Starts without initialising the player collections, which holds back the save passes.
    Start(false);
    context->GetChild<Models::CurrentLevel>(Entities::CurrentLevel)->IncreaseLevel();
    Update();
    EXPECT_EQ(passes, 0);  // the weapons would have been written empty
    // The earlier level change stays pending while passes are held back, so the next Update writes
    // it without a further change.
    context->InitializeCollections();
    Update();
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(engine::Json::parse(ReadPlayer())["CurrencyWeapons"]["Axe"]["IsTaken"].get<bool>());

    context->GetChild<Models::CurrentLevel>(Entities::CurrentLevel)->IncreaseLevel();
    engine::Application::Quitting.Invoke();  // no UPDATE pass in between
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(engine::Json::parse(ReadPlayer())["CurrentLevel"]["CurrentLevelIndex"], 2);
}

// Each sample must end the same way: the damaged text kept under another name, "{}" in its place
// and models at their defaults. The samples are a truncated object, valid JSON that is not an
// object, an empty file, a surplus brace and 200 nested arrays.
TEST_F(PlayerContextTest, AFileThatDoesNotParseIsSetAsideAndTheTreeStartsFromDefaults) {
    for (const std::string& damaged :
         {std::string(R"({"CurrentLevel":{"CurrentLevelIndex":4)"), std::string("[]"), std::string("5"),
          std::string(""), std::string("{}}"), std::string(200, '[') + std::string(200, ']')}) {
        SCOPED_TRACE(damaged.substr(0, 40));
        // The running context is closed before its file is replaced, and earlier set-aside files
        // are removed, so that exactly one is expected in each round.
        Quit();
        for (const auto& name : SetAsideFiles()) {
            std::filesystem::remove(root / "data" / name);
        }
        WritePlayer(damaged);
        bool registered = false;
        Start();
        registered = Modules::General::Services::GetService<Base::IContextService>() != nullptr;
        EXPECT_TRUE(registered);
        EXPECT_EQ(ReadPlayer(), "{}");
        const auto aside = SetAsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadData(aside[0]), damaged);
        EXPECT_EQ(context->GetChild<Models::CurrentLevel>(Entities::CurrentLevel)->CurrentLevelIndex(), 0);
    }
}

// A bad value costs only its own field: the neighbours KoMultiplicator and IsActive keep what the
// file says. 1e39 is beyond the range of float and 2147483648 is one more than a 32-bit int can
// hold, so both read as 0.
TEST_F(PlayerContextTest, ValuesOfTheWrongKindReadAsDefaultsAndTheOriginalIsCopiedAsideFirst) {
    const std::string original =
        R"({"CurrentLevel":{"CurrentLevelIndex":"x"},"SimpleResources":{"Soft":{"amount":1e39,"KoMultiplicator":2.0}},)"
        R"("Blood":{"Bought":5,"IsActive":true},"Roulette":{"LastTimeSinceShownResultRoulette":"yesterday"},)"
        R"("SlotsRoulette":{"SpinsCount":2147483648,"TotalSpinsCount":1},"FavoriteWeapons":{"InFavorite":[1]}})";
    WritePlayer(original);
    Start();
    EXPECT_EQ(context->GetChild<Models::CurrentLevel>(Entities::CurrentLevel)->CurrentLevelIndex(), 0);
    const auto soft =
        context->GetChild<Models::SimpleResourceCollection>(Entities::SimpleResources)->GetChild("Soft");
    EXPECT_EQ(soft->Amount(), 0.0f);
    EXPECT_EQ(soft->KoMultiplicator(), 2.0f);
    const auto blood = context->GetChild<Models::BloodModel>(Entities::Blood);
    EXPECT_FALSE(blood->IsBought());
    EXPECT_TRUE(blood->IsActive());
    EXPECT_EQ(
        context->GetChild<Models::RouletteModel>(Entities::Roulette)->LastTimeSinceShownResultRoulette(),
        engine::DateTime());
    EXPECT_EQ(context->GetChild<Models::SlotsRouletteModel>(Entities::SlotsRoulette)->SpinsCount(), 0);
    EXPECT_TRUE(SetAsideFiles().empty());  // nothing is replaced yet

    // The first change leads to the first overwrite, and with it the loss of the unreadable
    // values. The copy must therefore exist by the time this pass is done.
    blood->Buy();
    Update();
    const auto aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadData(aside[0]), original);
    EXPECT_TRUE(engine::Json::parse(ReadPlayer())["Blood"]["Bought"].get<bool>());
    blood->Buy();
    Update();
    EXPECT_EQ(SetAsideFiles().size(), 1u);  // once per run
}

TEST_F(PlayerContextTest, AnUnreadableFileIsNeitherSetAsideNorWrittenOver) {
    // A directory under the file's name makes reading fail without saying anything about the
    // content. Treating that as damage, or saving defaults over it, could destroy good data.
    std::filesystem::create_directories(root / "data" / "Player.json");
    Start();
    context->GetChild<Models::CurrentLevel>(Entities::CurrentLevel)->IncreaseLevel();
    Update();
    EXPECT_EQ(passes, 0);
    EXPECT_TRUE(std::filesystem::is_directory(root / "data" / "Player.json"));
    EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(PlayerContextTest, TemporariesOfAKilledWriteAreRemovedAtStartUp) {
    const auto stale = root / "data" / ".Player.json.tmp-999999-1";
    engine::File::WriteAllText(stale.string(), "{\"half");
    // Dated back by an hour, the file cannot pass for a write still in progress.
    std::filesystem::last_write_time(stale,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    Start();
    EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(PlayerContextTest, AFailedPassIsLoggedAndTheNextOneWrites) {
    Start();
    const auto level = context->GetChild<Models::CurrentLevel>(Entities::CurrentLevel);
    std::filesystem::remove(root / "data" / "Player.json");
    // A file cannot be renamed onto a directory, least of all one with something in it, so the
    // last step of the write fails.
    std::filesystem::create_directories(root / "data" / "Player.json" / "x");  // the rename cannot replace it
    level->IncreaseLevel();
    Update();
    EXPECT_EQ(passes, 0);
    std::filesystem::remove_all(root / "data" / "Player.json");
    // The models still hold the change from the failed pass, so this write stores level 2 and
    // nothing is lost.
    level->IncreaseLevel();
    Update();
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(engine::Json::parse(ReadPlayer())["CurrentLevel"]["CurrentLevelIndex"], 2);
}

TEST_F(PlayerContextTest, RemoveFileDataWritesAnEmptyFileAfterTheQueuedPasses) {
    Start();
    const auto level = context->GetChild<Models::CurrentLevel>(Entities::CurrentLevel);
    level->IncreaseLevel();
    // Runs the update loop directly, so the pass may still be waiting when RemoveFileData is
    // called. That call has to let queued passes finish first, or a late one would replace the
    // empty file.
    EngineLoopManager::Execute(Loops::UPDATE);  // a pass is queued, maybe not written yet
    Game::BusinessLogic::Utils::DataUtils::RemoveFileData();
    EXPECT_EQ(ReadPlayer(), "{}");
    Update();
    EXPECT_EQ(ReadPlayer(), "{}");
    // The models remain loaded after the file is emptied, so the next change writes the whole tree
    // of 22 members again, not just the level.
    level->IncreaseLevel();
    Update();
    EXPECT_EQ(engine::Json::parse(ReadPlayer()).size(), 22u);
}

// A key that exists with another model type gives InvalidCastException, while an unknown key or
// context name gives KeyNotFoundException. Asking for the base type IModel works for a model of a
// more specific type.
TEST_F(PlayerContextTest, GetChildNamesMissingKeysAndWrongTypes) {
    Start();
    EXPECT_NE(context->GetChild<Models::WeaponCollection>(Entities::FragmentWeapons), nullptr);
    EXPECT_NE(context->GetChild<Base::IModel>("Player", Entities::Blood), nullptr);
    EXPECT_THROW(context->GetChild<Models::BloodModel>(Entities::NoAds), engine::InvalidCastException);
    EXPECT_THROW(context->GetChild<Models::BloodModel>("Nothing"), engine::KeyNotFoundException);
    EXPECT_THROW(context->GetChild<Models::BloodModel>("Other", Entities::Blood),
                 engine::KeyNotFoundException);
    EXPECT_THROW(context->Serialize("Other"), engine::KeyNotFoundException);
}

}  // namespace
}  // namespace PlayerDataTests
