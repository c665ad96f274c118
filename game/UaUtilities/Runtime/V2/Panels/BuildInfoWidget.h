/*
 * Pairs a model that holds no data of its own and looks each value up when asked with the view
 * that prints the values into text fields.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/UaUtilities/Runtime/V2/Widgets/Widgets.h"

namespace UaMenu {

// The build's version, build number and source branch (not saved).
class BuildInfoModel : public UnsavedWidgetModel {
public:
    std::string Version() const;
    std::string Build() const;
    std::string Branch() const;

protected:
    // Gives the attached view if it is a BuildInfoView, and null otherwise.
    WidgetView* OwnView() const override;
};

class BuildInfoView : public engine::ComponentT<BuildInfoView, WidgetView> {
public:
    engine::Ref<engine::Text> versionText;
    engine::Ref<engine::Text> buildText;
    engine::Ref<engine::Text> branchText;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace UaMenu
