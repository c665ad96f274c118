#pragma once

namespace Content {

// Templates of the game's start-up services and of the pooled sound objects: "Services/ConfigsService"
// (the configs service with the path of every configuration asset) and
// "Templates/SoundPoolTemplates/OneShotSound" (one two-dimensional audio source).
class ServicesContent {
public:
    static constexpr const char* ConfigsServiceTemplate = "Services/ConfigsService";
    static constexpr const char* OneShotSoundTemplate = "Templates/SoundPoolTemplates/OneShotSound";

    static void Register();
};

}  // namespace Content
