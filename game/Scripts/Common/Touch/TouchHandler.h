#pragma once

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "game/Scripts/Common/Touch/ITouchHandler.h"

namespace Common::Touch {

// The base of scene touch handlers: registers with the multitouch service while enabled. The base
// never takes a finger; subclasses that want fingers override StartTouch.
class TouchHandler : public engine::ComponentT<TouchHandler>, public ITouchHandler {
public:
    int TouchPriority = 0;
    engine::Event<> OnTouchStarted;
    engine::Event<> OnTouchEnded;

    int Priority() const override { return TouchPriority; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;

    bool IsTouched() const;

    // The screen position in the world of the game's main camera at depth 0 (z 0); without a camera
    // the screen position itself.
    static engine::Vector3 GetTouchWorldPos(const engine::Vector2& screenPosition);

protected:
    void Register();
    void UnRegister();
};

}  // namespace Common::Touch
