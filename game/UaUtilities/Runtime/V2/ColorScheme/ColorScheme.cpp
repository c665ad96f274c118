/*
 * Keeps colour schemes and pushes their active colours to materials and scene objects. A scheme
 * has targets, which name what is coloured, and presets, which map colour ids of the form
 * "targetId.index" to colours. SetColor and SetActivePreset report to ColorSchemeManager, which
 * first writes the materials of material sets and then raises an event; each ColorSchemeListener
 * answers by recolouring the component on its own object. Edits of structure, such as AddPreset or
 * RemoveTarget, keep the presets' keys in step with the targets but raise no event. The manager
 * and both events live in one static state that Reset empties.
 */
#include "game/UaUtilities/Runtime/V2/ColorScheme/ColorScheme.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Exceptions.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsRegistry.h"
#include "engine/ui/Graphic.h"
#include "game/CairnetPlugin/Runtime/Serialization/ColorConverter.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace UaMenu::ColorSchemeEditor {

namespace {

// The colour given to any id that has none yet.
const engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};

// The loaded manager and the events. The events sit outside the manager, so a listener can
// subscribe before it has been loaded.
struct ManagerState {
    std::shared_ptr<ColorSchemeManager> instance;
    engine::Event<ColorScheme*, const std::string&> onColorChanged;
    engine::Event<ColorScheme*> onPresetChanged;
};

// A static inside a function is built on first use, so other static objects may call in during
// start-up whatever their order.
ManagerState& State() {
    static ManagerState state;
    return state;
}

// Hands Reset to GameState under the Services stage, so the manager and the handlers do not
// outlive the state they belong to.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           [] { ColorSchemeManager::Reset(); });

// Compares squared distance, so colours closer than 0.00001 count as equal. One step of an 8-bit
// channel, 1/255, gives about 0.000015 squared, well above the limit, and is seen as a change.
bool Same(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

// An id used for a target must contain no dot, because ColorIdToTargetId cuts at the first one.
std::string NewId() {
    return engine::Guid::NewGuid().ToString("D");
}

// --- Materials ------------------------------------------------------------------------------------

std::shared_ptr<engine::Material> MaterialAdapter::Material() const {
    // No name, or no loader for materials, gives null rather than an attempt to load. Callers skip
    // null.
    if (material.empty() || !engine::Resources::HasLoader<engine::Material>()) {
        return nullptr;
    }
    return engine::Resources::Load<engine::Material>(material);
}

void MaterialAdapter::ReadFields(engine::ContentReader& reader) {
    reader.Field("material", material);
    reader.Field("shaderParams", shaderParams);
}

// A name written in displayParams wins; an empty one is filled from the first adapter with a
// parameter at that position. With displayParams {"", "Rim"} and a first adapter of {"_Color"},
// the result is {"_Color", "Rim"}. The length is always that of displayParams, which therefore
// sets how many colours the target has.
std::vector<std::string> MaterialSet::DisplayNames() const {
    std::vector<std::string> names = displayParams;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty()) {
            continue;
        }
        for (const auto& adapter : adapters) {
            if (i < adapter.shaderParams.size() && !adapter.shaderParams[i].empty()) {
                names[i] = adapter.shaderParams[i];
                break;
            }
        }
    }
    return names;
}

// Adapters without a material are left out, so positions here need not match those in adapters. A
// material named by two adapters appears twice.
std::vector<std::shared_ptr<engine::Material>> MaterialSet::Materials() const {
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const auto& adapter : adapters) {
        if (auto material = adapter.Material()) {
            materials.push_back(std::move(material));
        }
    }
    return materials;
}

// Brings displayParams to the length of the longest adapter and adds or drops preset colours to
// match. The target must be the one that owns this set, since the scheme counts parameters through
// it.
void MaterialSet::RecalculateDisplayParams(ColorScheme& scheme, Target& target) {
    std::size_t longest = 0;
    for (const auto& adapter : adapters) {
        longest = std::max(longest, adapter.shaderParams.size());
    }
    // One at a time, with the list changed before the scheme is told: AddParamToTarget colours the
    // last position only. Growing from 1 to 3 adds index 1, then index 2.
    while (displayParams.size() < longest) {
        displayParams.emplace_back();
        scheme.AddParamToTarget(target);
    }
    // Again the list first: after the pop from 3 to 2 the count is 2, which is the index whose
    // colour must go.
    while (displayParams.size() > longest) {
        displayParams.pop_back();
        scheme.RemoveParamFromTarget(target);
    }
}

