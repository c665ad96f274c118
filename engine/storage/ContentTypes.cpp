/*
 * Holds the parts of typed record loading that need no template: reading a resource's JSON
 * document, and raising the errors for a "$type" that is missing or unknown through the reader.
 */
#include "engine/storage/ContentTypes.h"

#include "engine/base/Type.h"
#include "engine/storage/File.h"

namespace engine {

bool ContentTypes::ReadAssetDocument(const std::string& path, std::string& file, Json& document) {
    file = Resources::SettingsFile(path);
    // An absent file is not an error here: the loader made by RegisterAsset turns false into a
    // null pointer.
    if (file.empty() || !File::Exists(file)) {
        return false;
    }
    document = ContentReader::Parse(File::ReadAllText(file), file);
    return true;
}

void ContentTypes::FailUnknown(ContentReader& reader, std::type_index base, const std::string& name) {
    reader.Fail("unknown type \"" + name + "\" for " + DisplayNameOf(base, false));
}

void ContentTypes::FailAbstract(ContentReader& reader, std::type_index base) {
    reader.Fail(DisplayNameOf(base, false) + " is abstract: the record needs \"$type\"");
}

void ContentTypes::FailNotDefaultConstructible(ContentReader& reader, std::type_index base) {
    reader.Fail(DisplayNameOf(base, false) + " cannot be made as itself: the record needs \"$type\"");
}

}  // namespace engine
