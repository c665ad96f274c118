#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace Utils::Timeline {

// One track to bind: the output's stream name and the object it is bound to.
struct Bind {
    std::string track;
    engine::ObjectRef trackObject;

    void ListRefs(engine::RefVisitor& refs) { refs(trackObject); }
};

// Sits beside a timeline director: game code hands it a timeline, and it assigns the timeline to
// the director and binds each output track by name to the object configured for it. Callers start
// the director themselves (character body and face timelines, the timeline launcher).
class PlayableDirectorBinder : public engine::ComponentT<PlayableDirectorBinder> {
public:
    engine::Ref<engine::PlayableDirector> playableDirector;
    std::vector<Bind> binds;

    void BindPlayableAsset(const std::shared_ptr<engine::TimelineAsset>& playableAsset);

    void Awake() override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Utils::Timeline
