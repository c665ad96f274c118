/*
 * Keeps a value as JSON text plus a type name, so that it can be stored and read back through
 * functions registered for its type. One shared table holds these readers and writers: SetValue
 * finds the name by C++ type, while loading finds the reader by the stored name. A type therefore
 * has to be registered before its values are set or loaded.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Serialization/JSONSerializedValue.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Serialization {

namespace {

// The general object type, for a value stored without a type name.
constexpr const char* GeneralTypeName = "System.Object";
constexpr const char* LogContext = "JSONSerializedValue";

struct Entry {
    std::function<std::any(const engine::Json&, const std::string&)> read;
    std::function<engine::Json(const std::any&)> write;
};

// Both tables are filled and cleared together under the mutex, so each name in names has its entry
// in byName.
struct Registry {
    std::mutex mutex;
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};

Registry& Types() {
    static Registry registry;
    return registry;
}

// The caller holds the mutex. This runs whenever the table is found empty, so the general type
// comes back after ResetTypes.
void RegisterGeneral(Registry& registry) {
    registry.byName[GeneralTypeName] =
        Entry{[](const engine::Json& value, const std::string&) -> std::any { return value; },
              [](const std::any& value) { return std::any_cast<const engine::Json&>(value); }};
    registry.names[typeid(engine::Json)] = GeneralTypeName;
}

// Null means an unknown name. The pointer is used after the lock ends: it stays valid while other
// types are added, because a std::map does not move its elements, but only until ResetTypes.
const Entry* Find(const std::string& name) {
    Registry& registry = Types();
    std::lock_guard lock(registry.mutex);
    if (registry.byName.empty()) {
        RegisterGeneral(registry);
    }
    const auto it = registry.byName.find(name.empty() ? std::string(GeneralTypeName) : name);
    return it == registry.byName.end() ? nullptr : &it->second;
}

}  // namespace

void JSONSerializedValue::Register(const std::string& fullName, std::type_index valueType, Reader read,
                                   Writer write) {
    Registry& registry = Types();
    std::lock_guard lock(registry.mutex);
    if (registry.byName.empty()) {
        RegisterGeneral(registry);
    }
    // Registering a name again replaces its reader and writer.
    registry.byName[fullName] = Entry{std::move(read), std::move(write)};
    registry.names[valueType] = fullName;
}

void JSONSerializedValue::ResetTypes() {
    Registry& registry = Types();
    std::lock_guard lock(registry.mutex);
    registry.byName.clear();
    registry.names.clear();
}

void JSONSerializedValue::SetValue(const std::any& value) {
    if (!value.has_value()) {
        throw engine::ArgumentNullException("value");
    }
    // The name is copied out so that the lock can end with the block below: Find takes the same
    // mutex, and a std::mutex must not be locked twice by one thread.
    std::string name;
    {
        Registry& registry = Types();
        std::lock_guard lock(registry.mutex);
        if (registry.byName.empty()) {
            RegisterGeneral(registry);
        }
        const auto it = registry.names.find(value.type());
        if (it == registry.names.end()) {
            throw engine::ArgumentException(
                "The type of the value is not registered with JSONSerializedValue.");
        }
        name = it->second;
    }
    const Entry* entry = Find(name);
    // Comes first so that a writer that throws leaves json, type and the value as they were.
    json = entry->write(value).dump();
    type = name;
    _value = value;
}

// Rebuilds the text from the current value. With no value or an unknown type the text stays as it
// was, so data that could not be read is stored back unchanged.
void JSONSerializedValue::OnBeforeStore() {
    if (_value.has_value()) {
        if (const Entry* entry = Find(type)) {
            json = entry->write(_value).dump();
        }
    }
}

void JSONSerializedValue::OnAfterLoad() {
    if (json.empty()) {
        return;
    }
    const Entry* entry = Find(type);
    if (entry == nullptr) {
        engine::Log::Warning("The stored type \"" + type + "\" is not registered; the value stays empty",
                             LogContext);
        return;
    }
    try {
        const engine::Json parsed = engine::ContentReader::Parse(json, "serialized value");
        // A stored null counts as no value and does not reach the reader.
        if (parsed.is_null()) {
            return;
        }
        _value = entry->read(parsed, "serialized value");
    } catch (const std::exception&) {
        engine::Log::Warning("The stored JSON does not read as \"" + type + "\"; the value stays empty",
                             LogContext);
        // Only the value is emptied; json and type keep what was stored.
        _value.reset();
    }
}

}  // namespace Serialization

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Serialization::JSONSerializedValue::ResetTypes);

}  // namespace