void MaterialSet::ReadFields(engine::ContentReader& reader) {
    reader.Field("adapters", adapters);
    reader.Field("displayParams", displayParams);
}

// --- Targets --------------------------------------------------------------------------------------

std::vector<std::string> Target::ShaderParams() const {
    // The order of the names fixes the index in the colour ids: for a line or trail, startColor is
    // 0 and endColor is 1. Reordering them would swap colours already stored.
    switch (type) {
        case TargetTypes::LineRenderer:
        case TargetTypes::TrailRenderer:
            return {"startColor", "endColor"};
        case TargetTypes::SpriteRenderer:
        case TargetTypes::UiGraphic:
            return {"color"};
        case TargetTypes::MaterialSet:
            return materialSet.DisplayNames();
    }
    return {};
}

// Target "t1" with index 1 gives "t1.1". A negative index gives an empty id; the upper end is not
// checked here.
std::string Target::GetColorId(int index) const {
    return index < 0 ? std::string() : id + "." + std::to_string(index);
}

// An unknown name gives an empty id. If two parameters share a name, the first one is meant.
std::string Target::GetColorId(const std::string& parameter) const {
    const auto names = ShaderParams();
    const auto found = std::find(names.begin(), names.end(), parameter);
    return found == names.end() ? std::string() : GetColorId(static_cast<int>(found - names.begin()));
}

std::vector<std::string> Target::ColorIds() const {
    std::vector<std::string> ids;
    const int count = static_cast<int>(ShaderParams().size());
    for (int i = 0; i < count; ++i) {
        ids.push_back(GetColorId(i));
    }
    return ids;
}

// "t1.1" gives "t1". Without a dot, find returns npos and the whole string comes back.
std::string Target::ColorIdToTargetId(const std::string& colorId) {
    return colorId.substr(0, colorId.find('.'));
}

void Target::ReadFields(engine::ContentReader& reader) {
    reader.Field("displayName", displayName);
    reader.Field("id", id);
    reader.Field("type", type);
    reader.Field("materialSet", materialSet);
}

// --- Presets --------------------------------------------------------------------------------------

void ColorSchemePreset::ReadFields(engine::ContentReader& reader) {
    reader.Field("displayName", displayName);
    reader.Field("id", id);
    reader.Field("colorKeys", colorKeys);
    reader.Field("colorVals", colorVals);
}

// Content holds two parallel lists instead of the map, so they are rebuilt from colors before each
// store. Edits made straight to the lists are lost here.
void ColorSchemePreset::OnBeforeStore() {
    colorKeys.clear();
    colorVals.clear();
    for (const auto& [key, color] : colors) {
        colorKeys.push_back(key);
        colorVals.push_back(color);
    }
}

void ColorSchemePreset::OnAfterLoad() {
    colors.clear();
    // Pairs by position and ignores the surplus of the longer list. If a key occurs twice, the
    // later colour stays.
    const std::size_t count = std::min(colorKeys.size(), colorVals.size());
    for (std::size_t i = 0; i < count; ++i) {
        colors[colorKeys[i]] = colorVals[i];
    }
}

// --- Schemes --------------------------------------------------------------------------------------

engine::Color ColorScheme::GetColor(const std::string& colorId) const {
    // at throws std::out_of_range when there is no such preset, so callers check first that
    // presets is not empty.
    return presets.at(static_cast<std::size_t>(activePreset)).GetColor(colorId);
}

