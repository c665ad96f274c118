#pragma once

#include <vector>
#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

// Switches character flags in order: only the additional gravity acts; the return forces and
// torques are accepted without effect and any other value is logged.
class TobbleFlagsMarker : public engine::Marker,
                          public engine::INotification,
                          public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    enum class TobbleFlags { EnableReturnForces = 0, EnableReturnTorques = 1, EnableAdditionalGravity = 2 };
    struct FlagSet {
        TobbleFlags Flag = TobbleFlags::EnableReturnForces;
        bool Enable = false;

        template <class Reader>
        void ReadFields(Reader& reader) {
            reader.Field("Flag", Flag);
            reader.Field("Enable", Enable);
        }
    };

    std::vector<FlagSet> Flags;

    engine::PropertyName Id() const override { return engine::PropertyName(); }
    void Activate(Tobble& tobble) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
