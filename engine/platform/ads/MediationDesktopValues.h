#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/platform/ads/MediationRecords.h"
#include "engine/storage/ContentReader.h"

namespace engine {

class HeadlessMediationSdk;

// How the desktop build's mediation stand-in behaves: how long a full-screen ad stays on screen,
// how long a load takes, and where it places the user ("MediationDesktopValues.json" in the
// resources). Times in milliseconds; the geography as its number (Unknown 0, Gdpr 1, Other 2).
struct MediationDesktopValues {
    static constexpr const char* FileName = "MediationDesktopValues.json";

    int showTimeMs = 5000;
    int loadDelayMs = 1000;
    ConsentFlowUserGeography geography = ConsentFlowUserGeography::Other;
    std::string countryCode = "US";

    void ReadFields(ContentReader& reader) {
        reader.Field("showTimeMs", showTimeMs);
        reader.Field("loadDelayMs", loadDelayMs);
        reader.Field("geography", geography);
        reader.Field("countryCode", countryCode);
    }

    // The record in the resources folder; nullopt (with an error line) when it is missing or damaged.
    static std::optional<MediationDesktopValues> Load();
    // Non-negative times only; a negative one leaves the stand-in's value.
    void ApplyTo(HeadlessMediationSdk& sdk) const;
};

}  // namespace engine
