#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/storage/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/UaUtilities/Runtime/V2/Widgets/WidgetViews.h"

namespace UaMenu {

// One recorded view of a camera: world position and Euler angles, projection and size (the
// orthographic size, or the field of view), and an alias that may be empty.
struct CameraPreset {
    engine::Vector3 position;
    engine::Vector3 rotation;
    bool isOrthographic = true;
    float cameraSize = 5.0f;
    std::string alias;

    void ReadFields(engine::ContentReader& reader);
};

// The presets both menus apply, in recording order ("StaticCameraPresetsStorage"; an empty storage
// made at run time when the resource is missing).
class StaticCameraPresetsStorage {
public:
    std::vector<CameraPreset> cameraPresets;

    std::vector<CameraPreset>& CameraPresets() { return cameraPresets; }
    static StaticCameraPresetsStorage& Instance();
    static void RegisterSettings();
    void ReadFields(engine::ContentReader& reader);
};

// On a camera object: records the camera's current view as a preset under the typed alias.
class StaticCameraPresets : public engine::ComponentT<StaticCameraPresets> {
public:
    static constexpr const char* SaveCaption = "Save";

    StaticCameraPresets() = default;
    StaticCameraPresets(const StaticCameraPresets& other)
        : ComponentT(other), aliasEditor(other.aliasEditor) {}

    std::string aliasEditor;
    engine::Event<>& OnPresetSaved() { return onPresetSaved; }

    void Save();
    // Empty stays empty; otherwise, in one pass over the stored presets, each alias equal to the
    // candidate makes it the alias, a blank and the stored alias's last digit plus 1 (1 after a
    // non-digit).
    static std::string MakeUniqueNonEmptyAlias(const std::string& alias);

private:
    engine::Event<> onPresetSaved;
};

class CameraUtilitiesModel : public UnsavedWidgetModel {
protected:
    WidgetView* OwnView() const override;
};

// Picks a camera of the scene, zooms it, moves it along its forward direction from where it was
// when picked, and applies recorded presets.
class CameraUtilitiesView : public engine::ComponentT<CameraUtilitiesView, WidgetView> {
public:
    static constexpr const char* PresetFormat = "Preset #";

    engine::Ref<engine::Dropdown> cameraDropdown;
    engine::Ref<engine::Button> listButton;
    engine::Ref<engine::Dropdown> presetsDropdown;
    engine::Ref<engine::Button> applyButton;
    engine::Ref<engine::Slider> sizeSlider;
    engine::Ref<engine::Slider> distanceSlider;
    engine::Ref<engine::Text> sizeLabel;
    engine::Ref<engine::Text> distanceLabel;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

    void ListCameras();
    void ChooseCamera(int index);
    void OnSizeChanged(float value);
    void OnDistanceChanged(float value);
    void ChoosePreset(int index);
    void ApplyPreset();
    void OnPresetSaved();

    int SelectedCamera() const { return selectedCamera; }

private:
    void FillPresets();
    void ShowCameraControls(bool shown);
    engine::Camera* Chosen() const;

    std::vector<engine::Ref<engine::Camera>> cameras;
    int selectedCamera = -1;
    int selectedPreset = -1;
    engine::Vector3 originalPosition;
    std::vector<std::pair<engine::Ref<engine::Dropdown>, engine::BoundEvent<int>::Listener>>
        dropdownListeners;
    std::vector<std::pair<engine::Ref<engine::Slider>, engine::BoundEvent<float>::Listener>> sliderListeners;
    std::vector<std::pair<engine::Ref<engine::Button>, engine::BoundEvent<>::Listener>> buttonListeners;
};

}  // namespace UaMenu
