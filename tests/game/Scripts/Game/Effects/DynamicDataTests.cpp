/*
 * Reads animation settings from JSON and checks the curves and values they give, then loads the
 * shipped curve library. Read() turns JSON text into a DynamicData and At() samples a curve, so
 * the tests compare sampled values and never look at keys. Most of the checks concern what is
 * returned when a field is absent.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/ContentReader.h"
#include "engine/storage/File.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationCurveLibrary.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/DynamicData.h"

namespace {

using Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary;
using Game::Effects::AnimationCurveLibrary::AnimationSettingsType;
using Game::Effects::AnimationCurveLibrary::DynamicData;

DynamicData Read(const std::string& text) {
    // The name "data.json" is only a label handed to the parser and the reader; the data comes
    // from the text argument and no file is opened.
    const engine::Json json = engine::ContentReader::Parse(text, "data.json");
    engine::ContentReader reader("data.json", json);
    DynamicData data;
    reader.Read(data);
    return data;
}

float At(const engine::AnimationCurve& curve, float t) {
    return curve.Evaluate(t);
}

// Without curves: Linear for position, rotation and alpha, HorizontalOne for scale; the y curves
// follow the x ones only while uniform.
TEST(DynamicDataTest, MissingCurvesFallBackToLinearAndHorizontalOne) {
    const DynamicData none = Read("{}");
    // Both ends and one inner point are sampled, so a Linear curve (value equals time) is told
    // apart from HorizontalOne (1 throughout).
    for (float t : {0.0f, 0.25f, 1.0f}) {
        EXPECT_FLOAT_EQ(At(none.PositionCurve(), t), t);
        EXPECT_FLOAT_EQ(At(none.PositionYCurve(), t), t);
        EXPECT_FLOAT_EQ(At(none.RotationCurve(), t), t);
        EXPECT_FLOAT_EQ(At(none.AlphaCurve(), t), t);
        EXPECT_FLOAT_EQ(At(none.ScaleCurve(), t), 1.0f);
        EXPECT_FLOAT_EQ(At(none.ScaleYCurve(), t), 1.0f);
    }
    EXPECT_EQ(none.EndColor(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));

    // A flat curve at 0.5. For scale this differs from the fallback value of 1, so the y check
    // shows whether the x curve was followed.
    const std::string half = R"({"keys": [{"time": 0, "value": 0.5}, {"time": 1, "value": 0.5}]})";
    const DynamicData uniform = Read(R"({"scaleCurve": )" + half + R"(, "positionCurve": )" + half + "}");
    EXPECT_FLOAT_EQ(At(uniform.ScaleYCurve(), 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(At(uniform.PositionYCurve(), 0.5f), 0.5f);
    const DynamicData split =
        Read(R"({"isUniformScale": false, "isUniformTransform": false, "scaleCurve": )" + half +
             R"(, "positionCurve": )" + half + R"(, "scaleDuration": 2,
        "delayParametersDictionary": {"list": [{"key": "start", "value": 0.3}]}})");
    // No longer uniform and without a y curve of its own, the scale falls back to 1 instead of
    // taking the 0.5 of the x curve.
    EXPECT_FLOAT_EQ(At(split.ScaleYCurve(), 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(At(split.PositionYCurve(), 0.5f), 0.5f);  // its own, missing: Linear
    EXPECT_FLOAT_EQ(At(split.ScaleCurve(), 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(split.ScaleDuration(), 2.0f);
    EXPECT_EQ(split.DelayParameters().Items().size(), 1u);
}

// The shipped library has a set for each of the four kinds.
// (run from the repository root, as ctest does)
TEST(DynamicDataTest, TheShippedLibraryHasEveryKind) {
    const std::string file = "content/Resources/Configs/Character/AnimationCurveLibrary.json";
    const engine::Json json = engine::ContentReader::Parse(engine::File::ReadAllText(file), file);
    engine::ContentReader reader(file, json);
    AnimationCurveLibrary library;
    reader.Read(library);
    // The kinds are walked by number, 0 to 3, so a failure prints the number of the missing set.
    for (int type = 0; type <= 3; ++type) {
        EXPECT_NE(library.TryGetValue(static_cast<AnimationSettingsType>(type)), nullptr) << type;
    }
}

}  // namespace
