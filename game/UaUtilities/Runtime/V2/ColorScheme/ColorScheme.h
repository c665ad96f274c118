#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentT.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/ISerializationHooks.h"

// The colour schemes of the capture menu: schemes of targets and presets that recolour the targets'
// shared materials at once and tell ColorSchemeListener components, which recolour their own line,
// trail, sprite or interface graphic. Read from the settings asset "ColorSchemeManager".
namespace UaMenu::ColorSchemeEditor {

enum class TargetTypes {
    MaterialSet = 0,
    LineRenderer = 1,
    TrailRenderer = 2,
    SpriteRenderer = 3,
    UiGraphic = 4
};

// A new id: 32 lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12.
std::string NewId();

class ColorScheme;
class Target;

struct MaterialAdapter {
    std::string material;  // resource path of the material
    std::vector<std::string> shaderParams;

    std::shared_ptr<engine::Material> Material() const;
    void ReadFields(engine::ContentReader& reader);
};

struct MaterialSet {
    std::vector<MaterialAdapter> adapters;
    std::vector<std::string> displayParams;

    // displayParams with every empty name i taken from the first adapter that names index i.
    std::vector<std::string> DisplayNames() const;
    std::vector<std::shared_ptr<engine::Material>> Materials() const;
    // As long as the longest adapter list, adding or removing parameters of the target through the
    // scheme (which keeps every preset's colours).
    void RecalculateDisplayParams(ColorScheme& scheme, Target& target);
    void ReadFields(engine::ContentReader& reader);
};

class Target {
public:
    std::string displayName;
    std::string id = NewId();
    TargetTypes type = TargetTypes::SpriteRenderer;
    MaterialSet materialSet;

    std::vector<std::string> ShaderParams() const;
    // "<id>.<index>"; empty for a negative index.
    std::string GetColorId(int index) const;
    std::string GetColorId(const std::string& parameter) const;
    std::vector<std::string> ColorIds() const;
    static std::string ColorIdToTargetId(const std::string& colorId);
    void ReadFields(engine::ContentReader& reader);
};

class ColorSchemePreset : public engine::ISerializationHooks {
public:
    std::string displayName;
    std::string id = NewId();
    std::map<std::string, engine::Color> colors;

    engine::Color GetColor(const std::string& colorId) const { return colors.at(colorId); }
    void SetColor(const std::string& colorId, const engine::Color& color) { colors[colorId] = color; }
    void ReadFields(engine::ContentReader& reader);
    // The parallel lists of the asset from the map, and back (pairs up to the shorter list).
    void OnBeforeStore() override;
    void OnAfterLoad() override;

private:
    std::vector<std::string> colorKeys;
    std::vector<engine::Color> colorVals;
};

class ColorScheme : public engine::ISerializationHooks {
public:
    std::string displayName;
    std::string id = NewId();
    std::vector<Target> targets;
    std::vector<ColorSchemePreset> presets;
    int activePreset = 0;

    ColorScheme() = default;
    explicit ColorScheme(std::string name) : displayName(std::move(name)) {}

    engine::Color GetColor(const std::string& colorId) const;
    void SetColor(ColorSchemePreset& preset, const std::string& colorId, const engine::Color& color);
    void SetColor(ColorSchemePreset& preset, const Target& target, int parameterIndex,
                  const engine::Color& color);
    void SetActivePreset(int index);
    void AddPreset();
    void RemovePreset(int index);
    void AddTarget(Target target);
    Target* GetTarget(const std::string& targetId);
    void RemoveTarget(const std::string& targetId);
    void AddParamToTarget(const Target& target);
    void RemoveParamFromTarget(const Target& target);

    // {"id", "presets": [{"id", "colors": {colour id: colour}}]}.
    engine::Json ToJson() const;
    void ReadFields(engine::ContentReader& reader);
    void OnBeforeStore() override {}
    // A preset lacking a colour of a target gets it white, with a warning (a broken asset).
    void OnAfterLoad() override;
};

class ColorSchemeManager {
public:
    std::vector<ColorScheme> colorSchemes;

    // The asset, loaded on first use; none while the resource is missing (tried again next time).
    static std::shared_ptr<ColorSchemeManager> Instance();
    static ColorScheme* GetScheme(const std::string& schemeId);
    static void PresetChanged(ColorScheme& scheme);
    static void ColorChanged(ColorScheme& scheme, const std::string& targetId);
    static engine::Event<ColorScheme*, const std::string&>& OnColorChanged();
    static engine::Event<ColorScheme*>& OnPresetChanged();
    static void RegisterSettings();
    static void Reset();

    void ReadFields(engine::ContentReader& reader);
};

// Recolours its object's line, trail, sprite or interface graphic from the active preset of its
// scheme's target, at start and at every change of that target or preset.
class ColorSchemeListener : public engine::ComponentT<ColorSchemeListener> {
public:
    std::string colorSchemeId;
    std::string schemeTargetId;

    ColorSchemeListener() = default;
    ColorSchemeListener(const ColorSchemeListener& other)
        : ComponentT(other), colorSchemeId(other.colorSchemeId), schemeTargetId(other.schemeTargetId) {}

    void Start() override;
    void OnDestroy() override;
    void Apply(ColorScheme* scheme = nullptr);

private:
    engine::Delegate<void(ColorScheme*, const std::string&)> colorHandler;
    engine::Delegate<void(ColorScheme*)> presetHandler;
    bool subscribed = false;
};

}  // namespace UaMenu::ColorSchemeEditor
