#pragma once

#include "engine/scene/ComponentT.h"

namespace engine {

// Overrides the sizes layout groups read for the element beside it. A negative value leaves the
// size to the element's content (text, sprite) or nested group; ignoreLayout takes it out of
// its parent's group entirely.
class LayoutElement final : public ComponentT<LayoutElement> {
public:
    float MinWidth() const noexcept { return _minWidth; }
    void SetMinWidth(float value) noexcept { _minWidth = value; }
    float MinHeight() const noexcept { return _minHeight; }
    void SetMinHeight(float value) noexcept { _minHeight = value; }
    float PreferredWidth() const noexcept { return _preferredWidth; }
    void SetPreferredWidth(float value) noexcept { _preferredWidth = value; }
    float PreferredHeight() const noexcept { return _preferredHeight; }
    void SetPreferredHeight(float value) noexcept { _preferredHeight = value; }
    float FlexibleWidth() const noexcept { return _flexibleWidth; }
    void SetFlexibleWidth(float value) noexcept { _flexibleWidth = value; }
    float FlexibleHeight() const noexcept { return _flexibleHeight; }
    void SetFlexibleHeight(float value) noexcept { _flexibleHeight = value; }
    bool IgnoreLayout() const noexcept { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) noexcept { _ignoreLayout = value; }

private:
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
    bool _ignoreLayout = false;
};

}  // namespace engine
