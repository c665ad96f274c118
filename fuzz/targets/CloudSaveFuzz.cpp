// The game service's answers: selector byte % 3 picks a load answer (then every getter on every
// key, and the map's cloud text must load again into an equal map), an achievement list, or a
// score answer (the next byte: current player or a list). Only values or defaults come out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Json.h"
#include "engine/runtime/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/SavedGamesGpgs.h"
#include "game/GeneralPlugin/Runtime/Scripts/GooglePlayGameServices/SocialGpgs.h"

namespace {

// The saved games log through the game's debug switch, which asks the engine; the first input makes
// one for the life of the process.
void EnsureEngine() {
    static engine::Engine engine;
}

using namespace Modules::General::GooglePlayGameServices;

void LoadAnswer(const std::string& answer) {
    auto social = std::make_shared<SocialGpgsDummy>();
    auto saved = std::make_shared<SavedGamesGpgs>(social, std::make_shared<SavedGamesGpgs::DummyJavaClass>());
    saved->SetInt("local", 1, false);
    saved->OnJsonGameProgressLoaded(answer);
    const engine::Json map = engine::Json::parse(saved->ProgressText());
    FUZZ_CHECK(map.is_object(), "the map is one JSON object");
    if (!saved->IsLoaded()) {
        FUZZ_CHECK(saved->GetInt("local", 0) == 1, "a refused answer keeps the map");
    }
    for (const auto& [key, value] : map.items()) {
        (void)value;
        saved->GetBool(key, false);
        saved->GetFloat(key, 0);
        saved->GetDouble(key, 0);
        saved->GetInt(key, 0);
        saved->GetDateTime(key, {});
        saved->GetString(key, "");
        FUZZ_CHECK(saved->HasKey(key), "every key of the map is there");
    }
    auto again = std::make_shared<SavedGamesGpgs>(social, std::make_shared<SavedGamesGpgs::DummyJavaClass>());
    again->OnJsonGameProgressLoaded(saved->ProgressText());
    FUZZ_CHECK(again->ProgressText() == saved->ProgressText(), "the saved text loads into an equal map");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    EnsureEngine();
    fuzz::Input input(data, size);
    const int selector = input.Byte() % 3;
    if (selector == 0) {
        LoadAnswer(std::string(input.Rest()));
    } else if (selector == 1) {
        const auto achievements = SocialGpgs::ReadAchievements(std::string(input.Rest()), {});
        if (achievements) {
            for (const auto& achievement : *achievements) {
                const double percent = achievement->percentCompleted();
                FUZZ_CHECK(!(percent < 0) || achievement->IsIncremental(),
                           "a standard achievement is 0 or 100");
            }
        }
    } else {
        const auto type =
            input.Byte() % 2 == 0 ? Gpgs::LeaderboardType::CurrentPlayer : Gpgs::LeaderboardType::Top;
        const auto scores = SocialGpgs::ReadScores(std::string(input.Rest()), type, "board", {});
        if (scores && type == Gpgs::LeaderboardType::CurrentPlayer) {
            FUZZ_CHECK(scores->size() == 1, "the current player's answer is one score");
        }
    }
    return 0;
}
