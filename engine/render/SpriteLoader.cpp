/*
 * Turns a resource path into a sprite, by rasterising a JSON shape or by decoding a PNG. Load
 * looks for the shape first and falls back to the image, and ReadContent checks a shape's fields
 * before it is drawn. Missing or undecodable images give nullptr plus a warning, with the paths
 * already warned about kept in one mutex-guarded set. Register must run before Resources can use
 * this loader.
 */
#include "engine/render/SpriteLoader.h"

#include <mutex>
#include <set>

#include "engine/base/Log.h"
#include "engine/render/SpriteLibraryLoader.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {

struct Reported {
    std::mutex mutex;
    std::set<std::string, std::less<>> paths;
};

// Created on first use, so it does not depend on the order in which static objects are
// initialised.
Reported& GetReported() {
    static Reported reported;
    return reported;
}

void ReportOnce(const std::string& path, const std::string& problem) {
    Reported& reported = GetReported();
    std::lock_guard lock(reported.mutex);
    // insert reports true only for a new path. The problem text is not part of the key, so a
    // second, different problem with the same path stays quiet until ResetReported.
    if (reported.paths.insert(path).second) {
        Log::Warning("[Render] Sprite \"" + path + "\" " + problem);
    }
}

void ReadSize(ContentReader& reader, const char* key, int& size) {
    reader.Field(key, size);
    // Checked before anything is drawn, so content cannot ask for an empty or enormous image; 1
    // and MaxShapeSize themselves are accepted.
    if (size < 1 || size > SpriteLoader::MaxShapeSize) {
        reader.FailAt(key, "must be 1.." + std::to_string(SpriteLoader::MaxShapeSize) + " pixels, found " +
                               std::to_string(size));
    }
}

}  // namespace

void ReadContent(ContentReader& reader, SpriteShape& shape) {
    reader.Expect(reader.Current().is_object(), "an object");
    reader.Field("name", shape.name);
    reader.Field("kind", shape.kind);
    // The kind comes from content as a number, so it can hold a value that names no shape. A new
    // kind needs this upper limit and the message raised together.
    if (static_cast<int>(shape.kind) < 0 || static_cast<int>(shape.kind) > 4) {
        reader.FailAt("kind",
                      "must be 0 (rectangle), 1 (circle), 2 (capsule), 3 (polygon) or 4 (rounded rectangle)");
    }
    ReadSize(reader, "width", shape.width);
    ReadSize(reader, "height", shape.height);
    reader.Field("color", shape.color);
    reader.Field("filled", shape.filled);
    reader.Field("inverted", shape.inverted);
    reader.Field("outlineWidth", shape.outlineWidth);
    reader.Field("points", shape.points);
    reader.Field("pivot", shape.pivot);
    reader.Field("pixelsPerUnit", shape.pixelsPerUnit);
    reader.Field("cornerRadius", shape.cornerRadius);
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(shape.pixelsPerUnit > 0.0f)) {
        reader.FailAt("pixelsPerUnit", "must be above 0");
    }
}

void SpriteLoader::Register() {
    Resources::RegisterLoader<Sprite>(&SpriteLoader::Load);
    // Libraries refer to sprites by path, so both loaders are installed together.
    SpriteLibraryLoader::Register();
}

std::shared_ptr<Sprite> SpriteLoader::Load(const std::string& path) {
    // A path that Resources does not accept is turned away before any file is touched, and without
    // a warning.
    if (!Resources::IsResourcePath(path)) {
        return nullptr;
    }
    const std::string base = Path::Combine(ApplicationPaths::ResourcesPath(), path);
    const std::string name = Path::GetFileName(path);
    // When both files exist the JSON shape wins and the PNG is not read.
    if (const std::string file = base + ".json"; File::Exists(file)) {
        const Json document = ContentReader::Parse(File::ReadAllText(file), file);
        ContentReader reader(file, document);
        SpriteShape shape;
        shape.name = name;
        reader.Read(shape);
        std::shared_ptr<Sprite> sprite = shape.Rasterise();
        // Set again after reading, because the file may carry its own name; the sprite is known by
        // its path's last segment either way.
        sprite->SetName(name);
        return sprite;
    }
    const std::string image = base + ".png";
    if (!File::Exists(image)) {
        ReportOnce(path, "is missing (no .json shape or .png image)");
        return nullptr;
    }
    std::shared_ptr<Texture2D> texture = Texture2D::FromImage(File::ReadAllBytes(image));
    if (!texture) {
        ReportOnce(path, "cannot be decoded as an image");
        return nullptr;
    }
    texture->SetName(name);
    // Covers the whole image with Create's defaults, a centred pivot and 100 pixels per unit, so a
    // 200 by 100 image is 2 by 1 units.
    std::shared_ptr<Sprite> sprite = Sprite::Create(
        texture,
        Rect(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())));
    sprite->SetName(name);
    return sprite;
}

void SpriteLoader::ResetReported() {
    Reported& reported = GetReported();
    std::lock_guard lock(reported.mutex);
    reported.paths.clear();
}

}  // namespace engine
