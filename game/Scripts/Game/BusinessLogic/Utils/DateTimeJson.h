#pragma once

#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"

// Dates and times in the player file are ISO 8601 text as engine::DateTime::ToIso8601 writes it
// ("2026-12-26T04:30:00.25Z" for UTC, "+hh:mm" for local time, no suffix when unspecified), so a value
// reads back with the same ticks and kind. The player-data writer goes through this same conversion.
template <>
struct nlohmann::adl_serializer<engine::DateTime> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const engine::DateTime& value) {
        json = value.ToIso8601();
    }
    // Text that is not such a date raises FormatException.
    template <class BasicJson>
    static void from_json(const BasicJson& json, engine::DateTime& value) {
        value = engine::DateTime::ParseIso8601(json.template get<std::string>());
    }
};
