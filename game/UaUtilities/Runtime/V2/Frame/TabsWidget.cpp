/*
 * Runs the menu's frame: a tab strip with its panels, a notice pop-up and a safe-area fitter.
 * TabsWidget clones a header and a panel from templates for each tab and keeps them in two lists,
 * where one index means the same tab. A click goes from the button through the tab's event to
 * OnTabChange, which finds the index and calls SelectTab; that switches the objects on and off and
 * then tells the listeners. Popup and SafeArea work independently of the tabs.
 */
#include "game/UaUtilities/Runtime/V2/Frame/TabsWidget.h"

#include <array>

#include "engine/base/Exceptions.h"

#include "engine/render/Screen.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace UaMenu {

// The names stand in the order of the enum's numbers, so a new TabIcon needs its name at the same
// position: Gear is 4 and names[4] is "gear". A value outside the table gives an empty string.
std::string TabIconName(TabIcon icon) {
    static const std::array<const char*, 10> names = {"cart", "cross", "dice",   "flask",   "gear",
                                                      "home", "image", "images", "palette", "wrench"};
    const auto index = static_cast<std::size_t>(icon);
    return index < names.size() ? names[index] : std::string();
}

// --- Tab ------------------------------------------------------------------------------------------

Tab::Tab(const Tab& other)
    : ComponentT(other),
      selectedState(other.selectedState),
      unselectedState(other.unselectedState),
      iconImages(other.iconImages),
      button(other.button),
      selected(other.selected) {}

void Tab::Awake() {
    if (button) {
        button->OnClick().AddListener(engine::Delegate<void()>([this] { OnClick(); }));
    }
}

// Either state object may be unset; with both present, exactly one is switched on. No event is
// raised here, so SelectTab can call it without starting another round.
void Tab::SetActiveTab(bool value) {
    selected = value;
    if (selectedState) {
        selectedState->SetActive(value);
    }
    if (unselectedState) {
        unselectedState->SetActive(!value);
    }
}

// Without a sprite the images keep what the template shows, which is how a tab added without an
// icon looks.
void Tab::SetIcon(const std::shared_ptr<engine::Sprite>& image) {
    if (!image) {
        return;
    }
    for (auto& icon : iconImages) {
        if (icon) {
            icon->SetSprite(image);
        }
    }
}

void Tab::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(selectedState);
    refs(unselectedState);
    for (auto& icon : iconImages) {
        refs(icon);
    }
    refs(button);
}

void TabPanel::LateUpdate() {
    if (!container) {
        return;
    }
    if (auto* layout = container->GetGameObject().GetComponent<engine::HorizontalOrVerticalLayoutGroup>()) {
        // Axis 1 is the vertical one. The size is written only when it differs, so a settled
        // layout is not touched again each frame.
        const float height = layout->TotalPreferred(1);
        if (container->SizeDelta().y != height) {
            container->SetSizeDelta({container->SizeDelta().x, height});
        }
    }
}

void TabPanel::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(container);
}

// --- Tabs -----------------------------------------------------------------------------------------

TabsWidget::TabsWidget(const TabsWidget& other)
    : ComponentT(other),
      tabPanelTemplate(other.tabPanelTemplate),
      panelsContainer(other.panelsContainer),
      tabHeaderTemplate(other.tabHeaderTemplate),
      headersContainer(other.headersContainer),
      icons(other.icons),
      tabs(other.tabs),
      tabsContainers(other.tabsContainers),
      selectedTab(other.selectedTab) {}

int TabsWidget::AddTab(TabIcon icon) {
    return AddTab(TabIconName(icon));
}

int TabsWidget::AddTab(const std::string& iconName) {
    for (const auto& icon : icons) {
        if (icon && icon->Name() == iconName) {
            return AddTab(icon);
        }
    }
    return AddTab(std::shared_ptr<engine::Sprite>());
}

int TabsWidget::AddTab(int iconIndex) {
    const bool inside = iconIndex >= 0 && iconIndex < static_cast<int>(icons.size());
    return AddTab(inside ? icons[static_cast<std::size_t>(iconIndex)] : std::shared_ptr<engine::Sprite>());
}

// Adds the header and the panel together and returns the new tab's index, so the third tab gets 2.
// Both templates must be set before the first call.
int TabsWidget::AddTab(const std::shared_ptr<engine::Sprite>& icon) {
    engine::GameObject* header =
        engine::Object::Instantiate(&tabHeaderTemplate->GetGameObject(), headersContainer.Get());
    header->SetActive(true);
    Tab* tab = header->GetComponent<Tab>();
    if (tab == nullptr) {
        throw engine::InvalidOperationException("The tab header template has no Tab");
    }
    // Tab's copy constructor leaves the event out, so the clone does not inherit the template's
    // listeners.
    tab->OnTabClicked() += engine::Delegate<void(Tab*)>([this](Tab* clicked) { OnTabChange(clicked); });
    tab->SetIcon(icon);
    tabs.emplace_back(tab);

    engine::GameObject* panel =
        engine::Object::Instantiate(&tabPanelTemplate->GetGameObject(), panelsContainer.Get());
    panel->SetActive(false);
    tabsContainers.emplace_back(panel->GetComponent<TabPanel>());

    // Adding a tab puts the selection back on tab 0 and raises onTabChanged with 0, so another
    // start tab has to be selected after the last one is added. Both lists must have grown by now,
    // because SelectTab walks them in step.
    SelectTab(0);
    return static_cast<int>(tabs.size()) - 1;
}

