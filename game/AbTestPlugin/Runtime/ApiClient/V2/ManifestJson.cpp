/*
 * Looks up members of parsed JSON and converts them to text, object or int under one rule for
 * misfits. Callers pass the pointer from Member straight to a reader, which accepts a null pointer
 * and returns an empty value, so a member that must be present needs a check of its own.
 */
#include "game/AbTestPlugin/Runtime/ApiClient/V2/ManifestJson.h"

#include <cmath>
#include <limits>

#include "game/AbTestPlugin/Runtime/ApiClient/V2/ManifestFormatException.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceUtils.h"

namespace AbTest::ApiClient::V2 {

const engine::Json* ManifestJson::Member(const engine::Json& object, const std::string& name,
                                         bool ignoreCase) {
    if (ignoreCase) {
        return AbTestServiceUtils::FindMember(object, name);
    }
    const auto it = object.find(name);
    // Points into the object itself, so the result is valid only while that object lives
    // unchanged.
    return it == object.end() ? nullptr : &*it;
}

std::string ManifestJson::Text(const engine::Json* value, const std::string& name) {
    if (value == nullptr || value->is_null()) {
        return {};
    }
    if (!value->is_string()) {
        throw ManifestFormatException("The member '" + name + "' is not a text.");
    }
    return value->get<std::string>();
}

engine::Json ManifestJson::Object(const engine::Json* value, const std::string& name) {
    if (value == nullptr || value->is_null()) {
        // An absent member gives null JSON, not an empty object.
        return engine::Json();
    }
    ExpectObject(*value, name);
    return *value;
}

// An absent member and a written 0 both return 0, so the caller cannot tell them apart.
int ManifestJson::Integer(const engine::Json* value, const std::string& name) {
    if (value == nullptr || value->is_null()) {
        return 0;
    }
    if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    } else if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(number);
        }
    } else if (value->is_number_float()) {
        const double number = value->get<double>();
        // A float counts when it has no fraction and fits an int: 3.0 gives 3, while 3.5 and
        // 3000000000.0 fall through to the exception.
        if (std::isfinite(number) && number == std::floor(number) &&
            number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    throw ManifestFormatException("The member '" + name + "' is not a whole number.");
}

void ManifestJson::ExpectObject(const engine::Json& value, const std::string& name) {
    if (!value.is_object()) {
        throw ManifestFormatException("The member '" + name + "' is not an object.");
    }
}

}  // namespace AbTest::ApiClient::V2
