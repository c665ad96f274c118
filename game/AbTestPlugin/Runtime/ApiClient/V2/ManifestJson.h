#pragma once

#include <string>

#include "engine/base/Json.h"

namespace AbTest::ApiClient::V2 {

// Reading the manifest models' members: null counts as absent, a value of another kind raises
// ManifestFormatException naming the member. Member names match ignoring letter case when asked.
class ManifestJson {
public:
    static const engine::Json* Member(const engine::Json& object, const std::string& name, bool ignoreCase);
    static std::string Text(const engine::Json* value, const std::string& name);
    static engine::Json Object(const engine::Json* value, const std::string& name);
    static int Integer(const engine::Json* value, const std::string& name);
    // Raises unless the value is a JSON object.
    static void ExpectObject(const engine::Json& value, const std::string& name);
};

}  // namespace AbTest::ApiClient::V2
