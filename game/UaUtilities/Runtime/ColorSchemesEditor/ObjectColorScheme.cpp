/*
 * Applies color presets to images, texts, line renderers and materials, and can put back the
 * colors found before the first change. A scheme settles its type, picks the color access for that
 * type and looks up what to paint afresh on each use, either by object name or, with a non-zero
 * targetId, through the markers carrying that id. Apply and RevertChanges test the access and then
 * share Write, which relies on that test. The field readers fill schemes and presets from assets,
 * and a separate helper bakes a gradient into a texture.
 */
#include "game/UaUtilities/Runtime/ColorSchemesEditor/ObjectColorScheme.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGradient.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace ColorSchemeEditor {

using Modules::General::CustomDebug;

namespace {

// Without colors an image or text turns fully transparent, whereas a line renderer is left as it
// is.
engine::Color FirstOrClear(const std::vector<engine::Color>& colors) {
    return colors.empty() ? engine::Color(0.0f, 0.0f, 0.0f, 0.0f) : colors.front();
}

engine::Text* TextOf(const ColorTarget& target) {
    return dynamic_cast<engine::Text*>(target.component);
}

// The gradient as stored: {"colorKeys": [{"color", "time"}], "alphaKeys": [{"alpha", "time"}]}.
struct ColorKeyRecord {
    engine::Color color = engine::Color::White();
    float time = 0.0f;
    void ReadFields(engine::ContentReader& reader) {
        reader.Field("color", color);
        reader.Field("time", time);
    }
};

struct AlphaKeyRecord {
    float alpha = 1.0f;
    float time = 0.0f;
    void ReadFields(engine::ContentReader& reader) {
        reader.Field("alpha", alpha);
        reader.Field("time", time);
    }
};

struct GradientRecord {
    std::vector<ColorKeyRecord> colorKeys;
    std::vector<AlphaKeyRecord> alphaKeys;
    void ReadFields(engine::ContentReader& reader) {
        reader.Field("colorKeys", colorKeys);
        reader.Field("alphaKeys", alphaKeys);
    }
};

// One instance of each serves all schemes; ColorAccess hands out their addresses, which callers
// must not delete.
const UiImageColorAccess imageAccess;
const TextMeshColorAccess textAccess;
const RichTextMeshColorAccess richTextAccess;
const LineRendererColorAccess lineAccess;

}  // namespace

// --- Accesses -------------------------------------------------------------------------------------

void UiImageColorAccess::SetColor(const ColorTarget& target, const std::vector<engine::Color>& colors) const {
    if (auto* image = dynamic_cast<engine::Image*>(target.component)) {
        image->SetColor(FirstOrClear(colors));
    }
}

std::vector<engine::Color> UiImageColorAccess::GetColor(const ColorTarget& target) const {
    if (auto* image = dynamic_cast<engine::Image*>(target.component)) {
        return {image->GetColor()};
    }
    return {};
}

void TextMeshColorAccess::SetColor(const ColorTarget& target,
                                   const std::vector<engine::Color>& colors) const {
    if (engine::Text* text = TextOf(target)) {
        text->SetColor(FirstOrClear(colors));
    }
}

std::vector<engine::Color> TextMeshColorAccess::GetColor(const ColorTarget& target) const {
    if (engine::Text* text = TextOf(target)) {
        return {text->GetColor()};
    }
    return {};
}

void RichTextMeshColorAccess::SetGradient(const ColorTarget& target, const engine::Gradient& gradient) const {
    if (engine::Text* text = TextOf(target)) {
        // The gradient sits in a UIGradient beside the text; a text without one is left alone, and
        // none is added.
        if (auto* ramp = text->GetComponent<engine::UIGradient>()) {
            ramp->SetGradient(gradient);
        }
    }
}

std::optional<engine::Gradient> RichTextMeshColorAccess::GetGradient(const ColorTarget& target) const {
    if (engine::Text* text = TextOf(target)) {
        if (auto* ramp = text->GetComponent<engine::UIGradient>()) {
            return ramp->GetGradient();
        }
    }
    return std::nullopt;
}

void LineRendererColorAccess::SetColor(const ColorTarget& target,
                                       const std::vector<engine::Color>& colors) const {
    auto* line = dynamic_cast<engine::LineRenderer*>(target.component);
    if (line == nullptr || colors.empty()) {
        return;
    }
    line->SetStartColor(colors[0]);
    // A single color sets just the start and keeps the end; a third or later color is ignored.
    if (colors.size() > 1) {
        line->SetEndColor(colors[1]);
    }
}

std::vector<engine::Color> LineRendererColorAccess::GetColor(const ColorTarget& target) const {
    if (auto* line = dynamic_cast<engine::LineRenderer*>(target.component)) {
        return {line->StartColor(), line->EndColor()};
    }
    return {};
}

void LineRendererColorAccess::SetGradient(const ColorTarget& target, const engine::Gradient& gradient) const {
    if (auto* line = dynamic_cast<engine::LineRenderer*>(target.component)) {
        line->SetColorGradient(gradient);
    }
}

