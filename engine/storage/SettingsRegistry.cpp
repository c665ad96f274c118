/*
 * Keeps a one-to-one link between settings types and names, with a factory for each type's default
 * object. Two maps under one mutex hold the two directions, and registration updates them
 * together. Lookups by type throw when the type is unknown, while reading a settings document
 * needs only its path and leaves the registry alone.
 */
#include "engine/storage/SettingsRegistry.h"

#include <mutex>
#include <unordered_map>

#include "engine/base/Exceptions.h"
#include "engine/base/Type.h"
#include "engine/storage/File.h"

namespace engine {

namespace {

struct Entry {
    std::string name;
    std::function<std::shared_ptr<void>()> factory;
};

struct State {
    std::mutex mutex;
    std::unordered_map<std::type_index, Entry> byType;
    std::unordered_map<std::string, std::type_index> byName;
};

State& GetState() {
    static State state;
    return state;
}

// The caller must hold the mutex and copy what it needs before releasing it, since the reference
// points into the map.
const Entry& Find(State& state, std::type_index type) {
    const auto it = state.byType.find(type);
    if (it == state.byType.end()) {
        throw InvalidOperationException(DisplayNameOf(type) + " is not registered as a settings type.");
    }
    return it->second;
}

}  // namespace

void SettingsRegistry::RegisterUntyped(std::type_index type, const std::string& name,
                                       std::function<std::shared_ptr<void>()> factory) {
    if (name.empty()) {
        throw ArgumentException("A settings type needs a name.", "name");
    }
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (const auto taken = state.byName.find(name); taken != state.byName.end() && taken->second != type) {
        throw ArgumentException(
            "The settings name \"" + name + "\" is already taken by " + DisplayNameOf(taken->second) + ".",
            "name");
    }
    // A type registered again under a new name gives up the old one: after "A" then "B", only "B"
    // is known and "A" is free for another type.
    if (const auto previous = state.byType.find(type); previous != state.byType.end()) {
        state.byName.erase(previous->second.name);
    }
    state.byType[type] = Entry{name, std::move(factory)};
    state.byName.insert_or_assign(name, type);
}

bool SettingsRegistry::IsRegisteredUntyped(std::type_index type) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.byType.contains(type);
}

bool SettingsRegistry::IsRegistered(const std::string& name) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.byName.contains(name);
}

std::string SettingsRegistry::NameOfUntyped(std::type_index type) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return Find(state, type).name;
}

std::shared_ptr<void> SettingsRegistry::CreateDefaultUntyped(std::type_index type) {
    // The factory is copied out and run unlocked, because the mutex is not recursive and a factory
    // that used the registry would otherwise deadlock.
    std::function<std::shared_ptr<void>()> factory;
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        factory = Find(state, type).factory;
    }
    return factory();
}

// When the file does not exist, the result is false and document is untouched, but file still
// tells where it was expected.
bool SettingsRegistry::ReadDocument(const std::string& path, std::string& file, Json& document) {
    file = Resources::SettingsFile(path);
    if (file.empty() || !File::Exists(file)) {
        return false;
    }
    document = ContentReader::Parse(File::ReadAllText(file), file);
    return true;
}

}  // namespace engine
