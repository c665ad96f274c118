#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteShape.h"

namespace engine {

class ContentReader;

// Loads sprites by resource path: "<path>.json" holds a SpriteShape drawn at load, else
// "<path>.png" is decoded. The sprite (and its texture) is named after the last path segment. A
// missing or undecodable sprite is nullptr and is logged once per path; a shape that cannot be read
// raises ContentException. Register installs the loader with Resources (EngineRuntime::Install
// does it).
class SpriteLoader {
public:
    // Largest shape side in pixels that content may ask for.
    static constexpr int MaxShapeSize = 4096;

    static void Register();
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // Forgets which missing sprites were reported (tests).
    static void ResetReported();
};

// Content form of a shape: its fields by name, `kind` as its number (0 rectangle, 1 circle,
// 2 capsule, 3 polygon); sizes 1..SpriteLoader::MaxShapeSize.
void ReadContent(ContentReader& reader, SpriteShape& shape);

}  // namespace engine