void ColorScheme::SetColor(ColorSchemePreset& preset, const std::string& colorId,
                           const engine::Color& color) {
    const auto found = preset.colors.find(colorId);
    // An unchanged colour stops here, which spares the material writes and the event. An id the
    // preset does not hold yet is always stored.
    if (found != preset.colors.end() && Same(found->second, color)) {
        return;
    }
    preset.SetColor(colorId, color);
    // Only the active preset is visible, so edits to others are stored silently. The test compares
    // addresses: the preset passed in must be the element of presets itself, not a copy.
    if (activePreset >= 0 && activePreset < static_cast<int>(presets.size()) &&
        &presets[static_cast<std::size_t>(activePreset)] == &preset) {
        ColorSchemeManager::ColorChanged(*this, Target::ColorIdToTargetId(colorId));
    }
}

void ColorScheme::SetColor(ColorSchemePreset& preset, const Target& target, int parameterIndex,
                           const engine::Color& color) {
    // An index the target does not have is ignored, so no stray key gets into the preset.
    if (parameterIndex < 0 || parameterIndex >= static_cast<int>(target.ShaderParams().size())) {
        return;
    }
    SetColor(preset, target.GetColorId(parameterIndex), color);
}

void ColorScheme::SetActivePreset(int index) {
    // Unlike SetColor, a bad index throws. Choosing the preset that is already active still
    // notifies, which reapplies its colours.
    if (index < 0 || index >= static_cast<int>(presets.size())) {
        throw engine::ArgumentOutOfRangeException("index");
    }
    activePreset = index;
    ColorSchemeManager::PresetChanged(*this);
}

// Starts with white for every colour of every target, so the new preset has the same keys as the
// others.
void ColorScheme::AddPreset() {
    ColorSchemePreset preset;
    for (const auto& target : targets) {
        for (const auto& colorId : target.ColorIds()) {
            preset.colors[colorId] = White;
        }
    }
    presets.push_back(std::move(preset));
}

// The index must be valid; erase does not check it.
void ColorScheme::RemovePreset(int index) {
    presets.erase(presets.begin() + index);
    // Removing the last remaining preset leaves activePreset at 0 with an empty list, which is why
    // users of GetColor test for that.
    if (activePreset >= static_cast<int>(presets.size())) {
        activePreset = 0;
    }
}

void ColorScheme::AddTarget(Target target) {
    // Must come before the push_back, which moves target away and would leave no id to build the
    // keys from.
    for (auto& preset : presets) {
        for (const auto& colorId : target.ColorIds()) {
            preset.colors[colorId] = White;
        }
    }
    targets.push_back(std::move(target));
}

// Points into targets, so the result should not be kept across AddTarget or RemoveTarget.
Target* ColorScheme::GetTarget(const std::string& targetId) {
    for (auto& target : targets) {
        if (target.id == targetId) {
            return &target;
        }
    }
    return nullptr;
}

void ColorScheme::RemoveTarget(const std::string& targetId) {
    const auto found =
        std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.id == targetId; });
    if (found == targets.end()) {
        return;
    }
    // The colours go first, since their ids can only be worked out while the target still exists.
    for (auto& preset : presets) {
        for (const auto& colorId : found->ColorIds()) {
            preset.colors.erase(colorId);
        }
    }
    targets.erase(found);
}

// Call after the parameter has been appended: the new one is then the last, at count - 1. With
// three parameters "t1.2" becomes white in every preset.
void ColorScheme::AddParamToTarget(const Target& target) {
    const int count = static_cast<int>(target.ShaderParams().size());
    for (auto& preset : presets) {
        preset.colors[target.GetColorId(count - 1)] = White;
    }
}

// Call after the parameter has been removed: count is then the index it had. With two left, "t1.2"
// is erased.
void ColorScheme::RemoveParamFromTarget(const Target& target) {
    const int count = static_cast<int>(target.ShaderParams().size());
    for (auto& preset : presets) {
        preset.colors.erase(target.GetColorId(count));
    }
}

// Writes the id and, per preset, its id and colours by colour id. Display names, targets and
// activePreset are not included.
engine::Json ColorScheme::ToJson() const {
    engine::Json json = engine::Json::object();
    json["id"] = id;
    engine::Json list = engine::Json::array();
    for (const auto& preset : presets) {
        engine::Json entry = engine::Json::object();
        entry["id"] = preset.id;
        engine::Json colors = engine::Json::object();
        for (const auto& [colorId, color] : preset.colors) {
            colors[colorId] = Modules::Cairnet::Serialization::ColorConverter::WriteJson(color);
        }
        entry["colors"] = std::move(colors);
        list.push_back(std::move(entry));
    }
    json["presets"] = std::move(list);
    return json;
}

