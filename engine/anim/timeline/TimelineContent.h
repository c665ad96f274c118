#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/timeline/Marker.h"
#include "engine/anim/timeline/PlayableAsset.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/anim/timeline/TrackAsset.h"

namespace engine {

class ContentReader;

// Reads timelines from JSON content (see docs/anim.md). Tracks, clip assets and markers are named
// by a type name; each type registers a factory that makes it and reads its own fields from the
// entry's "fields" object (so the game registers its clips and markers next to their classes).
// The sequencer's own types are registered from the start.
class TimelineContent {
public:
    template <class T>
    using FieldReader = std::function<void(ContentReader& reader, T& value)>;

    template <class T>
    static void RegisterTrack(std::string type, FieldReader<T> read = {}) {
        AddTrackType(std::move(type), Factory<TrackAsset, T>(std::move(read)));
    }
    template <class T>
    static void RegisterClip(std::string type, FieldReader<T> read = {}) {
        AddClipType(std::move(type), Factory<PlayableAsset, T>(std::move(read)));
    }
    template <class T>
    static void RegisterMarker(std::string type, FieldReader<T> read = {}) {
        AddMarkerType(std::move(type), Factory<Marker, T>(std::move(read)));
    }

    // Errors are ContentException naming the file and the key.
    static std::shared_ptr<TimelineAsset> FromJson(const std::string& text, const std::string& file);
    // Makes Resources::Load<TimelineAsset>(path) read "<path>.json" under the resources folder.
    static void RegisterLoader();

private:
    template <class Base>
    using Make = std::function<std::shared_ptr<Base>(ContentReader& reader)>;

    template <class Base, class T>
    static Make<Base> Factory(FieldReader<T> read) {
        return [read = std::move(read)](ContentReader& reader) -> std::shared_ptr<Base> {
            auto made = std::make_shared<T>();
            if (read) {
                read(reader, *made);
            }
            return made;
        };
    }

    static void AddTrackType(std::string type, Make<TrackAsset> make);
    static void AddClipType(std::string type, Make<PlayableAsset> make);
    static void AddMarkerType(std::string type, Make<Marker> make);
};

}  // namespace engine
