#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ScriptableSingleton.h"

// The object colour schemes of the older developer menu: each scheme colours one object (or every
// object marked with its id) through a colour access that reads and writes that kind of object.
// Read from the settings asset "ColorSchemeStorage".
namespace ColorSchemeEditor {

enum class SchemeType {
    None = 0,
    Material = 1,
    UiImage = 2,
    LineRenderer = 3,
    TextMesh = 4,
    RichTextMesh = 5
};

// What a scheme colours: a scene component or a material (or nothing).
struct ColorTarget {
    engine::Component* component = nullptr;
    std::shared_ptr<engine::Material> material;

    bool Empty() const { return component == nullptr && material == nullptr; }
};

// Reads and writes the colours of one kind of object; an object of another kind is ignored (reads
// answer nothing).
class IColorAccess {
public:
    virtual ~IColorAccess() = default;
    virtual bool IsGradientApplicable() const = 0;
    virtual int ColorsCount() const = 0;
    virtual void SetColor(const ColorTarget& target, const std::vector<engine::Color>& colors) const = 0;
    virtual std::vector<engine::Color> GetColor(const ColorTarget& target) const = 0;
    virtual std::string GetColorFieldNameByIndex(int index) const = 0;
    virtual void SetGradient(const ColorTarget& target, const engine::Gradient& gradient) const = 0;
    virtual std::optional<engine::Gradient> GetGradient(const ColorTarget& target) const = 0;
};

// One colour of an interface image.
class UiImageColorAccess : public IColorAccess {
public:
    bool IsGradientApplicable() const override { return false; }
    int ColorsCount() const override { return 1; }
    void SetColor(const ColorTarget& target, const std::vector<engine::Color>& colors) const override;
    std::vector<engine::Color> GetColor(const ColorTarget& target) const override;
    std::string GetColorFieldNameByIndex(int) const override { return "Color"; }
    void SetGradient(const ColorTarget&, const engine::Gradient&) const override {}
    std::optional<engine::Gradient> GetGradient(const ColorTarget&) const override { return std::nullopt; }
};

// One colour of a text.
class TextMeshColorAccess : public UiImageColorAccess {
public:
    void SetColor(const ColorTarget& target, const std::vector<engine::Color>& colors) const override;
    std::vector<engine::Color> GetColor(const ColorTarget& target) const override;
};

// One colour of a rich text; its gradient is the text's UIGradient (declared not applicable, so the
// menu offers no gradient for it, but a scheme carries it over).
class RichTextMeshColorAccess : public TextMeshColorAccess {
public:
    void SetGradient(const ColorTarget& target, const engine::Gradient& gradient) const override;
    std::optional<engine::Gradient> GetGradient(const ColorTarget& target) const override;
};

// The start and end colours and the colour gradient of a line.
class LineRendererColorAccess : public IColorAccess {
public:
    bool IsGradientApplicable() const override { return true; }
    int ColorsCount() const override { return 2; }
    void SetColor(const ColorTarget& target, const std::vector<engine::Color>& colors) const override;
    std::vector<engine::Color> GetColor(const ColorTarget& target) const override;
    std::string GetColorFieldNameByIndex(int index) const override {
        return index == 0 ? "StartColor" : "EndColor";
    }
    void SetGradient(const ColorTarget& target, const engine::Gradient& gradient) const override;
    std::optional<engine::Gradient> GetGradient(const ColorTarget& target) const override;
};

// The access a scheme of a type without a built-in one brings along (a settings asset); this base
// colours nothing.
class SchemeAdapter : public IColorAccess {
public:
    bool IsGradientApplicable() const override { return false; }
    int ColorsCount() const override { return 1; }
    void SetColor(const ColorTarget&, const std::vector<engine::Color>&) const override {}
    std::vector<engine::Color> GetColor(const ColorTarget&) const override { return {}; }
    std::string GetColorFieldNameByIndex(int) const override { return "Color"; }
    void SetGradient(const ColorTarget&, const engine::Gradient&) const override {}
    std::optional<engine::Gradient> GetGradient(const ColorTarget&) const override { return std::nullopt; }
};

// The colour properties `shaderProperties` of a material, one colour each.
class MaterialSchemeAdapter : public SchemeAdapter {
public:
    std::vector<std::string> shaderProperties;

    int ColorsCount() const override { return static_cast<int>(shaderProperties.size()); }
    void SetColor(const ColorTarget& target, const std::vector<engine::Color>& colors) const override;
    std::vector<engine::Color> GetColor(const ColorTarget& target) const override;
    std::string GetColorFieldNameByIndex(int index) const override;
    void ReadFields(engine::ContentReader& reader);
};

class ObjectColorSchemePreset {
public:
    std::string PresetAlias;
    std::vector<engine::Color> Colors;
    engine::Gradient Gradient;
    bool IsFolded = false;

    ObjectColorSchemePreset() = default;
    // That many white colours and a new gradient.
    explicit ObjectColorSchemePreset(int colorCount);
    void ReadFields(engine::ContentReader& reader);
};

class ObjectColorScheme {
public:
    std::string schemeName;
    SchemeType schemeType = SchemeType::None;
    // The object coloured: a scene object's path (its component of the scheme's type, or for a
    // material scheme its renderer's shared material).
    std::string target;
    // 0 colours `target`; any other id colours the target of every marker with that id.
    int targetId = 0;
    std::shared_ptr<SchemeAdapter> schemeAdapter;
    std::vector<ObjectColorSchemePreset> colorSchemes;
    int schemeId = -1;

    ObjectColorScheme() = default;
    // Logs "add scheme with <id>".
    ObjectColorScheme(std::string name, int id);

    std::vector<ObjectColorSchemePreset>& Presets() { return colorSchemes; }
    // The stored type; None with a material target becomes Material.
    SchemeType GetSchemeType();
    // The built-in access of the type, else the scheme's adapter (may be none).
    const IColorAccess* ColorAccess();
    bool IsNeedDrawSchemeAdapter();
    bool IsNeedDrawGradient();
    ColorTarget Target() const;

    // Writes the preset to the target (or the marked objects); the first call remembers the
    // target's own colours for RevertChanges.
    void Apply(const ObjectColorSchemePreset& preset);
    void RevertChanges();
    const std::optional<ObjectColorSchemePreset>& OriginalPreset() const { return originalPreset; }

    void ReadFields(engine::ContentReader& reader);

private:
    void Write(const ObjectColorSchemePreset& preset);

    std::optional<ObjectColorSchemePreset> originalPreset;
    bool originalTaken = false;
};

class ColorSchemeStorage : public Modules::General::HelperClasses::ScriptableSingleton<ColorSchemeStorage> {
public:
    static constexpr const char* FileName = "ColorSchemeStorage";

    std::vector<ObjectColorScheme> schemes;

    std::vector<ObjectColorScheme>& Schemes() { return schemes; }
    // The largest scheme id, -1 without schemes.
    int GetMaxSchemeId() const;
    static void RegisterSettings();
    void ReadFields(engine::ContentReader& reader);
};

// Marks the component a scheme with this id colours.
class ColorSchemeTargetMarker : public engine::ComponentT<ColorSchemeTargetMarker> {
public:
    engine::Ref<engine::Component> target;
    int id = 0;

    void ListRefs(engine::RefVisitor& refs) override;
};

class ShaderUtils {
public:
    // RGBA, clamped, bilinear, anisotropy 8; column i holds the gradient at i / width in every row.
    static std::shared_ptr<engine::Texture2D> GenerateTextureFromGradient(const engine::Gradient& gradient,
                                                                          int width, int height);
};

}  // namespace ColorSchemeEditor
