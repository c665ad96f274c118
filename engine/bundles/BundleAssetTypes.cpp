/*
 * Makes a typed object from one bundle entry, choosing the way by the path's extension. Text
 * extensions wrap the raw bytes; ".asset" entries are parsed as JSON and passed to the loader
 * found under their "$type". That loader must have been registered before Load runs. Refusals come
 * back as an empty BundleAsset, with the reason in the caller's optional string.
 */
#include "engine/bundles/BundleAssetTypes.h"

#include "engine/storage/TextAsset.h"

namespace engine {
namespace {

BundleAsset Nothing(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return {};
}

}  // namespace

// The map is built on first use, so a Register call made during static initialisation already
// finds it constructed.
std::map<std::string, BundleAssetTypes::Loader, std::less<>>& BundleAssetTypes::Loaders() {
    static std::map<std::string, Loader, std::less<>> loaders;
    return loaders;
}

BundleAsset BundleAssetTypes::Load(const BundleFile& bundle, std::string_view path, std::string* error) {
    const auto data = bundle.Read(path);
    if (!data) {
        return Nothing(error, "no entry " + std::string(path));
    }
    const std::string file = bundle.Name() + ":" + std::string(path);
    if (path.ends_with(".json") || path.ends_with(".txt") || path.ends_with(".bytes")) {
        // Drops the folders and the last extension: "ui/menu.en.json" becomes "menu.en".
        const std::size_t slash = path.rfind('/');
        const std::string_view name = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
        return {std::type_index(typeid(TextAsset)),
                std::make_shared<TextAsset>(std::string(name.substr(0, name.rfind('.'))),
                                            std::vector<std::uint8_t>(data->begin(), data->end()))};
    }
    if (!path.ends_with(".asset")) {
        return Nothing(error, "entries of this kind load nothing: " + std::string(path));
    }
    // Parse errors and exceptions thrown by the loader end up as a reason text, so callers handle
    // them like any other refusal.
    try {
        const Json document = ContentReader::Parse(
            std::string_view(reinterpret_cast<const char*>(data->data()), data->size()), file);
        if (!document.is_object() || !document.contains(ContentReader::TypeKey) ||
            !document[ContentReader::TypeKey].is_string()) {
            return Nothing(error, file + " names no \"$type\"");
        }
        const std::string type = document[ContentReader::TypeKey].get<std::string>();
        const auto loader = Loaders().find(type);
        if (loader == Loaders().end()) {
            return Nothing(error, file + ": \"" + type + "\" is not a bundle asset type");
        }
        ContentReader reader(file, document);
        return loader->second(reader);
    } catch (const std::exception& e) {
        return Nothing(error, e.what());
    }
}

}  // namespace engine
