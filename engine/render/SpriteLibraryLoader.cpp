/*
 * Turns a library's JSON into a SpriteLibraryAsset. Load finds the file and FromJson parses it
 * into plain nested structs that mirror the document, then flattens these into category and label
 * pairs. Register hooks Load into Resources, so it has to run before libraries are loaded by path.
 */
#include "engine/render/SpriteLibraryLoader.h"

#include <vector>

#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/AssetRef.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {

// The innermost level of the document. The content reader fills each of these structs through its
// ReadFields, and they live only for the length of FromJson.
struct LabelEntry {
    std::string label;
    AssetRef<Sprite> sprite;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("label", label);
        reader.Field("sprite", sprite);
    }
};

struct CategoryEntry {
    std::string name;
    std::vector<LabelEntry> labels;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("name", name);
        reader.Field("labels", labels);
    }
};

struct LibraryEntry {
    std::vector<CategoryEntry> categories;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("categories", categories);
    }
};

}  // namespace

void SpriteLibraryLoader::Register() {
    Resources::RegisterLoader<SpriteLibraryAsset>(&SpriteLibraryLoader::Load);
}

std::shared_ptr<SpriteLibraryAsset> SpriteLibraryLoader::Load(const std::string& path) {
    if (!Resources::IsResourcePath(path)) {
        return nullptr;
    }
    const std::string file = Path::Combine(ApplicationPaths::ResourcesPath(), path) + ".json";
    // An absent file gives nullptr without a log entry here, unlike malformed content, which
    // raises an exception.
    if (!File::Exists(file)) {
        return nullptr;
    }
    return FromJson(File::ReadAllText(file), file);
}

std::shared_ptr<SpriteLibraryAsset> SpriteLibraryLoader::FromJson(const std::string& text,
                                                                  const std::string& file) {
    const Json document = ContentReader::Parse(text, file);
    ContentReader reader(file, document);
    LibraryEntry entry;
    reader.Read(entry);
    auto library = std::make_shared<SpriteLibraryAsset>();
    // A category without labels adds nothing, so it will not appear among the asset's category
    // names.
    for (const CategoryEntry& category : entry.categories) {
        for (const LabelEntry& label : category.labels) {
            // If the same category and label occur twice, the later sprite replaces the earlier
            // one.
            library->AddCategoryLabel(label.sprite.Get(), category.name, label.label);
        }
    }
    return library;
}

}  // namespace engine
