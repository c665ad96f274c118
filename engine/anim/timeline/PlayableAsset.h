#pragma once

#include <string>

#include "engine/anim/timeline/ClipCaps.h"
#include "engine/anim/timeline/Playable.h"
#include "engine/anim/timeline/PlayableGraph.h"

namespace engine {

class GameObject;

// Something that can make playables: a clip's asset (the usual subclass holds a template behaviour
// and returns ScriptPlayable<T>::Create(graph, template)), or a whole timeline. Assets are shared
// between every director that plays them (std::shared_ptr) and are not changed by playback.
class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;

    // Called when a director builds its graph; owner is the director's game object.
    virtual Playable CreatePlayable(PlayableGraph& graph, GameObject& owner) = 0;
    // The natural length of what the asset plays; infinite when it has none.
    virtual double Duration() const { return PlayableGraph::InfiniteDuration; }
    virtual ClipCaps GetClipCaps() const { return ClipCaps::None; }

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

protected:
    PlayableAsset() = default;
    PlayableAsset(const PlayableAsset&) = default;
    PlayableAsset& operator=(const PlayableAsset&) = default;

private:
    std::string _name;
};

}  // namespace engine
