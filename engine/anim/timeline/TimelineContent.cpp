/*
 * Turns JSON text into a TimelineAsset in two passes. The first reads the whole document into
 * plain records, and on the way each entry's type name is looked up in a shared registry whose
 * factory makes the track, clip asset or marker. The second, in FromJson, attaches those objects
 * to a new timeline and applies the record settings. The registry is created on first use with the
 * built-in types, and the Add...Type functions extend it, so a type has to be registered before
 * content naming it is read.
 */
#include "engine/anim/timeline/TimelineContent.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/anim/timeline/ActivationPlayableAsset.h"
#include "engine/anim/timeline/ActivationTrack.h"
#include "engine/anim/timeline/AnimationTrack.h"
#include "engine/anim/timeline/AudioTrack.h"
#include "engine/anim/timeline/PlayableTrack.h"
#include "engine/anim/timeline/SignalEmitter.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {

// Factories by type name. The transparent comparator allows lookups by other string types without
// building a std::string.
template <class Base>
using Makers = std::map<std::string, std::function<std::shared_ptr<Base>(ContentReader&)>, std::less<>>;

// One table per kind of entry, so the same type name can stand for a track, a clip and a marker
// without clashing.
struct Registry {
    Makers<TrackAsset> tracks;
    Makers<PlayableAsset> clips;
    Makers<Marker> markers;
};

// Declared ahead because the records below look up their factories while they are being read.
Registry& Types();

// Reads the "fields" object of an entry (an empty one when absent) through the type's factory.
template <class Base>
std::shared_ptr<Base> Make(ContentReader& reader, const std::string& type, const Makers<Base>& makers,
                           const char* kind) {
    const auto found = makers.find(type);
    if (found == makers.end()) {
        // Fail must not return: the code below dereferences found, which is the end iterator here.
        reader.Fail(std::string("unknown ") + kind + " type \"" + type + "\"");
    }
    // Adapter that lets the reader treat a factory call as the reading of an ordinary record. The
    // factory thus gets a reader placed on the "fields" object rather than on the entry, and its
    // result is kept in made.
    struct Fields {
        const std::function<std::shared_ptr<Base>(ContentReader&)>* make;
        std::shared_ptr<Base> made;
        void ReadFields(ContentReader& fields) { made = (*make)(fields); }
    } fields{&found->second, nullptr};
    if (reader.HasField("fields")) {
        reader.Field("fields", fields);
    } else {
        // The factory runs even without a "fields" object, because it is what creates the
        // instance. The empty object is static, so it is built once per Base and outlives the
        // reader over it.
        static const Json empty = Json::object();
        ContentReader none(reader.File(), empty);
        none.Read(fields);
    }
    return fields.made;
}

// A marker together with its time, which is held back until the marker is added to its track or
// timeline.
struct MarkerRecord {
    std::shared_ptr<Marker> marker;
    double time = 0.0;
    void ReadFields(ContentReader& reader) {
        std::string type;
        reader.Field("type", type);
        reader.Field("time", time);
        marker = Make(reader, type, Types().markers, "marker");
    }
};

struct ClipRecord {
    std::shared_ptr<PlayableAsset> asset;
    std::string displayName;
    double start = 0.0;
    // A duration still at -1 reaches AddClip as a negative value, which selects the asset's own
    // length; 0 would mean an empty clip.
    double duration = -1.0;
    double clipIn = 0.0;
    double timeScale = 1.0;
    double easeIn = 0.0;
    double easeOut = 0.0;
    bool holdAfter = false;
    void ReadFields(ContentReader& reader) {
        std::string type;
        reader.Field("type", type);
        reader.Field("displayName", displayName);
        reader.Field("start", start);
        reader.Field("duration", duration);
        reader.Field("clipIn", clipIn);
        reader.Field("timeScale", timeScale);
        reader.Field("easeIn", easeIn);
        reader.Field("easeOut", easeOut);
        reader.Field("holdAfter", holdAfter);
        asset = Make(reader, type, Types().clips, "clip");
    }
};

// The track object exists as soon as its record is read, but it stays empty: its clips and markers
// wait here until FromJson adds them.
struct TrackRecord {
    std::shared_ptr<TrackAsset> track;
    std::string name;
    bool muted = false;
    std::vector<ClipRecord> clips;
    std::vector<MarkerRecord> markers;
    void ReadFields(ContentReader& reader) {
        std::string type;
        reader.Field("type", type);
        reader.Field("name", name);
        reader.Field("muted", muted);
        track = Make(reader, type, Types().tracks, "track");
        reader.Field("clips", clips);
        reader.Field("markers", markers);
    }
};

struct TimelineRecord {
    // Without a value the timeline's length follows its contents.
    std::optional<double> duration;
    std::vector<TrackRecord> tracks;
    std::vector<MarkerRecord> markers;
    void ReadFields(ContentReader& reader) {
        reader.Field("duration", duration);
        reader.Field("tracks", tracks);
        reader.Field("markers", markers);
    }
};

