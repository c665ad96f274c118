#pragma once

#include <memory>

#include "engine/scene/ComponentT.h"
#include "game/UaUtilities/Runtime/Scripts/DevMenuWidgets.h"

// The older developer menu's colour-scheme example: a content of one colour-scheme widget without a
// label, shown in the menu when the component starts.
class TestCanvas : public UaUtilities::BaseDevContent {
public:
    TestCanvas();
};

class ColorSchemeTestMain : public engine::ComponentT<ColorSchemeTestMain> {
public:
    ColorSchemeTestMain() = default;
    ColorSchemeTestMain(const ColorSchemeTestMain& other) : ComponentT(other) {}

    void Start() override;
    TestCanvas* Content() const { return content.get(); }

private:
    std::shared_ptr<TestCanvas> content;
};
