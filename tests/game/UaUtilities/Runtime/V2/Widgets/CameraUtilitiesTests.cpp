#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/UaUtilities/Runtime/V2/Widgets/CameraUtilities.h"
#include "tests/game/UaUtilities/Runtime/V2/DevMenuFixture.h"

namespace DevMenuTests {
namespace {

using namespace UaMenu;

class CameraUtilitiesTest : public DevMenuFixture {
protected:
    static std::vector<CameraPreset>& Presets() {
        return StaticCameraPresetsStorage::Instance().CameraPresets();
    }
    static CameraPreset Named(const std::string& alias) {
        CameraPreset preset;
        preset.alias = alias;
        return preset;
    }
};

// The shipped storage holds two views of the game camera, one without alias, listed as "Preset #2";
// choosing a camera and moving the distance to 5 and back to 0 returns it; a preset applies only once
// chosen, then sets projection, size, position and rotation; the size label has one decimal.
TEST_F(CameraUtilitiesTest, DistanceReturnsAndPresetsApply) {
    ASSERT_EQ(Presets().size(), 2u);
    EXPECT_EQ(Presets()[0].alias, "Arena");
    EXPECT_EQ(Presets()[1].alias, "");
    engine::GameObject* eye = Create("MainCamera");
    eye->GetTransform().SetPosition({1, 2, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4.25f);
    auto model = std::make_shared<CameraUtilitiesModel>();
    Menu().AddWidget(model);
    auto& view = ViewOf<CameraUtilitiesView>(*model);
    EXPECT_FALSE(view.sizeSlider->GetGameObject().ActiveSelf());
    view.ApplyPreset();  // nothing chosen: nothing happens
    view.listButton->OnClick().Invoke();
    ASSERT_EQ(view.SelectedCamera(), 0);
    EXPECT_TRUE(view.presetsDropdown->GetGameObject().ActiveSelf());
    EXPECT_EQ(view.sizeLabel->GetText(), "4.2");
    std::vector<std::string> names;
    for (const auto& option : view.presetsDropdown->Options()) {
        names.push_back(option.text);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Arena", "Preset #2"}));

    view.distanceSlider->SetValue(5.0f);
    EXPECT_TRUE(SameVector(eye->GetTransform().Position(), {1, 2, -5}));
    EXPECT_EQ(view.distanceLabel->GetText(), "5.0");
    view.distanceSlider->SetValue(0.0f);
    EXPECT_TRUE(SameVector(eye->GetTransform().Position(), {1, 2, -10}));
    view.ApplyPreset();  // no preset chosen yet
    EXPECT_EQ(camera->OrthographicSize(), 4.25f);
    view.presetsDropdown->SetValue(1);
    view.ApplyPreset();
    EXPECT_EQ(camera->OrthographicSize(), 3.2f);
    EXPECT_TRUE(SameVector(eye->GetTransform().Position(), {0, -1.5f, -10}));
}

// Aliases are made unique in one pass over the stored presets, in their order.
TEST_F(CameraUtilitiesTest, AliasesAreMadeUniqueInOnePass) {
    Presets() = {Named("Cam"), Named("Cam 1")};
    EXPECT_EQ(StaticCameraPresets::MakeUniqueNonEmptyAlias("Cam"), "Cam 2");
    Presets() = {Named("Cam 1"), Named("Cam")};
    EXPECT_EQ(StaticCameraPresets::MakeUniqueNonEmptyAlias("Cam"), "Cam 1");
    EXPECT_EQ(StaticCameraPresets::MakeUniqueNonEmptyAlias(""), "");
    Presets() = {Named(""), Named("a"), Named("")};
    engine::GameObject* eye = Create("Eye");
    eye->AddComponent<engine::Camera>()->SetOrthographicSize(6.0f);
    auto* recorder = eye->AddComponent<StaticCameraPresets>();
    int saved = 0;
    recorder->OnPresetSaved() += engine::Delegate<void()>([&] { ++saved; });
    recorder->Save();
    ASSERT_EQ(Presets().size(), 4u);
    EXPECT_EQ(Presets()[3].alias, "");
    EXPECT_EQ(Presets()[3].cameraSize, 6.0f);
    EXPECT_EQ(saved, 1);
}

}  // namespace
}  // namespace DevMenuTests
