#pragma once

#include <string>
#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::Timeline {

// Sets the label of the sprite resolver under the Head's first drag handle, keeping its category.
class SpriteLibraryMarker : public engine::Marker,
                            public engine::INotification,
                            public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    std::string spriteName;

    engine::PropertyName Id() const override { return engine::PropertyName(); }
    void Activate(Tobble& tobble) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Timeline