std::optional<engine::Gradient> LineRendererColorAccess::GetGradient(const ColorTarget& target) const {
    if (auto* line = dynamic_cast<engine::LineRenderer*>(target.component)) {
        return line->ColorGradient();
    }
    return std::nullopt;
}

void MaterialSchemeAdapter::SetColor(const ColorTarget& target,
                                     const std::vector<engine::Color>& colors) const {
    if (!target.material) {
        return;
    }
    // Colors and properties pair up by index and the shorter list decides: three colors on two
    // properties write two.
    const std::size_t count = std::min(colors.size(), shaderProperties.size());
    for (std::size_t i = 0; i < count; ++i) {
        target.material->SetColor(shaderProperties[i], colors[i]);
    }
}

std::vector<engine::Color> MaterialSchemeAdapter::GetColor(const ColorTarget& target) const {
    std::vector<engine::Color> colors;
    // One color is read for each property in the same order, so the result fits SetColor. Without
    // a material the list stays empty and Apply records no original.
    if (target.material) {
        for (const auto& property : shaderProperties) {
            colors.push_back(target.material->GetColor(property));
        }
    }
    return colors;
}

std::string MaterialSchemeAdapter::GetColorFieldNameByIndex(int index) const {
    // The negative test has to come before the cast below, where -1 would become a huge index.
    if (index < 0 || index >= static_cast<int>(shaderProperties.size())) {
        return "";
    }
    return shaderProperties[static_cast<std::size_t>(index)];
}

void MaterialSchemeAdapter::ReadFields(engine::ContentReader& reader) {
    reader.Field("shaderProperties", shaderProperties);
}

// --- Presets and schemes --------------------------------------------------------------------------

ObjectColorSchemePreset::ObjectColorSchemePreset(int colorCount)
    : Colors(static_cast<std::size_t>(std::max(colorCount, 0)), engine::Color::White()) {}

void ObjectColorSchemePreset::ReadFields(engine::ContentReader& reader) {
    reader.Field("PresetAlias", PresetAlias);
    reader.Field("Colors", Colors);
    reader.Field("IsFolded", IsFolded);
    // A preset stored without a gradient keeps the one it already has; keys are passed on in
    // stored order.
    if (reader.HasField("Gradient")) {
        GradientRecord record;
        reader.Field("Gradient", record);
        std::vector<engine::GradientColorKey> colorKeys;
        for (const auto& key : record.colorKeys) {
            colorKeys.emplace_back(key.color, key.time);
        }
        std::vector<engine::GradientAlphaKey> alphaKeys;
        for (const auto& key : record.alphaKeys) {
            alphaKeys.emplace_back(key.alpha, key.time);
        }
        Gradient.SetKeys(colorKeys, alphaKeys);
    }
}

ObjectColorScheme::ObjectColorScheme(std::string name, int id) : schemeName(std::move(name)), schemeId(id) {
    CustomDebug::Log("add scheme with " + std::to_string(id));
}

SchemeType ObjectColorScheme::GetSchemeType() {
    // Target looks for a material while the type is still None. Finding one stores the type as
    // Material; otherwise it stays None and the next call tries again.
    if (schemeType == SchemeType::None && Target().material) {
        schemeType = SchemeType::Material;
    }
    return schemeType;
}

const IColorAccess* ObjectColorScheme::ColorAccess() {
    switch (GetSchemeType()) {
        case SchemeType::UiImage:
            return &imageAccess;
        case SchemeType::TextMesh:
            return &textAccess;
        case SchemeType::RichTextMesh:
            return &richTextAccess;
        case SchemeType::LineRenderer:
            return &lineAccess;
        case SchemeType::None:
        case SchemeType::Material:
            break;
    }
    // Null when the scheme has no adapter, so callers have to test the result.
    return schemeAdapter.get();
}

bool ObjectColorScheme::IsNeedDrawSchemeAdapter() {
    const SchemeType type = GetSchemeType();
    // In effect true for Material alone; a type added later would also count until it is listed
    // here.
    return type != SchemeType::None && type != SchemeType::UiImage && type != SchemeType::TextMesh &&
           type != SchemeType::RichTextMesh && type != SchemeType::LineRenderer;
}

bool ObjectColorScheme::IsNeedDrawGradient() {
    const IColorAccess* access = ColorAccess();
    return access != nullptr && access->IsGradientApplicable();
}

// Looks the object up by name on each call and caches nothing, so a replaced object is found
// again. With an empty name or no such object the result is an untouched ColorTarget.
ColorTarget ObjectColorScheme::Target() const {
    ColorTarget resolved;
    engine::GameObject* object = target.empty() ? nullptr : engine::GameObject::Find(target);
    if (object == nullptr) {
        return resolved;
    }
    switch (schemeType) {
        case SchemeType::UiImage:
            resolved.component = object->GetComponent<engine::Image>();
            break;
        case SchemeType::LineRenderer:
            resolved.component = object->GetComponent<engine::LineRenderer>();
            break;
        case SchemeType::TextMesh:
        case SchemeType::RichTextMesh:
            resolved.component = object->GetComponent<engine::Text>();
            break;
        // None is resolved like Material because GetSchemeType relies on this to recognize a
        // material target.
        case SchemeType::None:
        case SchemeType::Material:
            if (auto* renderer = object->GetComponent<engine::Renderer>()) {
                resolved.material = renderer->SharedMaterial();
            }
            break;
    }
    return resolved;
}