void ColorScheme::ReadFields(engine::ContentReader& reader) {
    reader.Field("displayName", displayName);
    reader.Field("id", id);
    reader.Field("targets", targets);
    reader.Field("presets", presets);
    reader.Field("activePreset", activePreset);
}

// Relies on each preset having rebuilt colors from its lists already; a rebuild after this would
// clear the white entries added here.
void ColorScheme::OnAfterLoad() {
    for (auto& preset : presets) {
        for (const auto& target : targets) {
            for (const auto& colorId : target.ColorIds()) {
                // emplace inserts only when the key is missing, so loaded colours are kept and the
                // warning appears just for gaps.
                if (preset.colors.emplace(colorId, White).second) {
                    engine::Log::Warning("[ColorScheme] " + displayName + ": preset " + preset.displayName +
                                         " had no colour " + colorId + "; white is used");
                }
            }
        }
    }
    // A stored index that no longer fits falls back to the first preset.
    if (activePreset < 0 || activePreset >= static_cast<int>(presets.size())) {
        activePreset = 0;
    }
}

// --- Manager --------------------------------------------------------------------------------------

void ColorSchemeManager::ReadFields(engine::ContentReader& reader) {
    reader.Field("colorSchemes", colorSchemes);
}

void ColorSchemeManager::RegisterSettings() {
    // Makes the call repeatable, as Instance registers again after each Reset.
    if (!engine::SettingsRegistry::IsRegistered<ColorSchemeManager>()) {
        engine::SettingsRegistry::Register<ColorSchemeManager>("ColorSchemeManager");
    }
}

// Loads on first use and keeps the result. A load that gives null is not remembered, so the next
// call tries again.
std::shared_ptr<ColorSchemeManager> ColorSchemeManager::Instance() {
    auto& instance = State().instance;
    if (!instance) {
        RegisterSettings();
        instance = engine::SettingsRegistry::Load<ColorSchemeManager>();
    }
    return instance;
}

// The next Instance call loads afresh. The handlers are dropped too, so a listener that is still
// alive hears nothing more unless it subscribes again.
void ColorSchemeManager::Reset() {
    State().instance.reset();
    State().onColorChanged.Clear();
    State().onPresetChanged.Clear();
}

// The pointer leads into the manager's own list. It stays usable after the local shared_ptr is
// gone because the static state also holds the manager, but not past Reset.
ColorScheme* ColorSchemeManager::GetScheme(const std::string& schemeId) {
    const auto manager = Instance();
    if (!manager) {
        return nullptr;
    }
    for (auto& scheme : manager->colorSchemes) {
        if (scheme.id == schemeId) {
            return &scheme;
        }
    }
    return nullptr;
}

namespace {

// The active preset's colours into the materials of the scheme's material sets (one target's when
// an id is given).
void Recolour(ColorScheme& scheme, const std::string* targetId) {
    // GetColor would throw without a preset.
    if (scheme.presets.empty()) {
        return;
    }
    for (const auto& target : scheme.targets) {
        if (target.type != TargetTypes::MaterialSet || (targetId != nullptr && target.id != *targetId)) {
            continue;
        }
        const int count = static_cast<int>(target.materialSet.DisplayNames().size());
        for (int i = 0; i < count; ++i) {
            const engine::Color color = scheme.GetColor(target.GetColorId(i));
            for (const auto& adapter : target.materialSet.adapters) {
                // Adapters can be shorter than the set. With {"_A", "_B"} and {"_A"}, index 0
                // colours both materials and index 1 only the first.
                if (i >= static_cast<int>(adapter.shaderParams.size())) {
                    continue;
                }
                if (const auto material = adapter.Material()) {
                    material->SetColor(adapter.shaderParams[static_cast<std::size_t>(i)], color);
                }
            }
        }
    }
}

}  // namespace

