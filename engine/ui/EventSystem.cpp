/*
 * Turns touches, the mouse wheel and typed text into calls on the handler interfaces of scene
 * objects. Process runs one pass: for each touch it finds the front-most hit, updates hover and
 * then runs Press, Move or Release, and after the touches it deals with wheel and text. Each
 * finger has a record in _pointers that carries its press, drag and hover targets from pass to
 * pass. Handlers may disable the system during a pass, so _processing postpones the general
 * release until the pass is over.
 */
#include "engine/ui/EventSystem.h"

#include "engine/render/Camera.h"
#include "engine/scene/EngineModuleImpl.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Holds the enabled systems and the preferred one. chosen is a plain pointer, so OnDisable and the
// destructor clear it when it names the system that is going away.
struct SystemRegistry {
    StableList<EventSystem> systems;
    EventSystem* chosen = nullptr;
};
}  // namespace

struct EventSystem::State : SystemRegistry {};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::EventSystem::State);

namespace engine {

namespace {

SystemRegistry& EventRegistry() {
    return EngineModule<EventSystem::State>::Require();
}

bool IsAncestorOrSelf(const Transform* ancestor, const Transform* node) {
    for (; node != nullptr; node = node->Parent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}
}  // namespace

// Copies the settings only. Selection, finger records and list membership belong to the running
// system, so a copy starts without them.
EventSystem::EventSystem(const EventSystem& other)
    : ComponentT(other),
      _firstSelected(other._firstSelected),
      _dragThreshold(other._dragThreshold),
      _sendNavigation(other._sendNavigation) {}

EventSystem::~EventSystem() {
    if (EventRegistry().chosen == this) {
        EventRegistry().chosen = nullptr;
    }
}

void EventSystem::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(_selected, _firstSelected);
}

EventSystem* EventSystem::Current() {
    SystemRegistry& r = EventRegistry();
    // The preferred system counts only while it is listed, that is, enabled; otherwise the last
    // listed one stands in.
    if (r.chosen != nullptr && r.chosen->_listed.IsListedIn(r.systems)) {
        return r.chosen;
    }
    return r.systems.Last();
}

void EventSystem::SetCurrent(EventSystem* system) {
    EventRegistry().chosen = system;
}

std::vector<EventSystem*> EventSystem::All() {
    return EventRegistry().systems.Items();
}

void EventSystem::OnEnable() {
    _listed.Join(EventRegistry().systems, *this);
    EventRegistry().chosen = this;
    // The first selection applies only when nothing is selected, so enabling the system again
    // keeps a selection it still holds.
    if (_firstSelected && !_selected) {
        SetSelectedGameObject(_firstSelected.Get());
    }
}

void EventSystem::OnDisable() {
    // Fingers in flight get their release so that nothing stays pressed; a handler that disables
    // this system while it routes leaves the clean-up to the end of that pass.
    if (!_processing) {
        ReleaseAll();
    }
    _listed.Leave();
    if (EventRegistry().chosen == this) {
        EventRegistry().chosen = nullptr;
    }
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // _selecting makes nested calls do nothing: a select or deselect handler cannot change the
    // selection while it is being changed. During OnDeselect _selected still names the old object,
    // during OnSelect the new one.
    if (_selecting || _selected.Get() == selected) {
        return;
    }
    _selecting = true;
    GameObject* previous = _selected.Get();
    ExecuteEvents::Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    _selected = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, [](ISelectHandler& h) { h.OnSelect(); });
    _selecting = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // A negative id stands for finger 0. The record of a lifted finger lives until the next pass,
    // so the question can still be answered after its release.
    const PointerEventData* data = GetPointerData(pointerId < 0 ? 0 : pointerId);
    return data != nullptr && data->pointerCurrentRaycast.IsValid();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto found = _pointers.find(pointerId);
    return found != _pointers.end() ? found->second.get() : nullptr;
}

// Gathers the hits of the active raycasters, front-most first, so callers take the first entry.
// Root canvases drawn later have a higher rank and sort ahead; within one root the greater depth
// wins, and the stable sort leaves ties in the order they were found.
void EventSystem::RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    const std::vector<Canvas*> order = Canvas::RootsInDrawingOrder();
    for (GraphicRaycaster* raycaster : GraphicRaycaster::Active()) {
        Canvas* canvas = raycaster->GetCanvas();
        if (canvas == nullptr) {
            continue;
        }
        const std::size_t first = results.size();
        raycaster->Raycast(screenPoint, results);
        Canvas* root = canvas->RootCanvas();
        const auto rank = static_cast<int>(std::find(order.begin(), order.end(), root) - order.begin());
        // A nested canvas with its own raycaster draws after its parent's elements.
        const int offset = root == canvas ? 0 : 1 << 20;
        for (std::size_t i = first; i < results.size(); ++i) {
            results[i].sortingRank = rank;
            results[i].depth += offset;
        }
    }
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingRank != b.sortingRank) {
            return a.sortingRank > b.sortingRank;
        }
        return a.depth > b.depth;
    });
}

