#pragma once

#include <memory>
#include <string>

#include "engine/render/SpriteLibraryAsset.h"

namespace engine {

// Reads sprite libraries from "<path>.json" under the resources folder:
//   {"categories": [{"name": "Mouth", "labels": [{"label": "Smile", "sprite": "Sprites/Mouths/Smile"}]}]}
// Each sprite is loaded by its resource path; a label whose sprite is missing is kept without one
// (the sprite loader has reported it). Errors are ContentException naming the file and key.
class SpriteLibraryLoader {
public:
    // Makes Resources::Load<SpriteLibraryAsset>(path) read libraries (done by SpriteLoader::Register).
    static void Register();
    static std::shared_ptr<SpriteLibraryAsset> Load(const std::string& path);
    static std::shared_ptr<SpriteLibraryAsset> FromJson(const std::string& text, const std::string& file);
};

}  // namespace engine
