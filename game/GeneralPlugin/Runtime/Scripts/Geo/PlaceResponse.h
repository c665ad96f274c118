#pragma once

#include <optional>
#include <string>

namespace Modules::Utilities {

// The geo service's answer: {"status", "place": {"address": {..., "country_code"}, "latitude",
// "longitude"}}. Status is a number (0, 1, 2) or its name.
struct PlaceResponse {
    enum class Status { NOT_FOUND = 0, SUCCESS = 1, FAILED = 2 };

    Status status = Status::NOT_FOUND;
    // Present when the answer held place.address.country_code as text.
    std::optional<std::string> countryCode;

    // Nothing when the body is not such an object (not JSON, no or unknown status, wrong types).
    static std::optional<PlaceResponse> Parse(const std::string& body);
    static const char* StatusName(Status status);
};

}  // namespace Modules::Utilities
