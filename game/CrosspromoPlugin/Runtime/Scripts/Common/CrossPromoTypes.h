#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Modules::CrossPromo {

// The two kinds of cross-promotion ads (stored as their numbers).
enum class AdType { Interstitial = 0, InGameVideo = 1 };

enum class AdImpressionStatus { None = 0, NotAvailable = 1, NotSupported = 2, Busy = 3, Ok = 4 };

// Where an ad may be shown (bit flags).
enum class Placement {
    None = 0,
    InGame = 1,
    MainMenu = 2,
    StartLevel = 4,
    FinishLevel = 8,
    RewardedWindow = 16
};

std::string AdTypeName(AdType type);
std::string AdImpressionStatusName(AdImpressionStatus status);
std::string PlacementName(Placement placement);
// A placement by its name (exact) or by its number written as text; nothing otherwise.
std::optional<Placement> ParsePlacement(std::string_view text);

// The outcome of one show request, handed to the caller and to the closing event.
struct AdImpressionResult {
    AdImpressionResult(AdImpressionStatus status, std::string placement)
        : Status(status), Placement(std::move(placement)) {}

    AdImpressionStatus Status;
    std::string Placement;
    bool IsWatched = false;
    bool IsClicked = false;

    std::string ToString() const;
};

}  // namespace Modules::CrossPromo
