/*
 * Turns the body of a geo answer into a PlaceResponse and names its status for the log. The status
 * decides whether there is a result at all, while the country code is optional: a missing or
 * wrongly typed place leaves it unset and does not reject the answer.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Geo/PlaceResponse.h"

#include "engine/base/Json.h"

namespace Modules::Utilities {

std::optional<PlaceResponse> PlaceResponse::Parse(const std::string& body) {
    // The last argument turns parse exceptions off; malformed text then gives a discarded value,
    // which fails the object test below.
    const engine::Json root = engine::Json::parse(body, nullptr, false);
    if (!root.is_object()) {
        return std::nullopt;
    }
    const auto status = root.find("status");
    if (status == root.end()) {
        return std::nullopt;
    }
    PlaceResponse response;
    if (status->is_number_integer()) {
        const auto value = status->get<std::int64_t>();
        // Checked before the cast, as the enum names just 0 to 2: 1 becomes SUCCESS, 3 rejects the
        // answer.
        if (value < 0 || value > 2) {
            return std::nullopt;
        }
        response.status = static_cast<Status>(value);
    } else if (status->is_string()) {
        const auto& name = status->get_ref<const std::string&>();
        if (name == "NOT_FOUND") {
            response.status = Status::NOT_FOUND;
        } else if (name == "SUCCESS") {
            response.status = Status::SUCCESS;
        } else if (name == "FAILED") {
            response.status = Status::FAILED;
        } else {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    const auto place = root.find("place");
    // Each level is checked to be an object before it is searched.
    if (place != root.end() && place->is_object()) {
        const auto address = place->find("address");
        if (address != place->end() && address->is_object()) {
            const auto code = address->find("country_code");
            if (code != address->end() && code->is_string()) {
                response.countryCode = code->get<std::string>();
            }
        }
    }
    return response;
}

const char* PlaceResponse::StatusName(Status status) {
    switch (status) {
        case Status::NOT_FOUND:
            return "NOT_FOUND";
        case Status::SUCCESS:
            return "SUCCESS";
        case Status::FAILED:
            return "FAILED";
    }
    // Reached for a value outside the enumerators, which a cast could produce.
    return "?";
}

}  // namespace Modules::Utilities
