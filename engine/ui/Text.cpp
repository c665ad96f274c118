/*
 * Connects a string and its style to the text layout and turns the placed glyphs into mesh quads.
 * Measuring and drawing share GetFont and Settings, so both use the same font, size and line
 * spacing.
 */
#include "engine/ui/Text.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::shared_ptr<Font>& Text::GetFont() const {
    return _font ? _font : Font::Default();
}

TextLayoutSettings Text::Settings() const {
    TextLayoutSettings settings;
    settings.fontSize = _fontSize;
    settings.alignment = _alignment;
    settings.wrap = _horizontal == HorizontalWrapMode::Wrap;
    settings.truncate = _vertical == VerticalWrapMode::Truncate;
    settings.lineSpacing = _lineSpacing;
    return settings;
}

float Text::PreferredWidth() const {
    return TextLayout::PreferredSize(*GetFont(), _text, Settings()).x;
}

float Text::PreferredHeight() const {
    return TextLayout::PreferredSize(*GetFont(), _text, Settings()).y;
}

// Has to come from the same font as the layout, because the glyph uv rectangles refer to that
// font's atlas.
const Texture* Text::MainTexture() const {
    return GetFont()->Atlas().get();
}

void Text::PopulateMesh(UiMesh& mesh) {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr || _fontSize == 0) {
        return;
    }
    const Color32 color(GetColor());
    for (const PlacedGlyph& glyph : TextLayout::Layout(*GetFont(), _text, rect->GetRect(), Settings())) {
        // Glyphs without an area, such as spaces, have already moved the pen in the layout and
        // need no quad.
        if (glyph.quad.width > 0.0f && glyph.quad.height > 0.0f) {
            mesh.AddQuad(glyph.quad, glyph.uv, color);
        }
    }
}

}  // namespace engine
