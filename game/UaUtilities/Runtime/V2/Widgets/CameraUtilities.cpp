/*
 * Records camera views as presets and lets a menu widget pick a scene camera, zoom it, shift it
 * and give it a recorded view. StaticCameraPresets::Save appends to one storage, loaded on first
 * use and shared with CameraUtilitiesView through Instance(). In the view, Init hooks up the
 * controls and hides them, ListCameras collects the cameras and picks the first, and ChooseCamera
 * takes the values the sliders then work from. Presets are addressed by their position in the
 * storage, so the dropdown must keep the same order.
 */
#include "game/UaUtilities/Runtime/V2/Widgets/CameraUtilities.h"

#include <cstdio>

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/storage/SettingsRegistry.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace UaMenu {

namespace {

// A function-local static is built on first use, so the pointer exists whatever order the
// program's static objects are initialised in.
std::shared_ptr<StaticCameraPresetsStorage>& Storage() {
    static std::shared_ptr<StaticCameraPresetsStorage> storage;
    return storage;
}

// Drops the loaded presets when this Services entry is run. The next Instance() call then asks the
// registry again, so a reference taken from Instance() must not be kept across it.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services, [] { Storage().reset(); });

// The write is bounded by the buffer, so a very long number is cut short instead of overrunning
// it. 12.34 gives "12.3".
std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

// The quoted names are the keys of the stored content; a member may be renamed, but its key has to
// keep matching the data.
void CameraPreset::ReadFields(engine::ContentReader& reader) {
    reader.Field("position", position);
    reader.Field("rotation", rotation);
    reader.Field("isOrthographic", isOrthographic);
    reader.Field("cameraSize", cameraSize);
    reader.Field("alias", alias);
}

void StaticCameraPresetsStorage::ReadFields(engine::ContentReader& reader) {
    reader.Field("cameraPresets", cameraPresets);
}

void StaticCameraPresetsStorage::RegisterSettings() {
    if (!engine::SettingsRegistry::IsRegistered<StaticCameraPresetsStorage>()) {
        engine::SettingsRegistry::Register<StaticCameraPresetsStorage>("StaticCameraPresetsStorage");
    }
}

// Registration has to come before Load. If nothing is loaded, an empty storage takes its place, so
// callers get a reference they can append to, and loading is not tried again until the storage is
// reset.
StaticCameraPresetsStorage& StaticCameraPresetsStorage::Instance() {
    auto& storage = Storage();
    if (!storage) {
        RegisterSettings();
        storage = engine::SettingsRegistry::Load<StaticCameraPresetsStorage>();
        if (!storage) {
            storage = std::make_shared<StaticCameraPresetsStorage>();
        }
    }
    return *storage;
}

// Needs a camera on the same object and does nothing without one. The new preset goes to the end,
// which keeps the indices of earlier presets, and the event fires after it is stored, so listeners
// can already read it.
void StaticCameraPresets::Save() {
    const auto* camera = GetGameObject().GetComponent<engine::Camera>();
    if (camera == nullptr) {
        return;
    }
    CameraPreset preset;
    preset.position = GetTransform().Position();
    preset.rotation = GetTransform().EulerAngles();
    preset.isOrthographic = camera->Orthographic();
    // One field holds either measure; isOrthographic tells ApplyPreset which of the two to set.
    preset.cameraSize = camera->Orthographic() ? camera->OrthographicSize() : camera->FieldOfView();
    preset.alias = MakeUniqueNonEmptyAlias(aliasEditor);
    StaticCameraPresetsStorage::Instance().CameraPresets().push_back(preset);
    onPresetSaved.Invoke();
}

// With "Cam" and then "Cam 1" stored, "Cam" first becomes "Cam 1" and, on meeting that one, "Cam
// 2". The number is added to the typed alias, not to the last candidate, so suffixes do not pile
// up.
std::string StaticCameraPresets::MakeUniqueNonEmptyAlias(const std::string& alias) {
    if (alias.empty()) {
        return alias;
    }
    std::string candidate = alias;
    for (const auto& preset : StaticCameraPresetsStorage::Instance().CameraPresets()) {
        if (preset.alias != candidate) {
            continue;
        }
        // The stored alias equals a candidate that is not empty, so back() has a character to
        // read.
        const char last = preset.alias.back();
        const int n = last >= '0' && last <= '9' ? (last - '0') + 1 : 1;
        candidate = alias + " " + std::to_string(n);
    }
    return candidate;
}

// Null when no view is attached or the attached one is of another type.
WidgetView* CameraUtilitiesModel::OwnView() const {
    return dynamic_cast<CameraUtilitiesView*>(widgetInstance.Get());
}

// The callbacks capture this view as a plain pointer, so each listener is kept beside its widget
// for OnDestroy to remove. A control that is not set is skipped. The model is not used: the
// selection lives in the view.
void CameraUtilitiesView::Init(const std::shared_ptr<WidgetModel>& model) {
    (void)model;
    if (listButton) {
        buttonListeners.emplace_back(listButton, listButton->OnClick().AddListener(
                                                     engine::Delegate<void()>([this] { ListCameras(); })));
    }
    if (applyButton) {
        buttonListeners.emplace_back(applyButton, applyButton->OnClick().AddListener(
                                                      engine::Delegate<void()>([this] { ApplyPreset(); })));
    }
    if (cameraDropdown) {
        dropdownListeners.emplace_back(cameraDropdown,
                                       cameraDropdown->OnValueChanged().AddListener(
                                           engine::Delegate<void(int)>([this](int i) { ChooseCamera(i); })));
    }
    if (presetsDropdown) {
        dropdownListeners.emplace_back(presetsDropdown,
                                       presetsDropdown->OnValueChanged().AddListener(
                                           engine::Delegate<void(int)>([this](int i) { ChoosePreset(i); })));
    }
    if (sizeSlider) {
        sliderListeners.emplace_back(
            sizeSlider, sizeSlider->OnValueChanged().AddListener(
                            engine::Delegate<void(float)>([this](float v) { OnSizeChanged(v); })));
    }
    if (distanceSlider) {
        sliderListeners.emplace_back(
            distanceSlider, distanceSlider->OnValueChanged().AddListener(
                                engine::Delegate<void(float)>([this](float v) { OnDistanceChanged(v); })));
    }
    FillPresets();
    // Nothing is chosen yet, so the list button is the one control not hidden here.
    ShowCameraControls(false);
    if (cameraDropdown) {
        cameraDropdown->GetGameObject().SetActive(false);
    }
}

// The preset controls need a stored preset as well as a chosen camera; the sliders and their
// labels need just the camera.
void CameraUtilitiesView::ShowCameraControls(bool shown) {
    const bool presets = shown && !StaticCameraPresetsStorage::Instance().CameraPresets().empty();
    if (presetsDropdown) {
        presetsDropdown->GetGameObject().SetActive(presets);
    }
    if (applyButton) {
        applyButton->GetGameObject().SetActive(presets);
    }
    for (auto* slider : {sizeSlider.Get(), distanceSlider.Get()}) {
        if (slider != nullptr) {
            slider->GetGameObject().SetActive(shown);
        }
    }
    for (auto* text : {sizeLabel.Get(), distanceLabel.Get()}) {
        if (text != nullptr) {
            text->GetGameObject().SetActive(shown);
        }
    }
}

// Rebuilds the list and moves the selection to its first camera. When none is found the dropdown
// is hidden, and the empty list makes Chosen() return null whatever index was selected before.
void CameraUtilitiesView::ListCameras() {
    cameras.clear();
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
        cameras.emplace_back(camera);
    }
    if (cameraDropdown) {
        cameraDropdown->GetGameObject().SetActive(!cameras.empty());
    }
    if (cameras.empty() || !cameraDropdown) {
        return;
    }
    std::vector<std::string> names;
    for (const auto& camera : cameras) {
        names.push_back(camera->GetGameObject().Name());
    }
    cameraDropdown->ClearOptions();
    cameraDropdown->AddOptions(names);
    // Set silently because ChooseCamera is called directly below; index 0 may already be the
    // dropdown's value, and the new camera must be taken up even then.
    cameraDropdown->SetValueWithoutNotify(0);
    cameraDropdown->RefreshShownValue();
    ChooseCamera(0);
}

// Callers must check for null: the index is -1 before the first pick and may lie outside the list,
// and the reference itself may be empty.
engine::Camera* CameraUtilitiesView::Chosen() const {
    return selectedCamera >= 0 && selectedCamera < static_cast<int>(cameras.size())
               ? cameras[static_cast<std::size_t>(selectedCamera)].Get()
               : nullptr;
}

// Makes the camera's present position the zero point of the distance slider. Both sliders are set
// silently, so showing the values does not write them back to the camera.
void CameraUtilitiesView::ChooseCamera(int index) {
    selectedCamera = index;
    engine::Camera* camera = Chosen();
    if (camera == nullptr) {
        return;
    }
    originalPosition = camera->GetTransform().Position();
    ShowCameraControls(true);
    FillPresets();
    const float size = camera->Orthographic() ? camera->OrthographicSize() : camera->FieldOfView();
    if (sizeSlider) {
        sizeSlider->SetValueWithoutNotify(size);
    }
    if (sizeLabel) {
        sizeLabel->SetText(OneDecimal(size));
    }
    if (distanceSlider) {
        distanceSlider->SetValueWithoutNotify(0.0f);
    }
    if (distanceLabel) {
        distanceLabel->SetText("0");
    }
}

void CameraUtilitiesView::FillPresets() {
    const auto& presets = StaticCameraPresetsStorage::Instance().CameraPresets();
    if (presets.empty() || !presetsDropdown) {
        return;
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        // A preset at index 2 without an alias is shown as "Preset #3". One name is pushed per
        // preset, so a dropdown index is also a storage index.
        names.push_back(presets[i].alias.empty() ? PresetFormat + std::to_string(i + 1) : presets[i].alias);
    }
    presetsDropdown->ClearOptions();
    presetsDropdown->AddOptions(names);
    presetsDropdown->RefreshShownValue();
}

// The value is an orthographic size or a field of view, depending on the camera's projection at
// that moment.
void CameraUtilitiesView::OnSizeChanged(float value) {
    if (sizeLabel) {
        sizeLabel->SetText(OneDecimal(value));
    }
    if (engine::Camera* camera = Chosen()) {
        if (camera->Orthographic()) {
            camera->SetOrthographicSize(value);
        } else {
            camera->SetFieldOfView(value);
        }
    }
}

void CameraUtilitiesView::OnDistanceChanged(float value) {
    if (distanceLabel) {
        distanceLabel->SetText(OneDecimal(value));
    }
    if (engine::Camera* camera = Chosen()) {
        // The offset counts from the stored position, not the current one, so moves do not add up:
        // facing the same way, 2 and then 3 leaves the camera 3 units ahead, not 5.
        camera->GetTransform().SetPosition(originalPosition + camera->GetTransform().Forward() * value);
    }
}

void CameraUtilitiesView::ChoosePreset(int index) {
    selectedPreset = index;
}

void CameraUtilitiesView::ApplyPreset() {
    const auto& presets = StaticCameraPresetsStorage::Instance().CameraPresets();
    engine::Camera* camera = Chosen();
    // The preset was picked earlier, so its index is tested against the storage's present size
    // before use.
    if (selectedPreset < 0 || selectedPreset >= static_cast<int>(presets.size()) || camera == nullptr) {
        return;
    }
    const CameraPreset& preset = presets[static_cast<std::size_t>(selectedPreset)];
    camera->SetOrthographic(preset.isOrthographic);
    if (preset.isOrthographic) {
        camera->SetOrthographicSize(preset.cameraSize);
    } else {
        camera->SetFieldOfView(preset.cameraSize);
    }
    camera->GetTransform().SetPosition(preset.position);
    camera->GetTransform().SetEulerAngles(preset.rotation);
}

// Refills the names before showing the controls, so the first preset saved makes them appear with
// its entry in place. Without a chosen camera they stay hidden.
void CameraUtilitiesView::OnPresetSaved() {
    FillPresets();
    ShowCameraControls(Chosen() != nullptr);
}

// A widget may be gone before this view, hence the test before each removal. With the lists
// cleared, a second call does nothing.
void CameraUtilitiesView::OnDestroy() {
    for (auto& [dropdown, listener] : dropdownListeners) {
        if (dropdown) {
            dropdown->OnValueChanged().RemoveListener(listener);
        }
    }
    for (auto& [slider, listener] : sliderListeners) {
        if (slider) {
            slider->OnValueChanged().RemoveListener(listener);
        }
    }
    for (auto& [button, listener] : buttonListeners) {
        if (button) {
            button->OnClick().RemoveListener(listener);
        }
    }
    dropdownListeners.clear();
    sliderListeners.clear();
    buttonListeners.clear();
}

// The widget references are visited; the camera list and the listener lists, filled at run time,
// are not.
void CameraUtilitiesView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(cameraDropdown);
    refs(listButton);
    refs(presetsDropdown);
    refs(applyButton);
    refs(sizeSlider);
    refs(distanceSlider);
    refs(sizeLabel);
    refs(distanceLabel);
}

}  // namespace UaMenu
