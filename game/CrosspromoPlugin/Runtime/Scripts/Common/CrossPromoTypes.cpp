/*
 * Converts the ad enums to text and reads placements back. One table serves both directions for
 * placements, so a name that PlacementName writes is one that ParsePlacement accepts; values
 * outside the table travel as numbers. For example, InGame and MainMenu combined are 1 + 2 = 3,
 * written as "3" and read back as 3.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoTypes.h"

#include <array>
#include <charconv>
#include <utility>

namespace Modules::CrossPromo {

namespace {

constexpr std::array<std::pair<Placement, const char*>, 6> PlacementNames{{
    {Placement::None, "None"},
    {Placement::InGame, "InGame"},
    {Placement::MainMenu, "MainMenu"},
    {Placement::StartLevel, "StartLevel"},
    {Placement::FinishLevel, "FinishLevel"},
    {Placement::RewardedWindow, "RewardedWindow"},
}};

}  // namespace

// Any value other than Interstitial is named "InGameVideo", so a further ad type needs its own
// branch here.
std::string AdTypeName(AdType type) {
    return type == AdType::Interstitial ? "Interstitial" : "InGameVideo";
}

std::string AdImpressionStatusName(AdImpressionStatus status) {
    switch (status) {
        case AdImpressionStatus::None:
            return "None";
        case AdImpressionStatus::NotAvailable:
            return "NotAvailable";
        case AdImpressionStatus::NotSupported:
            return "NotSupported";
        case AdImpressionStatus::Busy:
            return "Busy";
        case AdImpressionStatus::Ok:
            return "Ok";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return std::to_string(static_cast<int>(status));
}

std::string PlacementName(Placement placement) {
    for (const auto& [value, name] : PlacementNames) {
        if (value == placement) {
            return name;
        }
    }
    return std::to_string(static_cast<int>(placement));
}

std::optional<Placement> ParsePlacement(std::string_view text) {
    for (const auto& [value, name] : PlacementNames) {
        if (text == name) {
            return value;
        }
    }
    int number = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // The number must fill the whole text: "4" gives StartLevel, while "4x" stops before the end
    // and is refused. A value too large for int is refused through ec.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    // The number is not checked against the known flags, so combinations such as "3" pass, but so
    // does "64".
    return static_cast<Placement>(number);
}

std::string AdImpressionResult::ToString() const {
    return "Status = '" + AdImpressionStatusName(Status) + "', Placement = " + Placement +
           ", Watched = " + (IsWatched ? "True" : "False") + ", Clicked = " + (IsClicked ? "True" : "False");
}

}  // namespace Modules::CrossPromo
