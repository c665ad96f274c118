#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestService.h"
#include "game/UaUtilities/Runtime/V2/Widgets/WidgetViews.h"

namespace UaMenu {

// The A/B panel's model (not saved): told after a group was applied and after the reset.
class AbTestModel : public UnsavedWidgetModel {
public:
    std::function<void()> onGroupChanged;
    std::function<void()> onReset;

protected:
    WidgetView* OwnView() const override;
};

// Moves the device into another A/B group: the test-address switch, the group list (the default
// group, the manifest's groups and the stored one) and the reset of the assignment. A choice wipes
// the preferences the way a fresh device has them, but keeps what other services must not lose (the
// A/B service's carried keys and the store's purchased flags) and the switch; it applies at the next
// launch, which the notice says.
class AbTestView : public engine::ComponentT<AbTestView, WidgetView> {
public:
    static constexpr const char* TestUrlLabel = "Использовать тестовый URL";
    static constexpr const char* GroupsLabel = "Группа AB тестов";
    static constexpr const char* ResetLabel = "Сбросить привязку";
    static constexpr const char* ResetCaption = "Сбросить";
    static constexpr const char* RestartNotice = "Перезапустите приложение, чтобы изменения вступили в силу";
    static constexpr const char* ParseFailure = "Failed to parse AB Test manifest.";

    engine::Ref<TumblerView> testUrlView;
    engine::Ref<DropdownView> groupsView;
    engine::Ref<ButtonView> resetView;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void OnEnable() override { FillGroups(); }
    void Update() override { FillGroups(); }
    void ListRefs(engine::RefVisitor& refs) override;

    const std::shared_ptr<TumblerModel>& TestUrlModel() const { return testUrlModel; }
    const std::shared_ptr<DropdownModel>& GroupsModel() const { return groupsModel; }
    const std::shared_ptr<ButtonModel>& ResetModel() const { return resetModel; }
    bool GroupsInitialized() const { return groupsInitialized; }

private:
    std::shared_ptr<Modules::General::Abstraction::IAbTestService> Service();
    void FillGroups();
    void OnTestUrlChanged(bool on);
    void OnGroupChanged(int index);
    void OnReset();
    void ShowNotice(bool* suppressed);

    std::shared_ptr<TumblerModel> testUrlModel;
    std::shared_ptr<DropdownModel> groupsModel;
    std::shared_ptr<ButtonModel> resetModel;
    std::weak_ptr<AbTestModel> abTestModel;
    // Looked up once and not owned: the service goes with the game, whatever outlives it here.
    std::weak_ptr<Modules::General::Abstraction::IAbTestService> service;
    std::string localManifestETag;
    bool groupsInitialized = false;
    bool dontShowTestUrlNotification = false;
    bool dontShowGroupNotification = false;
};

}  // namespace UaMenu
