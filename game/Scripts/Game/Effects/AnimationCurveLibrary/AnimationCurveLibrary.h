#pragma once

#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationSettingsType.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/DynamicData.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::Effects::AnimationCurveLibrary {

// The library of animation curve sets by kind, stored as {"settings": {"list": [{"key": 2, "value":
// {"transformDuration": .., "positionCurve": .., ...}}]}}.
class AnimationCurveLibrary {
public:
    using Settings = ::Utils::Collections::SerializableDictionary<AnimationSettingsType, DynamicData>;

    const Settings& AllSettings() const { return settings; }
    // KeyNotFoundException naming the kind when the library has no such set.
    const DynamicData& operator[](AnimationSettingsType type) const { return settings[type]; }
    // nullptr when the library has no such set.
    const DynamicData* TryGetValue(AnimationSettingsType type) const {
        return settings.Dictionary().Find(type);
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("settings", settings);
    }

private:
    Settings settings;
};

}  // namespace Game::Effects::AnimationCurveLibrary
