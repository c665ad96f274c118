#pragma once

// The developer tools' templates: the capture menu "DevMenu" (panel, tab strip with the ten stock
// icons, notice pop-up, safe area, close "X", event-system template) and one template per widget
// kind, under the names the widget registry loads; and the example set "DevTools/Example".
namespace Content {

class DevToolsContent {
public:
    static constexpr const char* DevMenu = "DevMenu";
    static constexpr const char* IconsPath = "Sprites/DevTools/Icons/";
    // The example set the game's scene gets with --dev-tools.
    static constexpr const char* Example = "DevTools/Example";

    static void Register();
};

}  // namespace Content