void EventSystem::Scroll(const Vector2& screenPoint, const Vector2& scrollDelta) {
    std::vector<RaycastResult> hits;
    RaycastAll(screenPoint, hits);
    if (hits.empty()) {
        return;
    }
    // The wheel uses a temporary record with id -1, which leaves the fingers' press and hover
    // state alone.
    PointerEventData data;
    data.pointerId = -1;
    data.position = screenPoint;
    data.scrollDelta = scrollDelta;
    data.pointerCurrentRaycast = hits.front();
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hits.front().gameObject.Get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::ReleaseAll() {
    std::map<int, std::unique_ptr<PointerEventData>> pointers;
    // Swapped out before any handler runs, so a handler that calls back into this system finds an
    // empty map and cannot upset the loop.
    pointers.swap(_pointers);
    for (auto& [id, data] : pointers) {
        Release(*data, true);
    }
    _lifted.clear();
}

void EventSystem::UpdateModules() {
    // During a pass the records are in use by ProcessTouches, so they must not be released from
    // here.
    if (!_processing) {
        ReleaseAll();
    }
}

PointerEventData& EventSystem::PointerFor(int fingerId, const Vector2& position, bool& created) {
    // Indexing adds an empty slot for an unknown id, and the empty slot is what marks a finger as
    // new.
    auto& slot = _pointers[fingerId];
    created = !slot;
    if (created) {
        slot = std::make_unique<PointerEventData>();
        slot->pointerId = fingerId;
        slot->position = position;
    }
    return *slot;
}

void EventSystem::Process() {
    // A handler that calls Process from inside a pass returns here, so passes do not nest.
    if (_processing) {
        return;
    }
    _processing = true;
    ProcessTouches();
    if (_listed.IsListed()) {
        ProcessWheelAndText();
    }
    _processing = false;
    if (!_listed.IsListed()) {
        ReleaseAll();  // disabled by a handler during the pass
    }
}

void EventSystem::ProcessTouches() {
    // Fingers lifted in the previous pass are dropped only now, which kept their records readable
    // in between. An id that comes back gets a fresh record.
    for (int id : _lifted) {
        _pointers.erase(id);
    }
    _lifted.clear();
    std::vector<int> seen;
    std::vector<RaycastResult> hits;
    for (const Touch& touch : Input::Touches()) {
        // An earlier touch's handler may have disabled the system. The remaining touches are then
        // skipped, and Process releases the fingers still held.
        if (!_listed.IsListed()) {
            return;
        }
        seen.push_back(touch.fingerId);
        bool created = false;
        PointerEventData& data = PointerFor(touch.fingerId, touch.position, created);
        data.Reset();
        // Must come before the position is overwritten: a move from x = 100 to x = 112 gives 12. A
        // new finger has no earlier position, so its delta is zero.
        data.delta = created ? Vector2::Zero() : touch.position - data.position;
        data.position = touch.position;
        RaycastAll(touch.position, hits);
        data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
        switch (touch.phase) {
            case TouchPhase::Began:
                if (!created && (data.pointerPress || data.dragging)) {
                    Release(data, true);  // a finger id reused without its release
                }
                data.delta = Vector2::Zero();
                // Hover is updated ahead of the press, so an object gets its enter call before its
                // down call.
                UpdateHover(data, over);
                Press(data);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                UpdateHover(data, over);
                Move(data);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                UpdateHover(data, over);
                Release(data, touch.phase == TouchPhase::Canceled);
                _lifted.push_back(touch.fingerId);
                break;
        }
    }
    // Fingers that vanished without an end (input reset, focus lost) are cancelled.
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        // Fingers that ended in this pass are in seen too, so they are not released twice; _lifted
        // takes care of erasing them.
        if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            Release(*it->second, true);
            it = _pointers.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::ProcessWheelAndText() {
    const Vector2 wheel = Input::MouseScrollDelta();
    if (wheel.x != 0.0f || wheel.y != 0.0f) {
        const Vector3 mouse = Input::MousePosition();
        Scroll({mouse.x, mouse.y}, wheel);
    }
    // Typing goes to the focused field only; the field ignores it unless it is editing.
    const std::string& typed = Input::InputString();
    // Checked again because a scroll handler may just have disabled the system.
    GameObject* selected = _listed.IsListed() ? _selected.Get() : nullptr;
    if (!typed.empty() && selected != nullptr) {
        if (auto* field = selected->GetComponent<InputField>()) {
            field->InsertText(typed);
        }
    }
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* hovered) {
    GameObject* previous = data.pointerEnter.Get();
    if (previous == hovered) {
        return;
    }
    // Exit from the old object up to (not including) the first ancestor shared with the new one.
    const Transform* common = nullptr;
    // Going from an icon to a label under the same button finds the button as the shared ancestor:
    // the icon gets an exit, the label an enter and the button neither. If either side is null,
    // common stays null and the walk runs up to the root.
    if (previous != nullptr && hovered != nullptr) {
        for (const Transform* t = &previous->GetTransform(); t != nullptr; t = t->Parent()) {
            if (IsAncestorOrSelf(t, &hovered->GetTransform())) {
                common = t;
                break;
            }
        }
    }
    if (previous != nullptr) {
        for (Transform* t = &previous->GetTransform(); t != nullptr && t != common; t = t->Parent()) {
            ExecuteEvents::Execute<IPointerExitHandler>(
                &t->GetGameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        }
    }
    // Changed between the two walks, so exit handlers see the old object in pointerEnter and enter
    // handlers the new one.
    data.pointerEnter = hovered;
    if (hovered != nullptr) {
        for (Transform* t = &hovered->GetTransform(); t != nullptr && t != common; t = t->Parent()) {
            ExecuteEvents::Execute<IPointerEnterHandler>(
                &t->GetGameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        }
    }
}

void EventSystem::Press(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    data.eligibleForClick = true;
    data.dragging = false;
    // The starting point and press raycast are stored before the down handlers run, so they
    // describe this press and not the one before.
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressEventCamera = data.pointerCurrentRaycast.eventCamera;
    // Pressing anything but the selected object (or its select handler) clears the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != _selected.Get()) {
        // Cleared before the down call, so a handler that selects its own object there keeps the
        // selection.
        SetSelectedGameObject(nullptr);
    }
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (press == nullptr) {
        // An object that takes clicks but not presses is still recorded, because Release compares
        // the click target with pointerPress.
        press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    }
    const float now = Time::UnscaledTime();
    data.clickCount = (press != nullptr && press == data.lastPress.Get() && now - data.clickTime < 0.3f)
                          ? data.clickCount + 1
                          : 1;
    data.clickTime = now;
    data.pointerPress = press;
    data.rawPointerPress = over;
    // Looked up apart from the press target, and the two can differ: for a button inside a
    // draggable list, the button takes the press and the list the drag.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::Move(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (drag == nullptr) {
        data.dragging = false;
        return;
    }
    if (!data.dragging) {
        const float threshold = static_cast<float>(_dragThreshold);
        // Both sides are squared, which spares a root. With a threshold of 10, a move of (6, 8)
        // gives 100, which is not below 100, so the drag begins.
        if ((data.position - data.pressPosition).SqrMagnitude() < threshold * threshold) {
            return;
        }
        data.dragging = true;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The press gives way to the drag unless the same object takes both.
        if (data.pointerPress.Get() != data.pointerDrag.Get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    // Read again because the begin handler may have cleared pointerDrag to refuse the drag.
    // Stationary touches come through here as well, so a resting finger goes on sending OnDrag
    // once a drag has begun.
    drag = data.pointerDrag.Get();
    if (data.dragging && drag != nullptr) {
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
    if (!data.pointerDrag) {
        data.dragging = false;  // a handler cancelled the drag
    }
}

// Ends a gesture in a fixed order: up, click, end of drag, then hover exit. The press and drag
// fields are cleared only after the first three, so those handlers still see the whole gesture.
void EventSystem::Release(PointerEventData& data, bool canceled) {
    GameObject* press = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickTarget =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get());
    // The object under the finger now must lead to the same click handler as the press did, so
    // sliding off a button before lifting gives no click.
    if (!canceled && press != nullptr && press == clickTarget && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    GameObject* drag = data.pointerDrag.Get();
    // A press that never passed the threshold got no begin call, so it gets no end call either.
    if (data.dragging && drag != nullptr) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.lastPress = press;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    // A lifted finger is over nothing, so the exit calls go from the hovered object up to the
    // root.
    UpdateHover(data, nullptr);
}

}  // namespace engine