engine::RectTransform* TabsWidget::GetTabContainer(int index) {
    const int count = static_cast<int>(tabsContainers.size());
    if (index >= 0 && index < count) {
        return tabsContainers[static_cast<std::size_t>(index)]->Container();
    }
    if (count == 0) {
        AddTab(std::shared_ptr<engine::Sprite>());
    }
    return tabsContainers.front()->Container();
}

void TabsWidget::SelectTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabsContainers.size())) {
        return;
    }
    for (std::size_t i = 0; i < tabsContainers.size(); ++i) {
        const bool chosen = static_cast<int>(i) == index;
        if (tabsContainers[i]) {
            tabsContainers[i]->GetGameObject().SetActive(chosen);
        }
        if (i < tabs.size() && tabs[i]) {
            tabs[i]->SetActiveTab(chosen);
        }
    }
    // The index is stored before the event, so a listener that asks SelectedTab gets the new tab.
    // The event is also raised when the same tab is selected again.
    selectedTab = index;
    onTabChanged.Invoke(index);
}

Tab& TabsWidget::TabAt(int index) const {
    // at() throws for an index past the end, and for a negative one too, as the cast makes it
    // huge. The null check covers a header that is gone while its entry stays in the list.
    Tab* tab = tabs.at(static_cast<std::size_t>(index)).Get();
    if (tab == nullptr) {
        throw engine::InvalidOperationException("The header of tab " + std::to_string(index) + " is gone");
    }
    return *tab;
}

TabPanel& TabsWidget::PanelAt(int index) const {
    TabPanel* panel = tabsContainers.at(static_cast<std::size_t>(index)).Get();
    if (panel == nullptr) {
        throw engine::InvalidOperationException("The panel of tab " + std::to_string(index) + " is gone");
    }
    return *panel;
}

void TabsWidget::OnTabChange(Tab* tab) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i].Get() == tab) {
            SelectTab(static_cast<int>(i));
            return;
        }
    }
}

void TabsWidget::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(tabPanelTemplate);
    refs(panelsContainer);
    refs(tabHeaderTemplate);
    refs(headersContainer);
    for (auto& tab : tabs) {
        refs(tab);
    }
    for (auto& panel : tabsContainers) {
        refs(panel);
    }
}

// --- Popup ----------------------------------------------------------------------------------------

void Popup::Show(const std::string& message, std::function<void(bool)> callback_) {
    if (text) {
        text->SetText(message);
    }
    callback = std::move(callback_);
    if (!tumblerModel) {
        tumblerModel = std::make_shared<TumblerModel>();
        tumblerModel->SetLabel(DontShowAgainLabel);
        if (tumblerView) {
            tumblerModel->widgetInstance = engine::Ref<WidgetView>(tumblerView.Get());
            tumblerView->Init(tumblerModel);
        }
    }
    // The model is reused between notices, so the switch must be cleared or the last answer would
    // carry over.
    tumblerModel->SetValue(false);
    GetGameObject().SetActive(true);
}

void Popup::Hide() {
    GetGameObject().SetActive(false);
    if (callback) {
        callback(tumblerModel && tumblerModel->Value());
    }
}

void Popup::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(text);
    refs(tumblerView);
}

// --- Safe area ------------------------------------------------------------------------------------

void SafeArea::Awake() {
    Panel = engine::Ref<engine::RectTransform>(GetGameObject().GetComponent<engine::RectTransform>());
    Refresh();
}

void SafeArea::Refresh() {
    const engine::Rect area = engine::Screen::SafeArea();
    if (area.x == LastSafeArea.x && area.y == LastSafeArea.y && area.width == LastSafeArea.width &&
        area.height == LastSafeArea.height) {
        return;
    }
    if (!Panel) {
        return;
    }
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // A minimised window has no size to divide by: wait for the next frame that has one.
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    // Stored only once the anchors can be set: after an early return above, the old value stays
    // and the next Update tries again.
    LastSafeArea = area;
    // Anchors are fractions of the screen: on a 1000 by 2000 screen, an area at y 100 that is 1800
    // high gives a vertical minimum of 0.05 and a maximum of 0.95.
    Panel->SetAnchorMin({area.x / width, area.y / height});
    Panel->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
}

void SafeArea::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(Panel);
}

}  // namespace UaMenu
