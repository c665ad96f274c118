#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/StableList.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Routes the fingers, the wheel and typed text to the UI. Each frame, right after input is read,
// the current event system hit-tests every finger against the enabled graphic raycasters (topmost
// canvas and element first) and sends enter, exit, down, up, click and drag events to the
// handlers it finds. It keeps the selected object and answers, per finger, whether the finger is
// over the UI, which is how the game leaves alone the fingers the UI took. Only the current
// system (the most recently enabled one still enabled) processes input.
class EventSystem final : public ComponentT<EventSystem> {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    EventSystem() = default;
    EventSystem(const EventSystem& other);
    ~EventSystem() override;

    static EventSystem* Current();
    static void SetCurrent(EventSystem* system);
    // Every enabled event system, in the order they were enabled.
    static std::vector<EventSystem*> All();

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    // Sends deselect to the previous object and select to the new one.
    void SetSelectedGameObject(GameObject* selected);
    GameObject* FirstSelectedGameObject() const { return _firstSelected.Get(); }
    void SetFirstSelectedGameObject(GameObject* object) { _firstSelected = object; }
    bool AlreadySelecting() const noexcept { return _selecting; }

    // Movement in pixels after which a press becomes a drag.
    int PixelDragThreshold() const noexcept { return _dragThreshold; }
    void SetPixelDragThreshold(int pixels) noexcept { _dragThreshold = pixels; }
    bool SendNavigationEvents() const noexcept { return _sendNavigation; }
    void SetSendNavigationEvents(bool value) noexcept { _sendNavigation = value; }

    // Whether the finger (pointer id; -1 is the mouse, which is finger 0 here) was over a UI
    // element at the last processing, including the frame it lifted.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The finger's routing state, or nullptr when the finger is unknown.
    const PointerEventData* GetPointerData(int pointerId) const;

    // Everything under a screen point, topmost first.
    void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& results) const;
    // Sends a scroll (wheel or two-finger) at a point to the topmost scroll handler under it.
    // Processing sends the frame's wheel this way at the mouse position.
    void Scroll(const Vector2& screenPoint, const Vector2& scrollDelta);

    // Forgets every finger's state and re-reads the touch input (after an input back-end change).
    void UpdateModules();
    // Processes this frame's touches, then the wheel and the typed text, which goes to the
    // selected input field (the frame hook calls it on the current system).
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(RefVisitor& refs) override;

private:
    void ProcessTouches();
    void ProcessWheelAndText();
    void ReleaseAll();
    PointerEventData& PointerFor(int fingerId, const Vector2& position, bool& created);
    void UpdateHover(PointerEventData& data, GameObject* hovered);
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, bool canceled);

    Ref<GameObject> _selected;
    Ref<GameObject> _firstSelected;
    int _dragThreshold = 10;
    bool _sendNavigation = true;
    bool _selecting = false;
    ListMembership<EventSystem> _listed;
    bool _processing = false;
    std::map<int, std::unique_ptr<PointerEventData>> _pointers;
    std::vector<int> _lifted;  // fingers released at the last processing, forgotten at the next
};

}  // namespace engine
