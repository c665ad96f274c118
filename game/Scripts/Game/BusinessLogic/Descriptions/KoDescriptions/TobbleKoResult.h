#pragma once

namespace Game::BusinessLogic::Descriptions::KoDescriptions {

// The result a knock-out ended with, one per grade; the health bar's result icon has a sprite for each.
enum class TobbleKoResult : int { Ko = 0, AwesomeKo = 1, ExtremeKo = 2, UltimateKo = 3 };

inline const char* KoResultName(TobbleKoResult result) {
    switch (result) {
        case TobbleKoResult::Ko:
            return "Ko";
        case TobbleKoResult::AwesomeKo:
            return "AwesomeKo";
        case TobbleKoResult::ExtremeKo:
            return "ExtremeKo";
        case TobbleKoResult::UltimateKo:
            return "UltimateKo";
    }
    return "Unknown";
}

}  // namespace Game::BusinessLogic::Descriptions::KoDescriptions