// The access is used without a null test here, so callers must make sure beforehand that there is
// one.
void ObjectColorScheme::Write(const ObjectColorSchemePreset& preset) {
    const IColorAccess* access = ColorAccess();
    if (targetId == 0) {
        const ColorTarget object = Target();
        access->SetColor(object, preset.Colors);
        access->SetGradient(object, preset.Gradient);
        return;
    }
    for (auto* marker : engine::Object::FindObjectsOfType<ColorSchemeTargetMarker>()) {
        // Several markers may carry the same id, and each active one is written; inactive or
        // disabled ones are passed over.
        if (marker->id != targetId || !marker->IsActiveAndEnabled()) {
            continue;
        }
        ColorTarget object;
        object.component = marker->target.Get();
        // The material adapter ignores the component and needs the material, so it is filled in
        // whenever the component is a renderer.
        if (auto* renderer = dynamic_cast<engine::Renderer*>(object.component)) {
            object.material = renderer->SharedMaterial();
        }
        access->SetColor(object, preset.Colors);
        access->SetGradient(object, preset.Gradient);
    }
}

void ObjectColorScheme::Apply(const ObjectColorSchemePreset& preset) {
    const IColorAccess* access = ColorAccess();
    if (access == nullptr) {
        return;
    }
    // The look before the first change is captured once. The flag is set before reading, so even
    // an unsuccessful read is not repeated; after Write, a read would return the scheme's own
    // colors. A call that found no access above leaves the flag clear for a later Apply.
    if (!originalTaken) {
        originalTaken = true;
        const ColorTarget object = Target();
        auto colors = access->GetColor(object);
        // With no colors read, originalPreset stays empty and RevertChanges does nothing.
        if (!colors.empty()) {
            ObjectColorSchemePreset original;
            original.Colors = std::move(colors);
            if (auto gradient = access->GetGradient(object)) {
                original.Gradient = *gradient;
            }
            originalPreset = std::move(original);
        }
    }
    Write(preset);
}

void ObjectColorScheme::RevertChanges() {
    // The capture is kept after reverting, so Apply and RevertChanges can alternate, each time
    // returning to the first look.
    if (originalPreset && ColorAccess() != nullptr) {
        Write(*originalPreset);
    }
}

void ObjectColorScheme::ReadFields(engine::ContentReader& reader) {
    reader.Field("schemeName", schemeName);
    int type = static_cast<int>(schemeType);
    reader.Field("schemeType", type);
    // A number outside 0 to 5, such as 7, becomes None, after which GetSchemeType may still settle
    // on Material.
    schemeType = type >= 0 && type <= 5 ? static_cast<SchemeType>(type) : SchemeType::None;
    // Older assets keep the target under "material".
    reader.Field("material", target);
    // Read second, so the newer name wins when an asset holds both.
    reader.Field("target", target);
    reader.Field("targetId", targetId);
    if (reader.HasField("schemeAdapter")) {
        auto adapter = std::make_shared<MaterialSchemeAdapter>();
        reader.Field("schemeAdapter", *adapter);
        schemeAdapter = std::move(adapter);
    }
    reader.Field("colorSchemes", colorSchemes);
    reader.Field("schemeId", schemeId);
}

// --- Storage, markers, textures -------------------------------------------------------------------

int ColorSchemeStorage::GetMaxSchemeId() const {
    // Ids 0, 4 and 2 give 4; an empty list gives -1, so adding one starts at 0.
    int largest = -1;
    for (const auto& scheme : schemes) {
        largest = std::max(largest, scheme.schemeId);
    }
    return largest;
}

void ColorSchemeStorage::RegisterSettings() {
    // The test keeps repeated calls from registering the type twice.
    if (!engine::SettingsRegistry::IsRegistered<ColorSchemeStorage>()) {
        engine::SettingsRegistry::Register<ColorSchemeStorage>(FileName);
    }
}

void ColorSchemeStorage::ReadFields(engine::ContentReader& reader) {
    reader.Field("schemes", schemes);
}

void ColorSchemeTargetMarker::ListRefs(engine::RefVisitor& refs) {
    refs(target);
}

std::shared_ptr<engine::Texture2D> ShaderUtils::GenerateTextureFromGradient(const engine::Gradient& gradient,
                                                                            int width, int height) {
    auto texture = engine::Texture2D::Create(width, height);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    texture->SetAnisoLevel(8);
    // Width and height must not be negative, since the casts would turn them into huge sizes.
    std::vector<engine::Color> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int x = 0; x < width; ++x) {
        // The color depends on the column alone, so the gradient is evaluated once per column.
        // Width 4 samples 0, 0.25, 0.5 and 0.75; time 1 itself is not sampled.
        const engine::Color color = gradient.Evaluate(static_cast<float>(x) / static_cast<float>(width));
        for (int y = 0; y < height; ++y) {
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = color;
        }
    }
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

}  // namespace ColorSchemeEditor
