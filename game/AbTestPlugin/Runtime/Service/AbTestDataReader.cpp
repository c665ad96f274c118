/*
 * Looks up remote values by key for the typed read methods and logs the values that were refused;
 * a JSON null counts as absent except in FindIncludingNull.
 */
#include "game/AbTestPlugin/Runtime/Service/AbTestDataReader.h"

#include "engine/base/Log.h"

namespace AbTest {

// False for a key present with a JSON null, because the lookup goes through Find.
bool AbTestDataReader::HasField(const std::string& key) const {
    return Find(key) != nullptr;
}

const engine::Json* AbTestDataReader::Find(const std::string& key) const {
    const engine::Json* value = AbTestServiceUtils::FindMember(object, key);
    return value != nullptr && !value->is_null() ? value : nullptr;
}

const engine::Json* AbTestDataReader::FindIncludingNull(const std::string& key) const {
    return AbTestServiceUtils::FindMember(object, key);
}

void AbTestDataReader::Skip(const std::string& key) const {
    engine::Log::Warning("[AbTestService] " + className + ": the remote value of '" + key +
                             "' does not fit the member and is skipped.",
                         "ABTest");
}

}  // namespace AbTest
