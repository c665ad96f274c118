/*
 * Tells the engine's timeline content registry which track, clip and marker types the character
 * timelines use, pairing a name string with a type and, where the type has data, a function that
 * fills an instance from a content reader. Register is the single entry: it adds the sprite, shake
 * and a few marker types itself, then runs four private helpers that add the rest. The helpers
 * carry no guard of their own and rely on the one in Register to run once. The reader functions
 * capture nothing, so they work only on the reader and the instance handed to them.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TobbleTimelineContent.h"

#include "engine/anim/timeline/TimelineContent.h"
#include "engine/storage/AssetRef.h"
#include "engine/storage/ContentReader.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationCurveContent.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Audio/TobbleAudioRandomClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Audio/TobbleAudioTrack.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/BodyPartColorClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/BodyPartColorTrack.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/BodyPartShakeClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/ChangeSideClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/ChangeSideFloorClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Force2DClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartAngularImpulseMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartCutMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartDirectionMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartDragMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartImpulseMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartJointsMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartReturnMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartSplitMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartVisibleMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobblePartExplosionMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/MoveClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/ParticleEmissionClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/ParticleEmissionTrack.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/TobbleBodyPartTrack.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleBloodSettingsMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleBodySpineActivationMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleDirectionMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleFaceMoodMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleFaceSpineActivationMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleFaceStartTimelineMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleFaceStopTimelineMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleFlagsMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleKillMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleMuscleMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleResetEffectsMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Timeline/SpriteClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Timeline/SpriteLibraryMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Timeline/SpriteTrack.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineFlowControlTrack.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineLoopClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TimelineFlowControls/TimelineSkipClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TobbleBodyPartHoldMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TobbleBodyWeldUnweldMarker.h"

namespace Game::TobbleModule::TobbleTimeline {

void TobbleTimelineContent::Register() {
    // Function-local, so the flag lasts for the whole process and is shared by all callers;
    // nothing here sets it back to false.
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the first registration rather than after the last, so a call that arrives while
    // the list is still being built returns at once instead of registering the same names twice.
    registered = true;
    using engine::TimelineContent;
    // Registered with a name and a type only: without a reader function, no field of this track is
    // filled from here. A track that gains serialized data needs a function as second argument, as
    // BodyPartColorTrack has.
    TimelineContent::RegisterTrack<Timeline::SpriteTrack>("SpriteTrack");
    TimelineContent::RegisterClip<Timeline::SpriteClip>(
        "SpriteClip", [](engine::ContentReader& reader, Timeline::SpriteClip& clip) {
            // The content holds a reference to the sprite, while the clip's template takes the
            // result of Get(). The reference is therefore read into a local and resolved right
            // here, and the local is dropped when the function returns.
            engine::AssetRef<engine::Sprite> sprite;
            reader.Field("sprite", sprite);
            clip.template_.sprite = sprite.Get();
        });
    TimelineContent::RegisterTrack<BodyParts::TobbleBodyPartTrack>("TobbleBodyPartTrack");
    TimelineContent::RegisterClip<BodyParts::BodyPartShakeClip>(
        "BodyPartShakeClip", [](engine::ContentReader& reader, BodyParts::BodyPartShakeClip& clip) {
            // The settings belong to the clip's template_ member, not to the clip itself, so the
            // values are read into that. The key strings repeat the member names exactly, odd
            // spellings such as ApplyOnHolded included; renaming a member in code must leave the
            // key alone unless the content changes with it.
            auto& shake = clip.template_;
            reader.Field("TobbleParts", shake.TobbleParts);
            reader.Field("ShakeAxisAngle", shake.ShakeAxisAngle);
            reader.Field("Frequency", shake.Frequency);
            reader.Field("Amplitude", shake.Amplitude);
            reader.Field("ApplyOnWelded", shake.ApplyOnWelded);
            reader.Field("ApplyOnHolded", shake.ApplyOnHolded);
        });
    // Markers have no template_ in between: their fields are read straight into the marker
    // instance, unlike the shake clip above.
    TimelineContent::RegisterMarker<Markers::TobbleDirectionMarker>(
        "TobbleDirectionMarker", [](engine::ContentReader& reader, Markers::TobbleDirectionMarker& marker) {
            reader.Field("Direction", marker.Direction);
            reader.Field("Range", marker.Range);
        });
    // This marker has no reader function, so its presence on the timeline is all the content
    // passes through this registration.
    TimelineContent::RegisterMarker<Markers::TobbleFaceStopTimelineMarker>("TobbleFaceStopTimelineMarker");
    // The keys here start with a lower-case letter while those of TobbleDirectionMarker start with
    // a capital. Each follows its own member's spelling, so there is no common casing to apply
    // across the markers.
    TimelineContent::RegisterMarker<Markers::TobbleBloodSettingsMarker>(
        "TobbleBloodSettingsMarker",
        [](engine::ContentReader& reader, Markers::TobbleBloodSettingsMarker& marker) {
            reader.Field("part", marker.part);
            reader.Field("particlesPerHit", marker.particlesPerHit);
            reader.Field("spotSize", marker.spotSize);
            reader.Field("spawnProbability", marker.spawnProbability);
        });
    TimelineContent::RegisterMarker<Markers::TobbleFaceMoodMarker>(
        "TobbleFaceMoodMarker", [](engine::ContentReader& reader, Markers::TobbleFaceMoodMarker& marker) {
            reader.Field("mood", marker.mood);
        });
    // Each helper registers names that no other helper and none of the lines above use, so the
    // order of these four calls carries no dependency between them. A new type belongs in exactly
    // one of them.
    RegisterFlowControl();
    RegisterCharacterMarkers();
    RegisterBodyPartClips();
    RegisterBodyPartMarkers();
}

// Adds the flow control track together with its two clip types, loop and skip. Both clips keep
// their condition settings in template_, and both read Condition, Invert and ConditionParam under
// the same keys.
void TobbleTimelineContent::RegisterFlowControl() {
    using engine::TimelineContent;
    using namespace TimelineFlowControls;
    TimelineContent::RegisterTrack<TimelineFlowControlTrack>("TimelineFlowControlTrack");
    TimelineContent::RegisterClip<TimelineLoopClip>(
        "TimelineLoopClip", [](engine::ContentReader& reader, TimelineLoopClip& clip) {
            auto& loop = clip.template_;
            reader.Field("Condition", loop.Condition);
            // Read for the loop clip only, like needCheckTobbleIsGrounded below; the skip clip has
            // neither key. Content copied from a loop to a skip clip would have these two values
            // ignored by the skip clip's function.
            reader.Field("directionConditions", loop.directionConditions);
            reader.Field("Invert", loop.Invert);
            reader.Field("needCheckTobbleIsGrounded", loop.needCheckTobbleIsGrounded);
            reader.Field("ConditionParam", loop.ConditionParam);
        });
    TimelineContent::RegisterClip<TimelineSkipClip>(
        "TimelineSkipClip", [](engine::ContentReader& reader, TimelineSkipClip& clip) {
            auto& skip = clip.template_;
            reader.Field("Condition", skip.Condition);
            reader.Field("Invert", skip.Invert);
            reader.Field("ConditionParam", skip.ConditionParam);
        });
}

// Covers more than its name says: besides the markers from the Markers namespace it adds
// SpriteLibraryMarker from Timeline and the audio track with its clip. Those are written with
// their namespace because the using directive covers Markers only.
void TobbleTimelineContent::RegisterCharacterMarkers() {
    using engine::TimelineContent;
    using namespace Markers;
    TimelineContent::RegisterMarker<TobbleKillMarker>(
        "TobbleKillMarker", [](engine::ContentReader& reader, TobbleKillMarker& marker) {
            // KillType, Impulse and MoneyAmount are plain copies into the marker; nothing is
            // checked or clamped while reading, so any limits have to be applied where the marker
            // is used.
            reader.Field("KillType", marker.KillType);
            reader.Field("Impulse", marker.Impulse);
            reader.Field("MoneyAmount", marker.MoneyAmount);
        });
    TimelineContent::RegisterMarker<TobbleMuscleMarker>(
        "TobbleMuscleMarker", [](engine::ContentReader& reader, TobbleMuscleMarker& marker) {
            reader.Field("activate", marker.activate);
            reader.Field("activationDuration", marker.activationDuration);
            reader.Field("musclesSettings", marker.musclesSettings);
        });
    TimelineContent::RegisterMarker<TobbleFlagsMarker>(
        "TobbleFlagsMarker", [](engine::ContentReader& reader, TobbleFlagsMarker& marker) {
            reader.Field("Flags", marker.Flags);
        });
    // Takes no fields, so two markers of this type on a timeline get no differing data from this
    // registration.
    TimelineContent::RegisterMarker<TobbleResetEffectsMarker>("TobbleResetEffectsMarker");
    TimelineContent::RegisterMarker<TobbleBodySpineActivationMarker>(
        "TobbleBodySpineActivationMarker",
        [](engine::ContentReader& reader, TobbleBodySpineActivationMarker& marker) {
            // The body variant reads enableRigidbody as well as activate, whereas the face variant
            // below reads activate alone. The two are separate types with separate functions, so a
            // field added to one does not appear in the other.
            reader.Field("activate", marker.activate);
            reader.Field("enableRigidbody", marker.enableRigidbody);
        });
    TimelineContent::RegisterMarker<TobbleFaceSpineActivationMarker>(
        "TobbleFaceSpineActivationMarker",
        [](engine::ContentReader& reader, TobbleFaceSpineActivationMarker& marker) {
            reader.Field("activate", marker.activate);
        });
    TimelineContent::RegisterMarker<TobbleFaceStartTimelineMarker>(
        "TobbleFaceStartTimelineMarker",
        [](engine::ContentReader& reader, TobbleFaceStartTimelineMarker& marker) {
            // The three values are read independently: the function does not require that a
            // speeches config or face timelines be present, nor does it choose between them.
            reader.Field("tobbleSpeechesConfig", marker.tobbleSpeechesConfig);
            reader.Field("tobbleFaceTimelines", marker.tobbleFaceTimelines);
            reader.Field("isForced", marker.isForced);
        });
    TimelineContent::RegisterMarker<Timeline::SpriteLibraryMarker>(
        "SpriteLibraryMarker", [](engine::ContentReader& reader, Timeline::SpriteLibraryMarker& marker) {
            reader.Field("spriteName", marker.spriteName);
        });
    TimelineContent::RegisterTrack<Audio::TobbleAudioTrack>("TobbleAudioTrack");
    TimelineContent::RegisterClip<Audio::TobbleAudioRandomClip>(
        "TobbleAudioRandomClip", [](engine::ContentReader& reader, Audio::TobbleAudioRandomClip& clip) {
            // This clip holds its settings directly, not in a template_ member as the sprite,
            // shake and flow control clips do.
            reader.Field("audioConfig", clip.audioConfig);
            // The loop setting is reached through Loop() and SetLoop(), so it can't be handed to
            // Field by reference. The local starts from the clip's current value, which means that
            // if the read leaves it untouched, SetLoop writes back what was already there.
            bool loop = clip.Loop();
            reader.Field("loop", loop);
            clip.SetLoop(loop);
        });
}

// Adds the clips that act on body parts and the color and particle tracks. TobbleBodyPartTrack is
// not among them, because Register has already added it before calling this helper.
void TobbleTimelineContent::RegisterBodyPartClips() {
    using engine::TimelineContent;
    using namespace BodyParts;
    TimelineContent::RegisterClip<MoveClip>("MoveClip", [](engine::ContentReader& reader, MoveClip& clip) {
        // Only the direction and the two curves come from the content; the horizontal and vertical
        // curves are separate values, so either can be changed without the other.
        auto& move = clip.template_;
        reader.Field("direction", move.direction);
        reader.Field("curveX", move.curveX);
        reader.Field("curveY", move.curveY);
    });
    TimelineContent::RegisterClip<Force2DClip>(
        "Force2DClip", [](engine::ContentReader& reader, Force2DClip& clip) {
            auto& force = clip.template_;
            // The key is the singular Part here but TobbleParts in the shake clip and tobbleParts
            // in the color track. The three are not interchangeable, since each has to match what
            // the content stores for that type.
            reader.Field("Part", force.Part);
            reader.Field("curveX", force.curveX);
            reader.Field("curveY", force.curveY);
            reader.Field("Force", force.Force);
            reader.Field("ForceSelectedAround", force.ForceSelectedAround);
            reader.Field("DirectionX", force.DirectionX);
            reader.Field("ApplyOnWelded", force.ApplyOnWelded);
        });
    // The only track in this list with a reader function: which parts are colored is stored once
    // on the track, while each BodyPartColorClip on it carries just a color.
    TimelineContent::RegisterTrack<BodyPartColorTrack>(
        "BodyPartColorTrack", [](engine::ContentReader& reader, BodyPartColorTrack& track) {
            reader.Field("tobbleParts", track.tobbleParts);
        });
    TimelineContent::RegisterClip<BodyPartColorClip>(
        "BodyPartColorClip", [](engine::ContentReader& reader, BodyPartColorClip& clip) {
            reader.Field("color", clip.template_.color);
        });
    TimelineContent::RegisterTrack<ParticleEmissionTrack>("ParticleEmissionTrack");
    // The only clip registered without a reader function, so its template receives no values from
    // this code.
    TimelineContent::RegisterClip<ParticleEmissionClip>("ParticleEmissionClip");
    // ChangeSideClip reads a directionType and a rangeToSide; ChangeSideFloorClip below reads the
    // range alone. Both use the key rangeToSide but fill their own template type.
    TimelineContent::RegisterClip<ChangeSideClip>(
        "ChangeSideClip", [](engine::ContentReader& reader, ChangeSideClip& clip) {
            reader.Field("directionType", clip.template_.directionType);
            reader.Field("rangeToSide", clip.template_.rangeToSide);
        });
    TimelineContent::RegisterClip<ChangeSideFloorClip>(
        "ChangeSideFloorClip", [](engine::ContentReader& reader, ChangeSideFloorClip& clip) {
            reader.Field("rangeToSide", clip.template_.rangeToSide);
        });
}

// Adds the markers that act on body parts. The using directive brings in BodyParts::Markers, while
// TobbleBodyWeldUnweldMarker is found through the enclosing Game::TobbleModule namespace, where it
// is declared.
void TobbleTimelineContent::RegisterBodyPartMarkers() {
    using engine::TimelineContent;
    using namespace BodyParts::Markers;
    TimelineContent::RegisterMarker<TobbleBodyPartHoldMarker>(
        "TobbleBodyPartHoldMarker", [](engine::ContentReader& reader, TobbleBodyPartHoldMarker& marker) {
            reader.Field("Parts", marker.Parts);
            reader.Field("Hold", marker.Hold);
        });
    TimelineContent::RegisterMarker<TobbleBodyWeldUnweldMarker>(
        "TobbleBodyWeldUnweldMarker", [](engine::ContentReader& reader, TobbleBodyWeldUnweldMarker& marker) {
            // The same two keys are listed in the marker's own ReadFields, so a field added to the
            // marker has to be added in both places. The marker starts with Parts at None and Weld
            // at true: content giving some parts and Weld false makes Activate call Unweld on each
            // part selected.
            reader.Field("Parts", marker.Parts);
            reader.Field("Weld", marker.Weld);
        });
    TimelineContent::RegisterMarker<TobbleBodyPartImpulseMarker>(
        "TobbleBodyPartImpulseMarker",
        [](engine::ContentReader& reader, TobbleBodyPartImpulseMarker& marker) {
            // The impulse, angular impulse, direction and return markers use the key Part, while
            // the hold, weld, cut, split, drag, joints and visible markers use Parts. Check which
            // form a marker uses before copying a block.
            reader.Field("Part", marker.Part);
            reader.Field("Impulse", marker.Impulse);
            reader.Field("DirectionX", marker.DirectionX);
            reader.Field("Scale", marker.Scale);
            reader.Field("ApplyOnWelded", marker.ApplyOnWelded);
            reader.Field("ApplyOnHolded", marker.ApplyOnHolded);
        });
    TimelineContent::RegisterMarker<TobbleBodyPartAngularImpulseMarker>(
        "TobbleBodyPartAngularImpulseMarker",
        [](engine::ContentReader& reader, TobbleBodyPartAngularImpulseMarker& marker) {
            reader.Field("Part", marker.Part);
            reader.Field("Direction", marker.Direction);
            // The angular impulse is given as a minimum and a maximum, where the plain impulse
            // marker has a single Impulse. The pair is stored as read, without ordering the two
            // values. This marker also has no ApplyOnHolded key.
            reader.Field("MinImpulse", marker.MinImpulse);
            reader.Field("MaxImpulse", marker.MaxImpulse);
            reader.Field("Scale", marker.Scale);
            reader.Field("ApplyOnWelded", marker.ApplyOnWelded);
        });
    TimelineContent::RegisterMarker<TobbleBodyPartDirectionMarker>(
        "TobbleBodyPartDirectionMarker",
        [](engine::ContentReader& reader, TobbleBodyPartDirectionMarker& marker) {
            reader.Field("Part", marker.Part);
            reader.Field("Direction", marker.Direction);
            reader.Field("Range", marker.Range);
        });
    TimelineContent::RegisterMarker<TobbleBodyPartReturnMarker>(
        "TobbleBodyPartReturnMarker", [](engine::ContentReader& reader, TobbleBodyPartReturnMarker& marker) {
            reader.Field("Part", marker.Part);
            reader.Field("ReturnForceOn", marker.ReturnForceOn);
            reader.Field("ReturnTorqueOn", marker.ReturnTorqueOn);
        });
    // The cut and split markers read identical keys, Parts and CutProbability. Only the registered
    // name and the type tell them apart, so a mistake in either would still read without any
    // mismatch in the fields.
    TimelineContent::RegisterMarker<TobbleBodyPartCutMarker>(
        "TobbleBodyPartCutMarker", [](engine::ContentReader& reader, TobbleBodyPartCutMarker& marker) {
            reader.Field("Parts", marker.Parts);
            reader.Field("CutProbability", marker.CutProbability);
        });
    TimelineContent::RegisterMarker<TobbleBodyPartSplitMarker>(
        "TobbleBodyPartSplitMarker", [](engine::ContentReader& reader, TobbleBodyPartSplitMarker& marker) {
            reader.Field("Parts", marker.Parts);
            reader.Field("CutProbability", marker.CutProbability);
        });
    TimelineContent::RegisterMarker<TobbleBodyPartDragMarker>(
        "TobbleBodyPartDragMarker", [](engine::ContentReader& reader, TobbleBodyPartDragMarker& marker) {
            reader.Field("Parts", marker.Parts);
            reader.Field("DisableDrag", marker.DisableDrag);
        });
    TimelineContent::RegisterMarker<TobbleBodyPartJointsMarker>(
        "TobbleBodyPartJointsMarker", [](engine::ContentReader& reader, TobbleBodyPartJointsMarker& marker) {
            // EnableJoint, ResetJoint and ApplyLength are independent switches, and both lengths
            // are read whatever ApplyLength says. Whoever applies the marker has to look at the
            // switches before using the lengths.
            reader.Field("Parts", marker.Parts);
            reader.Field("EnableJoint", marker.EnableJoint);
            reader.Field("ResetJoint", marker.ResetJoint);
            reader.Field("ApplyLength", marker.ApplyLength);
            reader.Field("MinJointLength", marker.MinJointLength);
            reader.Field("MaxJointLength", marker.MaxJointLength);
        });
    TimelineContent::RegisterMarker<TobbleBodyPartVisibleMarker>(
        "TobbleBodyPartVisibleMarker",
        [](engine::ContentReader& reader, TobbleBodyPartVisibleMarker& marker) {
            reader.Field("Parts", marker.Parts);
            reader.Field("Visible", marker.Visible);
        });
    TimelineContent::RegisterMarker<TobblePartExplosionMarker>(
        "TobblePartExplosionMarker", [](engine::ContentReader& reader, TobblePartExplosionMarker& marker) {
            reader.Field("partForExplode", marker.partForExplode);
            reader.Field("explosionImpulse", marker.explosionImpulse);
            reader.Field("isKillTobbleAfterExplosion", marker.isKillTobbleAfterExplosion);
            reader.Field("damageForExplosion", marker.damageForExplosion);
            reader.Field("moneyForExplosion", marker.moneyForExplosion);
            // The content stores the id as text and the marker as a PropertyName, so it is read
            // into a local string and converted afterwards. The assignment must follow the read,
            // or the marker would get a name made from a string not yet filled.
            std::string id;
            reader.Field("id", id);
            marker.id = engine::PropertyName(id);
        });
}

}  // namespace Game::TobbleModule::TobbleTimeline
