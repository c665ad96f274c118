/*
 * Connects three child widgets to the A/B service. Init builds the child models; FillGroups,
 * called again from OnEnable and Update, waits until the service is ready, fills the group list
 * once and only then attaches its handler. From there a choice runs through OnGroupChanged and a
 * press of the button through OnReset. Both take the kept preferences, wipe, restore, set the
 * test-address switch again, call the model's callback and ask for the restart notice.
 */
#include "game/UaUtilities/Runtime/V2/Panels/AbTestWidget.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/RefVisitor.h"
#include "engine/storage/Preferences.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestDataModel.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestManifestInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestManifestModel.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestServiceData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreItem.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStoreManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/UaUtilities/Runtime/V2/DevContent.h"

namespace UaMenu {

using Modules::General::Abstraction::IAbTestService;

namespace {

// What a wipe of the preferences must carry over: the A/B service's carried keys (texts) and the
// store's purchased flags of the known products (whole numbers).
struct KeptPreferences {
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<std::string, int>> flags;

    // Only keys that exist are taken, so Restore does not create entries that were not there. It
    // reads the live preferences and so must run before the wipe; without a store manager the
    // flags stay empty.
    static KeptPreferences Take() {
        KeptPreferences kept;
        for (const auto& key : AbTest::AbTestService::PreservedPreferenceKeys()) {
            if (engine::Preferences::HasKey(key)) {
                kept.texts.emplace_back(key, engine::Preferences::GetString(key));
            }
        }
        if (const auto store = Modules::General::Services::StoreManager()) {
            for (const auto& item : store->StoreItems()) {
                if (item && item->IsNonConsumable() && engine::Preferences::HasKey(item->ProductId())) {
                    kept.flags.emplace_back(item->ProductId(),
                                            engine::Preferences::GetInt(item->ProductId()));
                }
            }
        }
        return kept;
    }
    void Restore() const {
        for (const auto& [key, value] : texts) {
            engine::Preferences::SetString(key, value);
        }
        for (const auto& [key, value] : flags) {
            engine::Preferences::SetInt(key, value);
        }
        engine::Preferences::Save();
    }
};

}  // namespace

// Null when there is no view or when it is of another type.
WidgetView* AbTestModel::OwnView() const {
    return dynamic_cast<AbTestView*>(widgetInstance.Get());
}

// Asks for the service again whenever the cached pointer is empty or has expired. The result may
// still be null, so callers check it.
std::shared_ptr<IAbTestService> AbTestView::Service() {
    auto found = service.lock();
    if (!found) {
        found = Modules::General::Services::GetService<IAbTestService>();
        service = found;
    }
    return found;
}

void AbTestView::Init(const std::shared_ptr<WidgetModel>& model) {
    abTestModel = std::dynamic_pointer_cast<AbTestModel>(model);
    const auto ab = Service();

    testUrlModel = std::make_shared<TumblerModel>();
    testUrlModel->SetLabel(TestUrlLabel);
    if (testUrlView) {
        testUrlModel->widgetInstance = engine::Ref<WidgetView>(testUrlView.Get());
    }
    testUrlModel->SetValue(ab && ab->ShouldUseTestUrl());
    // Attached after the initial value is set, so showing the service's current setting cannot
    // come back as a change by the user.
    testUrlModel->onChange = [this](bool on) { OnTestUrlChanged(on); };
    if (testUrlView) {
        testUrlView->Init(testUrlModel);
    }

    groupsModel = std::make_shared<DropdownModel>();
    groupsModel->SetLabel(GroupsLabel);
    groupsModel->SetOptions({ab ? ab->GetDefaultGroupName() : std::string()});
    if (groupsView) {
        groupsModel->widgetInstance = engine::Ref<WidgetView>(groupsView.Get());
        groupsView->Init(groupsModel);
    }

    resetModel = std::make_shared<ButtonModel>();
    resetModel->SetLabel(ResetLabel);
    resetModel->SetButton(ResetCaption);
    resetModel->onClick = [this] { OnReset(); };
    if (resetView) {
        resetModel->widgetInstance = engine::Ref<WidgetView>(resetView.Get());
        resetView->Init(resetModel);
    }
    FillGroups();
}

void AbTestView::FillGroups() {
    const auto ab = Service();
    // Update calls this every frame, so the flag is what makes the filling happen once. Until the
    // service is ready nothing is changed and the next frame tries again.
    if (groupsInitialized || !groupsModel || !ab || !ab->IsReady()) {
        return;
    }
    // The default group must stay at index 0, since OnGroupChanged treats that index as the one
    // without group data.
    std::vector<std::string> names = {ab->GetDefaultGroupName()};
    if (const auto manifest = ab->RemoteManifestModel()) {
        if (const auto test = manifest->AbTest()) {
            const engine::Json data = test->Data();
            if (data.is_object()) {
                for (const auto& [name, value] : data.items()) {
                    (void)value;
                    names.push_back(name);
                }
            }
        }
    }
    groupsInitialized = true;
    groupsModel->SetOptions(names);
    if (const auto stored = ab->LoadServiceData(); stored && !stored->ManifestData().is_null()) {
        try {
            const auto info = stored->GetManifestInfo();
            if (!info) {
                throw std::runtime_error("no manifest information");
            }
            localManifestETag = info->ETag();
            const std::string group = info->AbTestGroupName();
            // A stored group missing from the manifest is appended so that it can still be shown
            // as selected. With default, A and B in the list, a stored B selects 2, while a stored
            // C is added and selects 3.
            auto found = std::find(names.begin(), names.end(), group);
            if (found == names.end()) {
                names.push_back(group);
                groupsModel->SetOptions(names);
                // push_back may move the elements, so the iterator is taken anew.
                found = names.end() - 1;
            }
            groupsModel->SetValue(static_cast<int>(found - names.begin()));
        } catch (const std::exception& error) {
            // The list stays usable after a failure: the handler below is attached all the same.
            engine::Log::Warning(std::string("[AbTestView] ") + error.what());
            engine::Log::Error(ParseFailure);
        }
    }
    // Only now: the initial selection applies nothing.
    groupsModel->onIndexChange = [this](int index) { OnGroupChanged(index); };
}

// The pointer says which notice is meant as well as whether it is muted. Null stands for a notice
// that cannot be muted, as used by the reset.
void AbTestView::ShowNotice(bool* suppressed) {
    if (suppressed != nullptr && *suppressed) {
        return;
    }
    Popup* popup = DevContent::Exists() ? DevContent::Instance().popup.Get() : nullptr;
    if (popup == nullptr) {
        return;
    }
    if (suppressed == nullptr) {
        popup->Show(RestartNotice, nullptr);
        return;
    }
    // The pop-up keeps the callback and may outlive this view, so the callback holds a Ref it can
    // test, and a bool in place of a pointer into the view.
    engine::Ref<AbTestView> self(this);
    const bool testUrl = suppressed == &dontShowTestUrlNotification;
    popup->Show(RestartNotice, [self, testUrl](bool hide) {
        if (self && hide) {
            (testUrl ? self->dontShowTestUrlNotification : self->dontShowGroupNotification) = true;
        }
    });
}

void AbTestView::OnTestUrlChanged(bool on) {
    if (const auto ab = Service()) {
        ab->SetShouldUseTestUrl(on);
    }
    ShowNotice(&dontShowTestUrlNotification);
}

void AbTestView::OnGroupChanged(int index) {
    const auto ab = Service();
    if (!ab || !groupsModel) {
        return;
    }
    const auto manifest = ab->RemoteManifestModel();
    const std::string name = groupsModel->Options().at(static_cast<std::size_t>(index));
    engine::Json groupData;
    // Index 0, a stored group the manifest does not list and an entry that is not an object all
    // leave groupData without content.
    if (index != 0 && manifest && manifest->AbTest()) {
        const engine::Json data = manifest->AbTest()->Data();
        if (data.is_object() && data.contains(name) && data.at(name).is_object()) {
            groupData = data.at(name);
        }
    }
    // A fresh device's preferences, less what the other services must keep (undelivered analytics,
    // unsent purchase reports, purchased non-consumables).
    const KeptPreferences kept = KeptPreferences::Take();
    engine::Preferences::DeleteAll();
    kept.Restore();
    // Both calls come after the wipe, so nothing they store in the preferences is deleted by it.
    ab->SetShouldUseTestUrl(testUrlModel && testUrlModel->Value());
    ab->SetManifest(manifest, name, groupData, localManifestETag);
    if (const auto model = abTestModel.lock(); model && model->onGroupChanged) {
        model->onGroupChanged();
    }
    ShowNotice(&dontShowGroupNotification);
}

void AbTestView::OnReset() {
    const auto ab = Service();
    if (!ab) {
        return;
    }
    // The service keeps its carried keys over its own wipe; the purchased flags are kept here.
    const KeptPreferences kept = KeptPreferences::Take();
    ab->ResetAbTestData();
    kept.Restore();
    // The widget's state is the source here, so the switch stays as the user sees it after the
    // reset.
    ab->SetShouldUseTestUrl(testUrlModel && testUrlModel->Value());
    if (const auto model = abTestModel.lock(); model && model->onReset) {
        model->onReset();
    }
    ShowNotice(nullptr);
}

void AbTestView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(testUrlView);
    refs(groupsView);
    refs(resetView);
}

}  // namespace UaMenu
