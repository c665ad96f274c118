/*
 * Fills three text fields with the application's version and with the build number and branch,
 * which are read from the build info by key. The view does this in Init and does not keep the
 * model, so later changes to the data are not shown.
 */
#include "game/UaUtilities/Runtime/V2/Panels/BuildInfoWidget.h"

#include "engine/scene/Application.h"
#include "engine/scene/RefVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/BuildInfo.h"

namespace UaMenu {

using Modules::General::BuildInfo;

std::string BuildInfoModel::Version() const {
    return engine::Application::Version();
}

std::string BuildInfoModel::Build() const {
    return BuildInfo::GetInfoByKey(BuildInfo::BuildNumberKey);
}

std::string BuildInfoModel::Branch() const {
    return BuildInfo::GetInfoByKey(BuildInfo::BranchKey);
}

WidgetView* BuildInfoModel::OwnView() const {
    return dynamic_cast<BuildInfoView*>(widgetInstance.Get());
}

void BuildInfoView::Init(const std::shared_ptr<WidgetModel>& model) {
    auto info = std::dynamic_pointer_cast<BuildInfoModel>(model);
    if (!info) {
        return;
    }
    // Each field is optional: a layout may leave one out and the others are still filled.
    if (versionText) {
        versionText->SetText("Version = " + info->Version());
    }
    if (buildText) {
        buildText->SetText("Build = " + info->Build());
    }
    if (branchText) {
        branchText->SetText("Branch = " + info->Branch());
    }
}

void BuildInfoView::ListRefs(engine::RefVisitor& refs) {
    WidgetView::ListRefs(refs);
    refs(versionText);
    refs(buildText);
    refs(branchText);
}

}  // namespace UaMenu
