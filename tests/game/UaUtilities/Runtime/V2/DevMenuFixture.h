#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/Builders/DevTools/DevToolsContent.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Application.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/ui/EventSystem.h"
#include "game/UaUtilities/Runtime/V2/ColorScheme/ColorScheme.h"
#include "game/UaUtilities/Runtime/V2/DevContent.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/TempFolder.h"

namespace DevMenuTests {

// The model's linked view of the class, or a failure.
template <class V>
V& ViewOf(const UaMenu::WidgetModel& model) {
    auto* view = dynamic_cast<V*>(model.widgetInstance.Get());
    if (view == nullptr) {
        throw std::runtime_error("no view of the kind is linked to " + model.id);
    }
    return *view;
}

// The capture menu made from its shipped templates in a fresh scene of a 540 x 960 screen, with a
// data folder of the test's own and the application version "1.0.0".
class DevMenuFixture : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::ApplicationPaths::SetResourcesPath(TOBBLE_RESOURCES);
        engine::ApplicationPaths::SetPersistentDataPath(temp.Path().string());
        engine::Screen::SetSize(540, 960);
        engine::Screen::SetSafeArea({0.0f, 0.0f, 540.0f, 960.0f});
        engine::Application::SetIdentity("1.0.0", "com.tobble.game", "Tobble", "Tobble");
        UaMenu::DevContent::ResetStatics();
        UaMenu::ColorSchemeEditor::ColorSchemeManager::Reset();
        Content::DevToolsContent::Register();
    }

    void TearDown() override {
        UaMenu::DevContent::ResetStatics();
        UaMenu::ColorSchemeEditor::ColorSchemeManager::Reset();
        engine::ApplicationPaths::ResetToDefaults();
        SceneFixture::TearDown();
    }

    // The menu with the given number of tabs.
    static UaMenu::DevContent& Menu(int tabs = 1) {
        UaMenu::DevContent& menu = UaMenu::DevContent::Instance();
        while (menu.tabs->TabCount() < tabs) {
            menu.tabs->AddTab(UaMenu::TabIcon::Gear);
        }
        return menu;
    }

    // Starts a new run of the same data folder: a fresh scene and a menu not made yet.
    void Relaunch() const {
        UaMenu::DevContent::ResetStatics();
        ResetScene(true);
        engine::ApplicationPaths::SetResourcesPath(TOBBLE_RESOURCES);
        engine::ApplicationPaths::SetPersistentDataPath(temp.Path().string());
        engine::Screen::SetSize(540, 960);
        engine::Screen::SetSafeArea({0.0f, 0.0f, 540.0f, 960.0f});
        engine::Application::SetIdentity("1.0.0", "com.tobble.game", "Tobble", "Tobble");
    }

    std::string UaData() const {
        return engine::File::ReadAllText(temp / UaMenu::DevContent::UaDataFilename);
    }
    void WriteUaData(const std::string& text) const {
        engine::File::WriteAllText(temp / UaMenu::DevContent::UaDataFilename, text);
    }

    // Puts that many fingers down (ids from first on) and runs a frame.
    static void Fingers(int count, int first = 10) {
        for (int i = first; i < first + count; ++i) {
            engine::Input::FingerDown(i, {10.0f * static_cast<float>(i), 20.0f});
        }
        RunFrame();
    }
    // Lifts the fingers 10 on together and runs two frames (they end, then they are gone).
    static void LiftFingers(int count) {
        for (int i = 10; i < 10 + count; ++i) {
            engine::Input::FingerUp(i, {10.0f * static_cast<float>(i), 20.0f});
        }
        RunFrame();
        RunFrame();
    }

    TobbleTestSupport::TempFolder temp{"tobble-dev-menu"};
};

}  // namespace DevMenuTests