// Builds the starting tables. It fills a local registry instead of calling Types(), which is still
// initialising its static at that point and must not be re-entered.
Registry MakeRegistry() {
    Registry registry;
    // Storing the factory in the map converts its result, a pointer to the concrete track, to the
    // base pointer.
    const auto track = [&registry](std::string type, auto factory) {
        registry.tracks[std::move(type)] = factory;
    };
    track("PlayableTrack", [](ContentReader&) { return std::make_shared<PlayableTrack>(); });
    track("AnimationTrack", [](ContentReader&) { return std::make_shared<AnimationTrack>(); });
    track("AudioTrack", [](ContentReader&) { return std::make_shared<AudioTrack>(); });
    track("ActivationTrack", [](ContentReader& reader) {
        auto activation = std::make_shared<ActivationTrack>();
        // The track's own state is the starting value for the read, so the default is defined in
        // ActivationTrack alone.
        auto state = activation->GetPostPlaybackState();
        reader.Field("postPlaybackState", state);
        activation->SetPostPlaybackState(state);
        return activation;
    });
    registry.clips["ActivationPlayableAsset"] = [](ContentReader&) {
        return std::make_shared<ActivationPlayableAsset>();
    };
    registry.markers["SignalEmitter"] = [](ContentReader& reader) {
        auto emitter = std::make_shared<SignalEmitter>();
        std::string asset;
        bool retroactive = false;
        bool emitOnce = false;
        reader.Field("asset", asset);
        reader.Field("retroactive", retroactive);
        reader.Field("emitOnce", emitOnce);
        // An emitter with no asset name is left without a signal asset instead of looking one up
        // under an empty name.
        if (!asset.empty()) {
            emitter->SetAsset(SignalAsset::Named(asset));
        }
        emitter->SetRetroactive(retroactive);
        emitter->SetEmitOnce(emitOnce);
        return emitter;
    };
    return registry;
}

// A function-local static is ready whenever it is first asked for, so types can also be registered
// during static initialisation. Only its creation is synchronised by the language; the tables have
// no lock, so registering must not overlap with reading.
Registry& Types() {
    static Registry registry = MakeRegistry();
    return registry;
}

}  // namespace

// Assignment through operator[] means that a repeated name replaces the earlier factory, built-in
// ones included. The same holds for clips and markers.
void TimelineContent::AddTrackType(std::string type, Make<TrackAsset> make) {
    Types().tracks[std::move(type)] = std::move(make);
}
void TimelineContent::AddClipType(std::string type, Make<PlayableAsset> make) {
    Types().clips[std::move(type)] = std::move(make);
}
void TimelineContent::AddMarkerType(std::string type, Make<Marker> make) {
    Types().markers[std::move(type)] = std::move(make);
}

std::shared_ptr<TimelineAsset> TimelineContent::FromJson(const std::string& text, const std::string& file) {
    const Json root = ContentReader::Parse(text, file);
    ContentReader reader(file, root);
    // Filling the record completely before the timeline is created means that an error while
    // reading leaves no half-built timeline behind.
    TimelineRecord record;
    reader.Read(record);

    auto timeline = std::make_shared<TimelineAsset>(file);
    timeline->SetFixedDuration(record.duration);
    for (TrackRecord& trackRecord : record.tracks) {
        timeline->AddTrack(trackRecord.track, trackRecord.name);
        trackRecord.track->SetMuted(trackRecord.muted);
        for (ClipRecord& clipRecord : trackRecord.clips) {
            // The reference stays good while further clips are added, because the track holds each
            // clip through its own pointer.
            TimelineClip& clip =
                trackRecord.track->AddClip(clipRecord.asset, clipRecord.start, clipRecord.duration);
            // AddClip has already named the clip after its asset, so an empty name in the content
            // keeps that default.
            if (!clipRecord.displayName.empty()) {
                clip.SetDisplayName(clipRecord.displayName);
            }
            clip.SetClipIn(clipRecord.clipIn);
            clip.SetTimeScale(clipRecord.timeScale);
            clip.SetEaseInDuration(clipRecord.easeIn);
            clip.SetEaseOutDuration(clipRecord.easeOut);
            if (clipRecord.holdAfter) {
                clip.SetPostExtrapolationMode(TimelineClip::ClipExtrapolation::Hold);
            }
        }
        for (MarkerRecord& marker : trackRecord.markers) {
            trackRecord.track->AddMarker(marker.marker, marker.time);
        }
    }
    for (MarkerRecord& marker : record.markers) {
        timeline->AddMarker(marker.marker, marker.time);
    }
    return timeline;
}

void TimelineContent::RegisterLoader() {
    Resources::RegisterLoader<TimelineAsset>([](const std::string& path) -> std::shared_ptr<TimelineAsset> {
        const std::string file = Resources::SettingsFile(path);
        // A missing file yields null, while a file that exists but cannot be parsed raises the
        // exception from FromJson.
        if (file.empty() || !File::Exists(file)) {
            return nullptr;
        }
        auto timeline = FromJson(File::ReadAllText(file), file);
        // FromJson names the timeline after the file; a loaded one carries its resource path
        // instead.
        timeline->SetName(path);
        return timeline;
    });
}

}  // namespace engine
