#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UaUtilities/Runtime/V2/Widgets/WidgetViews.h"

// The frame of the capture menu: the tab control, the notice pop-up and the safe-area fitter.
namespace UaMenu {

enum class TabIcon {
    Cart = 0,
    Cross = 1,
    Dice = 2,
    Flask = 3,
    Gear = 4,
    Home = 5,
    Image = 6,
    Images = 7,
    Palette = 8,
    Wrench = 9
};

// The lower-case name of a stock icon ("gear").
std::string TabIconName(TabIcon icon);

// One header of the tab strip.
class Tab : public engine::ComponentT<Tab> {
public:
    Tab() = default;
    Tab(const Tab& other);

    engine::Ref<engine::GameObject> selectedState;
    engine::Ref<engine::GameObject> unselectedState;
    std::vector<engine::Ref<engine::Image>> iconImages;
    engine::Ref<engine::Button> button;

    engine::Event<Tab*>& OnTabClicked() { return onTabClicked; }
    bool Selected() const noexcept { return selected; }
    void SetActiveTab(bool value);
    void SetIcon(const std::shared_ptr<engine::Sprite>& image);
    void OnClick() { onTabClicked.Invoke(this); }

    void Awake() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Event<Tab*> onTabClicked;
    bool selected = false;
};

// The panel of one tab: the element its widgets are placed under.
class TabPanel : public engine::ComponentT<TabPanel> {
public:
    engine::Ref<engine::RectTransform> container;
    engine::RectTransform* Container() const { return container.Get(); }
    // Keeps the container as high as its rows, so the list scrolls over all of them.
    void LateUpdate() override;
    void ListRefs(engine::RefVisitor& refs) override;
};

class TabsWidget : public engine::ComponentT<TabsWidget> {
public:
    TabsWidget() = default;
    TabsWidget(const TabsWidget& other);

    engine::Ref<TabPanel> tabPanelTemplate;
    engine::Ref<engine::Transform> panelsContainer;
    engine::Ref<Tab> tabHeaderTemplate;
    engine::Ref<engine::Transform> headersContainer;
    std::vector<std::shared_ptr<engine::Sprite>> icons;

    engine::Event<int>& OnTabChanged() { return onTabChanged; }

    int AddTab(TabIcon icon);
    int AddTab(const std::string& iconName);
    int AddTab(int iconIndex);
    int AddTab(const std::shared_ptr<engine::Sprite>& icon);
    // The container of the tab; an index out of range falls back to tab 0, and a control without
    // tabs first gets one without an icon.
    engine::RectTransform* GetTabContainer(int index);
    void SelectTab(int index);
    int SelectedTab() const noexcept { return selectedTab; }
    void SetSelectedTab(int index) { SelectTab(index); }

    int TabCount() const { return static_cast<int>(tabs.size()); }
    // The header and the panel of a tab (out of range or gone: an error).
    Tab& TabAt(int index) const;
    TabPanel& PanelAt(int index) const;

    void ListRefs(engine::RefVisitor& refs) override;

private:
    void OnTabChange(Tab* tab);

    engine::Event<int> onTabChanged;
    std::vector<engine::Ref<Tab>> tabs;
    std::vector<engine::Ref<TabPanel>> tabsContainers;
    int selectedTab = -1;
};

// The notice pop-up with its "do not show again" switch.
class Popup : public engine::ComponentT<Popup> {
public:
    static constexpr const char* DontShowAgainLabel = "Больше не показывать";

    engine::Ref<engine::Text> text;
    engine::Ref<TumblerView> tumblerView;

    // Sets the message and the callback (may be empty), switches the tumbler off and shows the
    // pop-up.
    void Show(const std::string& message, std::function<void(bool)> callback);
    // Hides the pop-up and hands the callback the switch's state (true: do not show this again).
    void Hide();
    const std::shared_ptr<TumblerModel>& Tumbler() const { return tumblerModel; }

    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::shared_ptr<TumblerModel> tumblerModel;
    std::function<void(bool)> callback;
};

// Keeps its rectangle inside the screen's safe area, refitted every frame it changes.
class SafeArea : public engine::ComponentT<SafeArea> {
public:
    engine::Ref<engine::RectTransform> Panel;
    engine::Rect LastSafeArea;

    void Awake() override;
    void Update() override { Refresh(); }
    void Refresh();

    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace UaMenu
