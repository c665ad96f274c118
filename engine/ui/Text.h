#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

// A string drawn in its rectangle with a font at a pixel size, wrapped at the rectangle's width
// unless told to overflow, and aligned on one of nine anchors. Preferred sizes feed layout.
class Text final : public ComponentT<Text, Graphic> {
public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    const std::string& GetText() const noexcept { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // The default font when none was set.
    const std::shared_ptr<Font>& GetFont() const;
    void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }
    int FontSize() const noexcept { return _fontSize; }
    void SetFontSize(int size) noexcept { _fontSize = size < 0 ? 0 : size; }
    TextAnchor Alignment() const noexcept { return _alignment; }
    void SetAlignment(TextAnchor alignment) noexcept { _alignment = alignment; }
    float LineSpacing() const noexcept { return _lineSpacing; }
    void SetLineSpacing(float spacing) noexcept { _lineSpacing = spacing; }
    HorizontalWrapMode HorizontalOverflow() const noexcept { return _horizontal; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) noexcept { _horizontal = mode; }
    VerticalWrapMode VerticalOverflow() const noexcept { return _vertical; }
    void SetVerticalOverflow(VerticalWrapMode mode) noexcept { _vertical = mode; }

    // Unwrapped width of the widest line and the height of all lines.
    float PreferredWidth() const;
    float PreferredHeight() const;

    const Texture* MainTexture() const override;

protected:
    void PopulateMesh(UiMesh& mesh) override;

private:
    TextLayoutSettings Settings() const;

    std::string _text;
    std::shared_ptr<Font> _font;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    float _lineSpacing = 1.0f;
    HorizontalWrapMode _horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode _vertical = VerticalWrapMode::Overflow;
};

}  // namespace engine
