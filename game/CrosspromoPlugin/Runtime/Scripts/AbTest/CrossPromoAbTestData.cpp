/*
 * Turns remote A/B values into the cross-promotion settings object. ReadFields walks a fixed list
 * of keys on one reader and writes the members directly, sending colours, vectors, texts and
 * enumerations through the helpers in the anonymous namespace, which check the JSON shape first. A
 * value these checks reject is passed to the reader's Skip and its member keeps what it had, so
 * the remaining keys are still read. The per-placement map is built aside and moved in whole once
 * its entries are read.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/CrossPromoAbTestData.h"

#include <array>
#include <optional>
#include <stdexcept>

#include "game/AbTestPlugin/Runtime/Service/AbTestDataReader.h"

namespace Modules::CrossPromo {

namespace {

using AbTest::AbTestDataReader;

// The index in this list is cast to engine::TextAnchor, so the order must follow that enumeration:
// "MiddleCenter" is at index 4 and gives the same anchor as the number 4.
constexpr std::array<const char*, 9> AnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};

// A colour is {"r", "g", "b", "a"}; a JSON null is the transparent (0, 0, 0, 0).
template <class Setter>
void ReadColor(AbTestDataReader& reader, const std::string& key, Setter&& setter) {
    // FindIncludingNull lets an explicit null be told from a missing key. A missing key leaves the
    // colour as it was, while null overwrites it, for example turning the opaque white default of
    // appNameColor into (0, 0, 0, 0).
    const engine::Json* value = reader.FindIncludingNull(key);
    if (value == nullptr) {
        return;
    }
    if (value->is_null()) {
        setter(engine::Color());
        return;
    }
    if (!value->is_object()) {
        reader.Skip(key);
        return;
    }
    reader.Property<engine::Color>(key, std::forward<Setter>(setter));
}

template <class Setter>
void ReadVector(AbTestDataReader& reader, const std::string& key, Setter&& setter) {
    // Only a value that was found and is not an object is skipped here; a key that Find does not
    // return goes on to Property.
    const engine::Json* value = reader.Find(key);
    if (value != nullptr && !value->is_object()) {
        reader.Skip(key);
        return;
    }
    reader.Property<engine::Vector2>(key, std::forward<Setter>(setter));
}

// An enumeration value by its name or by its number.
std::optional<Placement> PlacementOf(const engine::Json& value) {
    if (value.is_string()) {
        return ParsePlacement(value.get<std::string>());
    }
    // A fraction such as 1.5, a boolean or an object matches neither branch and gives nullopt,
    // which makes ReadFields skip the key.
    if (value.is_number_integer()) {
        return static_cast<Placement>(value.get<int>());
    }
    return std::nullopt;
}

std::optional<engine::TextAnchor> AnchorOf(const engine::Json& value) {
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        for (std::size_t i = 0; i < AnchorNames.size(); ++i) {
            // The comparison is exact, so "middlecenter" finds no anchor although "MiddleCenter"
            // does.
            if (text == AnchorNames[i]) {
                return static_cast<engine::TextAnchor>(i);
            }
        }
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const int number = value.get<int>();
        // The valid numbers are 0 to 8; -1 and 9 fall through to nullopt, and ReadText then keeps
        // the default alignment.
        if (number >= 0 && number < static_cast<int>(AnchorNames.size())) {
            return static_cast<engine::TextAnchor>(number);
        }
    }
    return std::nullopt;
}

void ReadText(AbTestDataReader& reader, const std::string& key, CrossPromoTextData& out) {
    const engine::Json* value = reader.Find(key);
    if (value == nullptr) {
        return;
    }
    if (!value->is_object()) {
        reader.Skip(key);
        return;
    }
    // An object replaces the member: a text read afresh starts from the parameterless defaults.
    CrossPromoTextData fresh;
    AbTestDataReader text(*value, reader.ClassName() + "." + key);
    text.Field("text", fresh.text);
    text.Field("size", fresh.size);
    text.Field("color", fresh.color);
    // Without a usable alignment the text stays at UpperLeft, even for a header, whose default in
    // InGamePlacementData is MiddleCenter. An object holding only a "text" therefore ends with
    // size 28, "black" and UpperLeft.
    if (const engine::Json* alignment = text.Find("alignment")) {
        if (const auto anchor = AnchorOf(*alignment)) {
            fresh.alignment = *anchor;
        } else {
            text.Skip("alignment");
        }
    }
    out = std::move(fresh);
}

// Overlays the configured keys on a default InGamePlacementData, so an entry that gives only
// "headerHeight": 60 still has a footerHeight of 40 and a 400 by 480 window.
InGamePlacementData ReadPlacementData(AbTestDataReader& reader) {
    InGamePlacementData data;
    reader.Field("headerHeight", data.headerHeight);
    reader.Field("footerHeight", data.footerHeight);
    ReadText(reader, "header", data.header);
    ReadText(reader, "footer", data.footer);
    ReadText(reader, "buttonText", data.buttonText);
    ReadVector(reader, "buttonSize", [&data](engine::Vector2 v) { data.buttonSize = v; });
    reader.Field("headerColor", data.headerColor);
    reader.Field("footerColor", data.footerColor);
    reader.Field("buttonColor", data.buttonColor);
    reader.Field("backgroundColor", data.backgroundColor);
    ReadVector(reader, "windowSize", [&data](engine::Vector2 v) { data.windowSize = v; });
    ReadVector(reader, "windowPosition", [&data](engine::Vector2 v) { data.windowPosition = v; });
    reader.Field("windowRotation", data.windowRotation);
    ReadVector(reader, "windowOffsetMin", [&data](engine::Vector2 v) { data.windowOffsetMin = v; });
    ReadVector(reader, "windowOffsetMax", [&data](engine::Vector2 v) { data.windowOffsetMax = v; });
    return data;
}

}  // namespace

CrossPromoAbTestData::CrossPromoAbTestData() {
    inGameSettings.emplace(Placement::MainMenu, InGamePlacementData());
}

CrossPromoAbTestData::CrossPromoAbTestData(std::initializer_list<Placement> placements) {
    for (const auto placement : placements) {
        // emplace leaves an existing entry alone and returns false in second, which is how the
        // list {MainMenu, MainMenu} is caught at its second element.
        if (!inGameSettings.emplace(placement, InGamePlacementData()).second) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        PlacementName(placement));
        }
    }
}

void CrossPromoAbTestData::ReadFields(AbTestDataReader& reader) {
    ReadColor(reader, "xPromoInterstitialAppNameColor", [this](engine::Color c) { appNameColor = c; });
    ReadColor(reader, "xPromoInterstitialAppNameShadowColor",
              [this](engine::Color c) { appNameShadowColor = c; });
    ReadColor(reader, "xPromoInterstitialBackgroundColor", [this](engine::Color c) { backgroundColor = c; });
    ReadColor(reader, "xPromoInGameBackgroundColor", [this](engine::Color c) { inGameBackgroundColor = c; });
    ReadColor(reader, "xPromoInGameButtonColor", [this](engine::Color c) { inGameButtonColor = c; });
    reader.Field("xPromoInterstitialSkipButtonShowDelay", skipButtonShowDelay);
    reader.Field("xPromoInterstitialCloseButtonShowDelay", closeButtonShowDelay);
    // The spelling of this key is what configurations must use. Matching ignores case but not
    // letters, so correcting "Intersitital" here would stop existing values from being found.
    reader.Field("xPromoIntersititalPresentationOffset", presentationOffset);
    reader.Field("xPromoInterstitialMaxPerDay", maxPerDay);
    reader.Field("xPromoFirstInterstitialShowNumber", firstShowNumber);
    reader.Field("xPromoInGameStartLevel", inGameStartLevel);
    reader.Field("xPromoInterstitialIsVideoLooped", isVideoLooped);
    reader.Field("xPromoInGameText", inGameText);
    reader.Field("xPromoInGameTextSize", inGameTextSize);
    ReadVector(reader, "xPromoInGameSize", [this](engine::Vector2 v) { inGameSize = v; });
    ReadVector(reader, "xPromoInGamePosition", [this](engine::Vector2 v) { inGamePosition = v; });
    reader.Field("xPromoInGameRotation", inGameRotation);
    if (const engine::Json* value = reader.Find("xPromoInGamePlacement")) {
        if (const auto placement = PlacementOf(*value)) {
            inGamePlacement = *placement;
        } else {
            reader.Skip("xPromoInGamePlacement");
        }
    }
    reader.Field("xPromoInGameCloseOnClick", inGameCloseOnClick);
    reader.Field("xPromoInterstitialCloseOnCLick", interstitialCloseOnClick);
    if (const engine::Json* settings = reader.Find("crossPromoInGameSettings")) {
        if (settings->is_object()) {
            // The configured map replaces the default one; each entry starts from the defaults.
            PlacementSettings fresh;
            for (auto it = settings->begin(); it != settings->end(); ++it) {
                const auto placement = ParsePlacement(it.key());
                const std::string entryKey = "crossPromoInGameSettings." + it.key();
                // One bad entry costs only itself: an unknown placement name or a value such as a
                // number is skipped and the loop goes on. A null value passes this test and gives
                // the placement a full set of defaults.
                if (!placement || !(it.value().is_object() || it.value().is_null())) {
                    reader.Skip(entryKey);
                    continue;
                }
                // Stands in for a null entry. It is a named object declared before the reader so
                // that it outlives the reader built on it.
                const engine::Json empty = engine::Json::object();
                AbTestDataReader entry(it.value().is_object() ? it.value() : empty,
                                       reader.ClassName() + "." + entryKey);
                // If two keys parse to the same placement, the one iterated later overwrites the
                // earlier one completely; their fields are not merged.
                fresh[*placement] = ReadPlacementData(entry);
            }
            // Nothing of the old map survives, so an empty object leaves no placements at all, not
            // even the default MainMenu entry. Settings that are not an object never get here and
            // keep the old map.
            inGameSettings = std::move(fresh);
        } else {
            reader.Skip("crossPromoInGameSettings");
        }
    }
    reader.Field("campaigns", campaignList);
    reader.Field("isCampaignsCheckIgnored", campaignsCheckIgnored);
}

}  // namespace Modules::CrossPromo
