/*
 * Puts a single colour-scheme widget into the developer menu, keeping its content in a member
 * after the build.
 */
#include "game/UaUtilities/Runtime/ColorSchemesEditor/Test/ColorSchemeTestMain.h"

#include "game/UaUtilities/Runtime/Scripts/DevCanvas.h"

TestCanvas::TestCanvas() {
    AddColorSchemeWidget();
    Widgets().back()->Label.clear();
}

void ColorSchemeTestMain::Start() {
    content = std::make_shared<TestCanvas>();
    UaUtilities::DevMenuManager::Initialize(*content);
}
