/*
 * Matches a timeline's outputs to configured scene objects by track name, after Awake has run the
 * init check on the director reference.
 */
#include "game/Scripts/Utils/Timeline/Runtime/PlayableDirectorBinder.h"

#include "game/Scripts/Utils/Common/Utils/ComponentUtils.h"

namespace Utils::Timeline {

void PlayableDirectorBinder::Awake() {
    Tarrowen::GameUtils::Misc::ComponentUtils::CheckInit(*this, playableDirector);
}

void PlayableDirectorBinder::BindPlayableAsset(const std::shared_ptr<engine::TimelineAsset>& playableAsset) {
    // With no binds configured the director keeps the asset it had, because the call returns
    // before assigning the new one.
    if (playableAsset == nullptr || !playableDirector || binds.empty()) {
        return;
    }
    playableDirector->SetPlayableAsset(playableAsset);
    for (const engine::PlayableBinding& output : playableAsset->Outputs()) {
        for (const Bind& bind : binds) {
            if (bind.track == output.streamName) {
                playableDirector->SetGenericBinding(output.sourceObject, bind.trackObject);
                // The first bind with a matching name wins, so later duplicates are ignored; an
                // output without a match gets no binding call.
                break;
            }
        }
    }
}

void PlayableDirectorBinder::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(playableDirector, binds);
}

}  // namespace Utils::Timeline
