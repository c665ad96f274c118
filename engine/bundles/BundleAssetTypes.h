#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/bundles/BundleFile.h"
#include "engine/storage/ContentReader.h"

namespace engine {

// One object made from a bundle entry: its type and the object.
struct BundleAsset {
    std::type_index type = typeid(void);
    std::shared_ptr<void> object;

    explicit operator bool() const { return object != nullptr; }
    // The object as a T, or nothing when it is of another type.
    template <class T>
    std::shared_ptr<T> As() const {
        return type == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(object) : nullptr;
    }
};

// What bundle entries can become, by extension: ".asset" a JSON record whose "$type" names a type
// registered here; ".json", ".txt" and ".bytes" a TextAsset. Records are data read through the
// content reader: their references name the application's own resources, so a bundle carries no
// code and no templates. Anything else, an unregistered "$type" or a content error gives nothing.
class BundleAssetTypes {
public:
    using Loader = std::function<BundleAsset(ContentReader&)>;

    template <class T>
    static void Register(const std::string& name) {
        Loaders()[name] = [](ContentReader& reader) {
            auto value = std::make_shared<T>();
            reader.Read(*value);
            return BundleAsset{std::type_index(typeid(T)), value};
        };
    }
    static bool IsRegistered(std::string_view name) { return Loaders().contains(name); }

    // The entry's object; `error` says why there is none.
    static BundleAsset Load(const BundleFile& bundle, std::string_view path, std::string* error = nullptr);

private:
    static std::map<std::string, Loader, std::less<>>& Loaders();
};

}  // namespace engine
