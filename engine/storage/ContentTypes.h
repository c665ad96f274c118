#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/base/Json.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Resources.h"

namespace engine {

// The derived record types content may name with "$type", per polymorphic base, each under the simple
// name of its class: {"$type": "FirearmDurabilityConfig", ...} in a field of base
// WeaponDurabilityConfig. A derived type that fields of several bases may hold registers under each.
// Registration happens once at start-up, on the main thread; registering a name again replaces it.
class ContentTypes {
public:
    template <class Base, class Derived>
    static void Register(const std::string& name);

    template <class Base>
    static bool IsRegistered(const std::string& name);

    // Makes Resources::Load<T>(path) read "<path>.json" under the resources as a T (with "$type"
    // when T is polymorphic). AssetRef<T> of a record type calls it when T has no loader yet.
    template <class T>
    static void RegisterAsset();

private:
    // Reads and parses the JSON file of a resource path; false when there is no such file.
    static bool ReadAssetDocument(const std::string& path, std::string& file, Json& document);
    // Raises the errors of a "$type" that cannot be made.
    [[noreturn]] static void FailUnknown(ContentReader& reader, std::type_index base,
                                         const std::string& name);
    [[noreturn]] static void FailAbstract(ContentReader& reader, std::type_index base);
    [[noreturn]] static void FailNotDefaultConstructible(ContentReader& reader, std::type_index base);

    template <class Base>
    friend class detail::ContentTypeTable;
};

namespace detail {

template <class Base>
class ContentTypeTable {
public:
    using Maker = std::function<std::unique_ptr<Base>(ContentReader&)>;

    static std::map<std::string, Maker, std::less<>>& Makers() {
        static std::map<std::string, Maker, std::less<>> makers;
        return makers;
    }

    // The object at the reader's current value: its "$type", else Base itself when Base is concrete.
    static std::unique_ptr<Base> Make(ContentReader& reader) {
        const std::string name = reader.TakeTypeName();
        if (name.empty()) {
            if constexpr (std::is_abstract_v<Base>) {
                ContentTypes::FailAbstract(reader, typeid(Base));
            } else if constexpr (!std::is_default_constructible_v<Base>) {
                ContentTypes::FailNotDefaultConstructible(reader, typeid(Base));
            } else {
                auto made = std::make_unique<Base>();
                reader.Read(*made);
                return made;
            }
        }
        const auto found = Makers().find(name);
        if (found == Makers().end()) {
            ContentTypes::FailUnknown(reader, typeid(Base), name);
        }
        return found->second(reader);
    }
};

}  // namespace detail

template <class Base, class Derived>
void ContentTypes::Register(const std::string& name) {
    static_assert(std::is_base_of_v<Base, Derived>, "Derived must derive from Base");
    static_assert(std::has_virtual_destructor_v<Base>, "a polymorphic base needs a virtual destructor");
    static_assert(!std::is_abstract_v<Derived> && std::is_default_constructible_v<Derived>,
                  "content makes the derived type with its default constructor");
    detail::ContentTypeTable<Base>::Makers()[name] = [](ContentReader& reader) -> std::unique_ptr<Base> {
        auto made = std::make_unique<Derived>();
        reader.Read(*made);
        return made;
    };
}

template <class Base>
bool ContentTypes::IsRegistered(const std::string& name) {
    return detail::ContentTypeTable<Base>::Makers().contains(name);
}

template <class T>
void ContentTypes::RegisterAsset() {
    Resources::RegisterLoader<T>([](const std::string& path) -> std::shared_ptr<T> {
        std::string file;
        Json document;
        if (!ReadAssetDocument(path, file, document)) {
            return nullptr;
        }
        ContentReader reader(file, document);
        reader.Expect(document.is_object(), "an object");
        std::shared_ptr<T> value;
        reader.Read(value);
        return value;
    });
}

}  // namespace engine
