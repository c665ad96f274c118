/*
 * Gathers the health bar's tuning values and picks the colours for a KO grade. ReadFields fills
 * the values over built-in defaults, and the setters can change the timing and offset values
 * afterwards. GetKoColorData looks a grade up in the dictionary and falls back in steps, so its
 * callers get a usable colour set even when the data is incomplete.
 */
#pragma once

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/HealthBar/KoColorData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/HealthBar/ResultIconShakeData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/KoDescriptions/KoConfig.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::BusinessLogic::Descriptions {

// The health bar's settings: colours per KO grade, the result icon's shake, the show/hide slide and
// the durations of the fill, the shine and the colour change.
class HealthBarConfig {
public:
    using KoType = KoDescriptions::TobbleKoType;

    HealthBar::ResultIconShakeData resultIconShakeData;
    ::Utils::Collections::SerializableDictionary<KoType, HealthBar::KoColorData> koColorDatas;

    // Getter and setter share one name and are told apart by the argument. The setters store the
    // value as given, with no range check.
    float ShowHideAnimationDuration() const { return showHideAnimationDuration; }
    void ShowHideAnimationDuration(float value) { showHideAnimationDuration = value; }
    const engine::Vector3& ShowHidePositionOffset() const { return showHidePositionOffset; }
    void ShowHidePositionOffset(const engine::Vector3& value) { showHidePositionOffset = value; }
    float ProgressDuration() const { return progressDuration; }
    void ProgressDuration(float value) { progressDuration = value; }
    float ShineCoefficient() const { return shineCoefficient; }
    void ShineCoefficient(float value) { shineCoefficient = value; }
    float ChangeColorDuration() const { return changeColorDuration; }
    void ChangeColorDuration(float value) { changeColorDuration = value; }

    // The colours of the grade; a grade without an entry logs "{0} has not health bar color data."
    // and answers Ko's entry (a default one when Ko has none either).
    const HealthBar::KoColorData& GetKoColorData(KoType koType) const {
        // Example: with entries for Ko and ExtremeKo only, ExtremeKo returns its own colours,
        // while UltimateKo logs an error and returns Ko's.
        const auto& lookup = koColorDatas.Dictionary();
        if (lookup.ContainsKey(koType)) {
            return lookup.At(koType);
        }
        // Logged on each call that misses, not once per grade, so a caller asking every frame
        // would fill the log. A missing Ko entry is logged too.
        engine::Log::Error(engine::Format("{0} has not health bar color data.", KoTypeName(koType)));
        // Static because the method returns a reference, and a local object would be gone by the
        // time the caller used it. Its colours are KoColorData's defaults.
        static const HealthBar::KoColorData none;
        return lookup.ContainsKey(KoType::Ko) ? lookup.At(KoType::Ko) : none;
    }

    // Gives the grade's name for the log message; the strings are literals, so the pointer stays
    // valid.
    static const char* KoTypeName(KoType koType) {
        switch (koType) {
            case KoType::Ko:
                return "Ko";
            case KoType::AwesomeKo:
                return "AwesomeKo";
            case KoType::ExtremeKo:
                return "ExtremeKo";
            case KoType::UltimateKo:
                return "UltimateKo";
        }
        // Reached for a number outside the enum, which can occur because KoConfig casts stored
        // numbers to the grade without checking them. A stored 7, for instance, ends here.
        return "Unknown";
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("resultIconShakeData", resultIconShakeData);
        reader.Field("koColorDatas", koColorDatas);
        // From here on the stored names start with a capital, like the accessors and unlike the
        // private members they fill.
        reader.Field("ShowHideAnimationDuration", showHideAnimationDuration);
        reader.Field("ShowHidePositionOffset", showHidePositionOffset);
        reader.Field("ProgressDuration", progressDuration);
        reader.Field("ShineCoefficient", shineCoefficient);
        reader.Field("ChangeColorDuration", changeColorDuration);
    }

private:
    float showHideAnimationDuration = 0.3f;
    // By default the slide offset is purely vertical: 300 along y and nothing along x or z.
    engine::Vector3 showHidePositionOffset{0.0f, 300.0f, 0.0f};
    float progressDuration = 0.2f;
    float shineCoefficient = 0.8f;
    float changeColorDuration = 1.0f;
};

}  // namespace Game::BusinessLogic::Descriptions
