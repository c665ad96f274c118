/*
 * Holds a sprites path and a name-to-sprite dictionary, both filled through a reader by field key.
 */
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Common::SpriteUtils {

// Named sprites of the interface, by name.
class SpriteConfig {
public:
    const std::string& SpritesPath() const { return spritesPath; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        // The string keys are what the reader is given, so renaming a member does not call for
        // changing them.
        reader.Field("spritesPath", spritesPath);
        reader.Field("Sprites", Sprites);
    }

    ::Utils::Collections::SerializableDictionary<std::string, engine::AssetRef<engine::Sprite>> Sprites;

private:
    std::string spritesPath;
};

}  // namespace Common::SpriteUtils
