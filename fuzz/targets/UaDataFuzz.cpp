// The capture menu's saved values ("ua_data.json"), as a damaged or hand-edited file may hold them.
// The input is the file's text: it is read as the menu reads it and applied to one unlinked widget of
// every saved kind, whose ids are "widget_1" to "widget_12". Every failure must stay inside the menu
// (an error or warning line): nothing escapes, and the data read is always an object.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/Application.h"
#include "fuzz/FuzzSupport.h"
#include "game/UaUtilities/Runtime/V2/DevContent.h"
#include "game/UaUtilities/Runtime/V2/Widgets/TransformWidget.h"
#include "game/UaUtilities/Runtime/V2/Widgets/Widgets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static engine::Engine engine;  // the application's version lives in the engine's state
    static const bool identity = [] {
        engine::Application::SetIdentity("1.0.0", "com.tobble.game", "Tobble", "Tobble");
        return true;
    }();
    (void)identity;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::Json saved = UaMenu::DevContent::ReadUaData(text);
    FUZZ_CHECK(saved.is_object(), "the read data is an object");

    auto dropdown = std::make_shared<UaMenu::DropdownModel>();
    dropdown->SetOptions({"a", "b"});
    auto radio = std::make_shared<UaMenu::RadioModel>();
    radio->SetOptions({"a", "b"});
    auto switcher = std::make_shared<UaMenu::SwitchModel>();
    switcher->SetOptions({"a", "b"});
    const std::vector<std::shared_ptr<UaMenu::WidgetModel>> models = {
        std::make_shared<UaMenu::ColorModel>(),      dropdown,
        std::make_shared<UaMenu::FloatInputModel>(), std::make_shared<UaMenu::InputModel>(),
        std::make_shared<UaMenu::IntInputModel>(),   radio,
        std::make_shared<UaMenu::SliderModel>(),     switcher,
        std::make_shared<UaMenu::TumblerModel>(),    std::make_shared<UaMenu::Vector2Model>(),
        std::make_shared<UaMenu::Vector3Model>(),    std::make_shared<UaMenu::TransformModel>()};
    for (std::size_t i = 0; i < models.size(); ++i) {
        models[i]->id = "widget_" + std::to_string(i + 1);
        UaMenu::DevContent::PopulateFrom(saved, *models[i]);
        FUZZ_CHECK(!models[i]->ToJson().dump().empty(), "a widget writes its values back");
    }
    return 0;
}