// Materials are written before the event, so handlers find them already in the new colours.
// Without a manager neither step happens.
void ColorSchemeManager::PresetChanged(ColorScheme& scheme) {
    if (!Instance()) {
        return;
    }
    Recolour(scheme, nullptr);
    State().onPresetChanged.Invoke(&scheme);
}

void ColorSchemeManager::ColorChanged(ColorScheme& scheme, const std::string& targetId) {
    if (!Instance()) {
        return;
    }
    // Passing the id limits the work to one target; a preset change passes null and covers them
    // all.
    Recolour(scheme, &targetId);
    State().onColorChanged.Invoke(&scheme, targetId);
}

engine::Event<ColorScheme*, const std::string&>& ColorSchemeManager::OnColorChanged() {
    return State().onColorChanged;
}

engine::Event<ColorScheme*>& ColorSchemeManager::OnPresetChanged() {
    return State().onPresetChanged;
}

// --- Listener -------------------------------------------------------------------------------------

void ColorSchemeListener::Start() {
    // The delegates are kept as members because OnDestroy needs the same ones to unsubscribe.
    colorHandler = engine::Delegate<void(ColorScheme*, const std::string&)>(
        [this](ColorScheme* scheme, const std::string& targetId) {
            // The events are shared by all schemes, so each listener picks out its own scheme and,
            // for a single colour, its own target.
            if (scheme != nullptr && scheme->id == colorSchemeId && targetId == schemeTargetId) {
                Apply(scheme);
            }
        });
    presetHandler = engine::Delegate<void(ColorScheme*)>([this](ColorScheme* scheme) {
        if (scheme != nullptr && scheme->id == colorSchemeId) {
            Apply(scheme);
        }
    });
    ColorSchemeManager::OnColorChanged() += colorHandler;
    ColorSchemeManager::OnPresetChanged() += presetHandler;
    subscribed = true;
    // Fetches the present colours, as changes made before the subscription were not heard.
    Apply();
}

void ColorSchemeListener::OnDestroy() {
    // The handlers capture this and the events are static, so leaving them subscribed would call
    // into a destroyed component. The flag covers an object destroyed before Start ran.
    if (subscribed) {
        ColorSchemeManager::OnColorChanged() -= colorHandler;
        ColorSchemeManager::OnPresetChanged() -= presetHandler;
        subscribed = false;
    }
}

// The handlers pass the scheme they were given; null, as from Start, means look it up by
// colorSchemeId.
void ColorSchemeListener::Apply(ColorScheme* scheme) {
    if (scheme == nullptr) {
        scheme = ColorSchemeManager::GetScheme(colorSchemeId);
    }
    Target* target = scheme != nullptr ? scheme->GetTarget(schemeTargetId) : nullptr;
    // An unknown scheme or target, or a scheme without presets, leaves the object's colours as
    // they are.
    if (target == nullptr || scheme->presets.empty()) {
        return;
    }
    engine::GameObject& object = GetGameObject();
    switch (target->type) {
        case TargetTypes::LineRenderer:
            // The component is looked for on this object alone; if it is not there, nothing is
            // coloured.
            if (auto* line = object.GetComponent<engine::LineRenderer>()) {
                line->SetStartColor(scheme->GetColor(target->GetColorId("startColor")));
                line->SetEndColor(scheme->GetColor(target->GetColorId("endColor")));
            }
            break;
        case TargetTypes::TrailRenderer:
            if (auto* trail = object.GetComponent<engine::TrailRenderer>()) {
                trail->SetStartColor(scheme->GetColor(target->GetColorId("startColor")));
                trail->SetEndColor(scheme->GetColor(target->GetColorId("endColor")));
            }
            break;
        case TargetTypes::SpriteRenderer:
            if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
                sprite->SetColor(scheme->GetColor(target->GetColorId("color")));
            }
            break;
        case TargetTypes::UiGraphic:
            if (auto* graphic = object.GetComponent<engine::Graphic>()) {
                graphic->SetColor(scheme->GetColor(target->GetColorId("color")));
            }
            break;
        // Nothing to do on the object: Recolour writes these colours straight into the materials.
        case TargetTypes::MaterialSet:
            break;
    }
}

}  // namespace UaMenu::ColorSchemeEditor
