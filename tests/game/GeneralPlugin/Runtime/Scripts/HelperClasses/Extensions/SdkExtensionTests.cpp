/*
 * Checks the text, time, colour, vector, routine, hierarchy and mesh drawing helpers. The first
 * group compares values only and needs no engine state. The routine and hierarchy tests run on a
 * fixture with a scene and a frame loop, and the drawing test swaps in a device that records each
 * executed pass, so positions and shader names can be read back afterwards. The drawing helper
 * reads a static replacement shader, which has to be cleared between tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/TimeSpan.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/AuxiliaryCode/AppSingleton.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/AsyncOperationExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/Color32Extension.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/ColorExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/EngineObjectExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/SceneObjectExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/StringExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/TimeSpanExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/TransformExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/VectorExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/SharedBehaviour.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/engine/async/AsyncFixture.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::TimeSpan;
using engine::Vector3;

TEST(StringExtensionTest, ShortNumberFormsTruncate) {
    // Digits are cut, not rounded, so 1999 gives 1.9k. One decimal is shown while the shortened
    // number is below 100 (12.3k but 123k), and a decimal of zero is dropped, which makes 1050
    // into 1k. M is the largest unit here, hence 1234M. Numbers inside a longer text are replaced
    // where they stand, and those below 1000 are left alone.
    const std::pair<const char*, const char*> cases[] = {
        {"1234", "1.2k"},
        {"1999", "1.9k"},
        {"12345", "12.3k"},
        {"123456", "123k"},
        {"1000", "1k"},
        {"1050", "1k"},
        {"1234567", "1.2M"},
        {"123456789", "123M"},
        {"1234567890", "1234M"},
        {"x 999 y 5000 z", "x 999 y 5k z"},
        {"12345/67890", "12.3k/67.8k"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(StringExtension::GetShortNumberForm(input), expected) << input;
    }
}

TEST(StringExtensionTest, CleaningCasingAndParsing) {
    EXPECT_EQ(StringExtension::PascalToSnakeCase("PascalCase"), "pascal_case");
    // Each capital after the first gets its own underscore, so a run of capitals is split letter
    // by letter.
    EXPECT_EQ(StringExtension::PascalToSnakeCase("ID"), "i_d");
    // Removes the space character but not the tab. The control character variant below takes out
    // the tab and the carriage return and leaves the newline.
    EXPECT_EQ(StringExtension::RemoveCharsWhiteSpace("a b\tc"), "ab\tc");
    EXPECT_EQ(StringExtension::RemoveCharsControl("a\tb\nc\r"), "ab\nc");
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("a.b.c", ".", "-"), "a.b-c");
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("abc", "x", "-"), "abc");
    EXPECT_EQ(StringExtension::LastIndexOf("a1b2", [](char c) { return c >= '0' && c <= '9'; }), 3);
    EXPECT_EQ(StringExtension::IndexOf("abc", [](char c) { return c == 'z'; }), -1);
    // Blanks around the number are accepted, but "4.2" is no integer and gives the fallback 7.
    // 70000 is above the 16-bit limit of 65535 and gives the fallback 3, not the wrapped value
    // 4464. In the float text the comma is read as a group separator.
    EXPECT_EQ(StringExtension::ParseInt(" 42 ", 0), 42);
    EXPECT_EQ(StringExtension::ParseInt("4.2", 7), 7);
    EXPECT_EQ(StringExtension::ParseUShort("70000", 3), 3);
    EXPECT_FLOAT_EQ(StringExtension::ParseFloat("1,000.5", 0.0f), 1000.5f);
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
}

TEST(TimeSpanExtensionTest, ClockTexts) {
    const TimeSpan span = TimeSpan::FromHours(25) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4);
    // This form shows the hours within the day, so 25 hours appear as 01. The short time form
    // below counts all hours and shows 25.
    EXPECT_EQ(TimeSpanExtension::ToHHMMSS(span), "01:03:04");
    EXPECT_EQ(TimeSpanExtension::ToShortTimeString(span), "25:03:04");
    const TimeSpan short1 = TimeSpan::FromHours(1) + TimeSpan::FromMinutes(2) + TimeSpan::FromSeconds(3);
    // The timer form folds the hour into the minutes, 60 + 2 = 62, while ToMMSS drops the hour and
    // shows 02.
    EXPECT_EQ(TimeSpanExtension::ToTimerString(short1), "62:03");
    EXPECT_EQ(TimeSpanExtension::ToMMSS(short1), "02:03");
    // A negative span is shown as zero, without a minus sign.
    EXPECT_EQ(TimeSpanExtension::ToHHMMSS(TimeSpan::FromSeconds(-5)), "00:00:00");
    EXPECT_EQ(TimeSpanExtension::ToHHMM(TimeSpan()), "00:00");
}

TEST(ColorExtensionTest, HexPackingShiftAndHue) {
    const Color32 pink(255, 0, 128, 255);
    EXPECT_EQ(Color32Extension::ToHex(pink), "#FF0080FF");
    // The packed number has alpha in the highest byte, then red, green and blue, while the hex
    // text puts alpha last. ToInt keeps the same bits, which read as a negative number.
    EXPECT_EQ(Color32Extension::ToUInt(pink), 0xFFFF0080u);
    EXPECT_EQ(Color32Extension::ToInt(pink), static_cast<std::int32_t>(0xFFFF0080u));
    EXPECT_EQ(Color32Extension::ToColor32(0xFFFF0080u), pink);
    // Adds 10 to each colour channel and stops at 255, so 250 does not wrap around to 4. Alpha
    // stays at 7, and the float version below leaves its alpha alone as well.
    EXPECT_EQ(Color32Extension::Shift(Color32(250, 10, 0, 7), 10), Color32(255, 20, 10, 7));
    EXPECT_EQ(ColorExtension::ToHex(Color(1.0f, 0.0f, 0.5f, 1.0f)), "#FF0080FF");
    EXPECT_FLOAT_EQ(ColorExtension::GetHue(Color(1, 0, 0, 1)), 0.0f);
    EXPECT_FLOAT_EQ(ColorExtension::GetHue(Color(0, 1, 0, 1)), 120.0f);
    EXPECT_FLOAT_EQ(ColorExtension::GetHue(Color(0, 0, 1, 1)), 240.0f);
    // In a grey the largest and smallest channel are equal, and their difference is the divisor in
    // the usual hue formula. Both hue and saturation are expected to be 0 here, not NaN.
    EXPECT_FLOAT_EQ(ColorExtension::GetHue(Color(0.3f, 0.3f, 0.3f, 1)), 0.0f);
    EXPECT_FLOAT_EQ(ColorExtension::GetSaturation(Color(0.3f, 0.3f, 0.3f, 1)), 0.0f);
    // This is the mean of the largest and smallest channel, (1 + 0) / 2, not the largest channel,
    // which would give 1.
    EXPECT_FLOAT_EQ(ColorExtension::GetBrightness(Color(1, 0.5f, 0, 1)), 0.5f);
    EXPECT_EQ(ColorExtension::Shift(Color(0.9f, 0.5f, 0.0f, 0.3f), 0.2f), Color(1.0f, 0.7f, 0.2f, 0.3f));
}

TEST(VectorExtensionTest, ComponentOperations) {
    // The tolerance is exclusive: a difference of exactly 0.5 fails and 0.25 passes. Both numbers
    // are exact in binary, so rounding cannot blur the limit.
    EXPECT_FALSE(VectorExtension::CompareTo(Vector3(0, 0, 0), Vector3(0.5f, 0, 0), 0.5f));
    EXPECT_TRUE(VectorExtension::CompareTo(Vector3(0, 0, 0), Vector3(0.25f, 0, 0), 0.5f));
    EXPECT_EQ(VectorExtension::Clamp(Vector3(5, -5, 0.5f), 0.0f, 1.0f), Vector3(1, 0, 0.5f));
    // The first two numbers are added to x and y, while the last one becomes z as it is.
    EXPECT_EQ(VectorExtension::Translate(engine::Vector2(1, 2), 1.0f, 1.0f, 9.0f), Vector3(2, 3, 9));
    EXPECT_EQ(VectorExtension::Add(Vector3(1, 1, 5), engine::Vector2(1, 2)), Vector3(2, 3, 5));
    EXPECT_EQ(VectorUtil::ToV3(engine::Vector2(1, 2), 4.0f), Vector3(1, 2, 4));
}

class SdkSceneExtensionTest : public engine::testing::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        Basement::GameState::Forget();
    }
};

TEST_F(SdkSceneExtensionTest, RoutinesRunOnTheSharedHostAndAreForgottenWhenDone) {
    int steps = 0;
    int finished = 0;
    // The first function answers true while there is more to do. It is checked once inside
    // StartRoutine and answers false on its third check, so the three frames below are enough to
    // finish it and run the completion function once.
    AsyncOperationExtension::StartRoutine([&steps] { return ++steps < 3; }, [&finished] { ++finished; });
    // Never finishes by itself, so it is still listed after the frames have run and leaves the
    // list through StopRoutine.
    engine::RoutineHandle endless = AsyncOperationExtension::StartRoutine([] { return true; }, nullptr);
    EXPECT_EQ(steps, 1);  // checked at once
    EXPECT_EQ(AsyncOperationExtension::AllRoutines().size(), 2u);
    RunFrames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(AsyncOperationExtension::AllRoutines().size(), 1u);
    AsyncOperationExtension::StopRoutine(endless);
    EXPECT_TRUE(AsyncOperationExtension::AllRoutines().empty());
    // The test never creates this host. It appeared through StartRoutine and stays when no routine
    // is left.
    EXPECT_NE(Modules::General::HelperClasses::SharedBehaviour::InstanceIfExist(), nullptr);
}

TEST_F(SdkSceneExtensionTest, HierarchySearchesAndScaleHelpers) {
    engine::GameObject* root = Create("Root");
    engine::GameObject* child = Create("Child", &root->GetTransform());
    engine::GameObject* leaf = Create("Leaf", &child->GetTransform());
    auto* host = child->AddComponent<engine::testing::Host>();
    EXPECT_EQ(SceneObjectExtension::FindComponentInChildren<engine::testing::Host>(root), host);
    EXPECT_EQ(SceneObjectExtension::FindComponentInParent<engine::testing::Host>(leaf), host);
    // The Host on the child itself does not count for this search, and Root has none.
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<engine::testing::Host>(*child), nullptr);
    child->SetActive(false);
    // The leaf's parent does carry a Host, but the parent is inactive now and the search passes it
    // over.
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<engine::testing::Host>(*leaf), nullptr);
    SceneObjectExtension::SetLayerRecursively(root, 5);
    // The leaf lies two levels down, below the inactive child, so the layer change goes through
    // inactive objects too.
    EXPECT_EQ(leaf->Layer(), 5);
    EXPECT_EQ(TransformExtension::FullTransformName(leaf->GetTransform()), "/Root/Child/Leaf");

    root->GetTransform().SetLocalScale(Vector3(2.0f, 4.0f, 0.0f));
    // The local scale is the wanted world scale divided by that of the parent: 1 / 2 = 0.5 for x
    // and 1 / 4 = 0.25 for y.
    EngineObjectExtension::SetGlobalScale(child->GetTransform(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(child->GetTransform().LocalScale().x, 0.5f);
    EXPECT_EQ(child->GetTransform().LocalScale().y, 0.25f);
    EXPECT_GT(child->GetTransform().LocalScale().z,
              1e30f);  // a zero world scale divides by the smallest float
}

// Keeps what each executed pass drew, and the shader its material had while it was drawn.
struct DrawRecord {
    std::vector<Vector3> positions;
    std::string shader;
    bool clears = false;
};

// A render device that draws nothing and appends one DrawRecord for each executed pass. It holds a
// reference to the caller's vector and does not own it, so that vector must live as long as the
// device can still be called.
class RecordingDevice : public engine::IRenderDevice {
public:
    explicit RecordingDevice(std::vector<DrawRecord>& into) : records(into) {}
    std::string_view Name() const override { return "recording"; }
    void Execute(const engine::RenderPass& pass) override {
        DrawRecord record;
        for (const engine::RenderVertex& vertex : pass.vertices) {
            record.positions.push_back(vertex.position);
        }
        // Looks at the first command alone, so a pass that mixed materials would be recorded under
        // the first one's shader. The name is copied because the material gets its own shader back
        // after the draw. A pass without commands or material leaves the name empty.
        if (!pass.commands.empty() && pass.commands.front().material != nullptr) {
            record.shader = pass.commands.front().material->GetShader()->Name();
        }
        record.clears = pass.clearColor || pass.clearDepth;
        records.push_back(std::move(record));
    }

private:
    std::vector<DrawRecord>& records;
};

class SceneObjectRenderTest : public engine::testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine::RenderSystem::SetDevice(std::make_unique<RecordingDevice>(draws));
        mesh = std::make_shared<engine::Mesh>();
        // The corner at index 1 lies one unit along x, so scale, rotation and offset can all be
        // read from where it ends up. The test looks at positions[1] for that reason.
        const Vector3 corners[] = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)};
        const int triangle[] = {0, 1, 2};
        mesh->SetVertices(corners);
        mesh->SetTriangles(triangle);
        material = engine::Material::Create();
    }
    void TearDown() override {
        // The replacement shader is static and would otherwise carry over into the next test, also
        // when an assertion ends this one early.
        SceneObjectExtension::replaceShader = nullptr;
        RenderFixture::TearDown();
    }
    // Mesh and material are shared by all objects built here, so a shader change left on the
    // material would show on each of them. Without a renderer the object has a mesh but no
    // material.
    engine::GameObject* WithMesh(const char* name, engine::Transform* parent, bool renderer = true) {
        engine::GameObject* object = Create(name, parent);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        if (renderer) {
            object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        }
        return object;
    }

    std::vector<DrawRecord> draws;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
};

TEST_F(SceneObjectRenderTest, DrawsEveryMeshOfTheHierarchyAtOncePlacedRelativeToTheObject) {
    engine::GameObject* root = WithMesh("Root", nullptr);
    // Render places the object at the position it is given, so this 10 must not show up in any
    // recorded position.
    root->GetTransform().SetPosition(Vector3(10, 0, 0));
    engine::GameObject* hidden = WithMesh("Hidden", &root->GetTransform());
    hidden->GetTransform().SetLocalPosition(Vector3(0, 2, 0));
    hidden->GetTransform().SetLocalScale(Vector3(2, 2, 2));
    // Inactive objects are drawn as well: Root and Hidden make up the two records expected below.
    hidden->SetActive(false);
    WithMesh("Bare", &root->GetTransform(), false);  // no renderer, no material: not drawn
    SceneObjectExtension::replaceShader = engine::Shader::Register("Test/Silhouette", {});

    SceneObjectExtension::Render(root, Vector3(1, 1, 0), engine::Quaternion::EulerZ(90.0f), Vector3(3, 3, 3));

    ASSERT_EQ(draws.size(), 2u);
    // (1, 0, 0) scaled by 3 and turned a quarter: (0, 3, 0), then moved to (1, 1, 0).
    const Vector3 rootTip = draws[0].positions[1];
    EXPECT_NEAR(rootTip.x, 1.0f, 1e-5f);
    EXPECT_NEAR(rootTip.y, 4.0f, 1e-5f);
    // The child keeps its offset (0, 2, 0) from the object and its own scale times 3.
    const Vector3 childTip = draws[1].positions[1];
    // The corner (1, 0, 0) at scale 2 times 3 is (6, 0, 0), and turned a quarter it is (0, 6, 0).
    // The offset (0, 2, 0) is added neither scaled nor turned, giving (0, 8, 0), and the move by
    // (1, 1, 0) ends at (1, 9, 0).
    EXPECT_NEAR(childTip.x, 1.0f, 1e-5f);
    EXPECT_NEAR(childTip.y, 9.0f, 1e-5f);
    for (const DrawRecord& draw : draws) {
        EXPECT_EQ(draw.shader, "Test/Silhouette");
        // The passes must not clear, or they would wipe what has been drawn before them, the other
        // meshes of the hierarchy included.
        EXPECT_FALSE(draw.clears);
    }
    // The replacement holds for the draw alone; afterwards the shared material has its own shader
    // again.
    EXPECT_EQ(material->GetShader()->Name(), engine::Shader::SpritesDefault);

    // The material's own shader when no replacement is set; no main camera, no drawing.
    SceneObjectExtension::replaceShader = nullptr;
    draws.clear();
    // Without a scale argument the size is unchanged, so the corner stays at x = 1.
    SceneObjectExtension::Render(root, Vector3(0, 0, 0), engine::Quaternion::Identity());
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].shader, engine::Shader::SpritesDefault);
    EXPECT_NEAR(draws[0].positions[1].x, 1.0f, 1e-5f);
    draws.clear();
    // The camera still exists; losing its tag is enough for Render to find no main camera.
    camera->GetGameObject().SetTag("Untagged");
    SceneObjectExtension::Render(root, Vector3(0, 0, 0), engine::Quaternion::Identity());
    EXPECT_TRUE(draws.empty());
}

}  // namespace
