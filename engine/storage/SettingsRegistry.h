#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/storage/ContentReader.h"
#include "engine/storage/Resources.h"

namespace engine {

// The settings-asset types, each under the simple name of its type: a settings asset is the JSON
// file "<name>.json" at the top of the resources, read into a new default instance of its type.
// Registering a type also makes it loadable through Resources by any path. Content and game code
// register their types once at start-up; registering a type again replaces its entry.
class SettingsRegistry {
public:
    template <class T>
    using Factory = std::function<std::shared_ptr<T>()>;
    template <class T>
    using Reader = std::function<void(ContentReader&, T&)>;

    // The default factory makes a value-initialised T; the default reader is T's ReadFields (or its
    // ReadContent), followed by its after-load hook.
    template <class T>
    static void Register(const std::string& name, Factory<T> factory = {}, Reader<T> reader = {}) {
        if (!factory) {
            factory = [] { return std::make_shared<T>(); };
        }
        if (!reader) {
            reader = [](ContentReader& content, T& value) { content.Read(value); };
        }
        RegisterUntyped(typeid(T), name, [factory] { return std::shared_ptr<void>(factory()); });
        Resources::RegisterLoader<T>([factory, reader](const std::string& path) -> std::shared_ptr<T> {
            std::string file;
            Json document;
            if (!ReadDocument(path, file, document)) {
                return nullptr;
            }
            std::shared_ptr<T> value = factory();
            ContentReader content(file, document);
            reader(content, *value);
            return value;
        });
    }

    template <class T>
    static bool IsRegistered() {
        return IsRegisteredUntyped(typeid(T));
    }
    static bool IsRegistered(const std::string& name);

    // The name the type was registered under; InvalidOperationException when it was not.
    template <class T>
    static std::string NameOf() {
        return NameOfUntyped(typeid(T));
    }

    // A new default-valued instance, as used when the asset is missing.
    template <class T>
    static std::shared_ptr<T> CreateDefault() {
        return std::static_pointer_cast<T>(CreateDefaultUntyped(typeid(T)));
    }

    // The asset of a registered type, loaded from "<name>.json"; nullptr when the file is missing.
    template <class T>
    static std::shared_ptr<T> Load() {
        return Resources::Load<T>(NameOf<T>());
    }

private:
    static void RegisterUntyped(std::type_index type, const std::string& name,
                                std::function<std::shared_ptr<void>()> factory);
    static bool IsRegisteredUntyped(std::type_index type);
    static std::string NameOfUntyped(std::type_index type);
    static std::shared_ptr<void> CreateDefaultUntyped(std::type_index type);
    // Reads and parses the settings file of a resource path; false when there is no such file.
    static bool ReadDocument(const std::string& path, std::string& file, Json& document);
};

}  // namespace engine
