/*
 * Draws a modal popup and a toast as overlay canvases, at most one of each recorded at a time. The
 * public calls hand their work to overlay::OnMainThread along with a shared State, and its two
 * Refs are what the builders, the button callbacks and the destructor all work on. Showing a
 * dialog first destroys the one of its kind it replaces. The popup's callbacks hold the State
 * weakly and carry a Ref to their own root, so a late callback cannot close a newer popup.
 */
#include "engine/platform_ui/UiSystemDialogs.h"

#include <algorithm>
#include <array>
#include <functional>

#include "engine/base/Thread.h"
#include "engine/platform_ui/OverlayWidgets.h"
#include "engine/platform_ui/PopupView.h"
#include "engine/platform_ui/ToastView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

// Held through a shared_ptr so that queued work and popup callbacks can check whether the dialogs
// object still exists.
struct UiSystemDialogs::State {
    Ref<GameObject> popup;
    Ref<GameObject> toast;
};

namespace {

using State = UiSystemDialogs::State;

const Color BackdropColor{0.0f, 0.0f, 0.0f, 0.55f};
const Color PanelColor{0.96f, 0.96f, 0.96f, 1.0f};
const Color TextColor{0.1f, 0.1f, 0.1f, 1.0f};
const Color ButtonColor{0.85f, 0.87f, 0.9f, 1.0f};
const Color BoldButtonColor{0.2f, 0.45f, 0.85f, 1.0f};
const Color ToastColor{0.15f, 0.15f, 0.15f, 0.85f};

// Leaves the Ref null whether or not an object was there, so calling it with nothing shown, or
// twice in a row, does no harm.
void DestroyShown(Ref<GameObject>& shown) {
    if (GameObject* object = shown.Get()) {
        // Inactive at once, so it takes no touch in the frame before the destruction comes due.
        object->SetActive(false);
        Object::Destroy(object);
    }
    shown = nullptr;
}

// Closes the popup `root` if it is still the one shown; false when it was closed already.
bool Close(State& state, GameObject* root) {
    // The null test matters when both sides are empty: a popup already gone would otherwise equal
    // a null root and count as closed by this call.
    if (state.popup.Get() != root || root == nullptr) {
        return false;
    }
    DestroyShown(state.popup);
    return true;
}

void BuildPopup(const std::shared_ptr<State>& shared, SystemPopupRequest request) {
    State& state = *shared;
    // A popup that is replaced goes without running any of its actions.
    DestroyShown(state.popup);
    Canvas* canvas = overlay::CreateCanvas("System Popup", UiSystemDialogs::PopupSortingOrder);
    GameObject* root = &canvas->GetGameObject();
    Transform& rootTransform = root->GetTransform();
    state.popup = root;

    // A strong pointer captured in the listeners would let a popup still in the scene keep the
    // State alive after its owner is gone.
    std::weak_ptr<State> weak = shared;
    Ref<GameObject> rootRef(root);
    Image* backdrop = overlay::AddPanel(rootTransform, "Backdrop", BackdropColor, {0, 0}, {1, 1});
    PopupView* view = backdrop->GetGameObject().AddComponent<PopupView>();
    view->SetCancelable(request.isCancelable);
    view->SetOnCancel([weak, rootRef] {
        if (auto alive = weak.lock()) {
            Close(*alive, rootRef.Get());
        }
    });

    Image* panel = overlay::AddPanel(rootTransform, "Panel", PanelColor, {0.1f, 0.2f}, {0.9f, 0.8f});
    Transform& panelTransform = panel->GetTransform();
    overlay::AddLabel(panelTransform, "Title", request.title, 20, {0.05f, 0.75f}, {0.95f, 0.95f}, TextColor);
    overlay::AddLabel(panelTransform, "Message", request.message, 15, {0.05f, 0.3f}, {0.95f, 0.75f},
                      TextColor);

    // Buttons left to right as the phone lays them out: neutral, negative, positive.
    std::array<int, 3> order{SystemPopupRequest::Neutral, SystemPopupRequest::Negative,
                             SystemPopupRequest::Positive};
    // Counted before the layout because the buttons share the row's width; with no buttons the
    // loop below never reaches the division.
    const auto shownCount =
        std::count_if(order.begin(), order.end(), [&](int index) { return request.HasButton(index); });
    // Looked up by the button's index in the request, not by its slot, so this order must match
    // the values of Positive, Negative and Neutral.
    static const std::array<const char*, 3> Names{"Positive", "Negative", "Neutral"};
    int slot = 0;
    for (int index : order) {
        if (!request.HasButton(index)) {
            continue;
        }
        // The row spans 0.05 to 0.95 of the panel. With two buttons the width is 0.45 and the
        // lefts are 0.05 and 0.5; less the 0.01 margins, the buttons cover 0.06 to 0.49 and 0.51
        // to 0.94.
        const float width = 0.9f / static_cast<float>(shownCount);
        const float left = 0.05f + width * static_cast<float>(slot++);
        const bool bold = index == SystemPopupRequest::Positive && request.isBoldAcceptButton;
        Button* button = overlay::AddButton(panelTransform, std::string(Names[index]) + " Button",
                                            request.labels[index], 16, bold ? BoldButtonColor : ButtonColor,
                                            {left + 0.01f, 0.05f}, {left + width - 0.01f, 0.25f});
        if (bold) {
            button->GetComponentInChildren<Text>()->SetColor(Color::White());
        }
        // Copied for the listener, since the request ends with this function while the button
        // lives on.
        auto action = request.actions[index];
        button->OnClick().AddListener([weak, rootRef, action] {
            auto alive = weak.lock();
            // The dialog closes first, then the action runs, as on the phone.
            if (!alive || !Close(*alive, rootRef.Get())) {
                return;
            }
            // Only the press that closed the popup gets here, so one popup runs at most one action
            // even if two buttons are pressed in a row.
            if (action) {
                action();
            }
        });
    }
}

// Toasts are not queued: one still on screen is cut short, and the new one starts with the full
// ToastSeconds.
void BuildToast(State& state, const std::string& text) {
    DestroyShown(state.toast);
    Canvas* canvas = overlay::CreateCanvas("System Toast", UiSystemDialogs::ToastSortingOrder);
    GameObject* root = &canvas->GetGameObject();
    state.toast = root;
    // A toast never takes touches.
    Image* panel =
        overlay::AddPanel(root->GetTransform(), "Panel", ToastColor, {0.15f, 0.08f}, {0.85f, 0.18f});
    panel->SetRaycastTarget(false);
    overlay::AddLabel(panel->GetTransform(), "Message", text, 15, {0.03f, 0.0f}, {0.97f, 1.0f});
    root->AddComponent<ToastView>()->SetRemaining(UiSystemDialogs::ToastSeconds);
}

}  // namespace

UiSystemDialogs::UiSystemDialogs() : _state(std::make_shared<State>()) {}

UiSystemDialogs::~UiSystemDialogs() {
    // Scene objects are destroyed from the main thread only; on another thread this leaves them
    // alone.
    if (Thread::IsMainThread()) {
        DestroyShown(_state->popup);
        DestroyShown(_state->toast);
    }
}

void UiSystemDialogs::ShowPopup(SystemPopupRequest request) {
    // BuildPopup needs the shared_ptr itself to hand weak copies to its listeners, and the State
    // reference passed in cannot give one, hence the extra weak capture. The lambda is mutable so
    // the request can be moved out.
    overlay::OnMainThread<State>(
        _state, [shared = std::weak_ptr<State>(_state), request = std::move(request)](State&) mutable {
            if (auto alive = shared.lock()) {
                BuildPopup(alive, std::move(request));
            }
        });
}

void UiSystemDialogs::HidePopup() {
    // Hiding runs neither a button's action nor the cancel callback.
    overlay::OnMainThread<State>(_state, [](State& state) { DestroyShown(state.popup); });
}

void UiSystemDialogs::ShowToast(const std::string& text) {
    overlay::OnMainThread<State>(_state, [text](State& state) { BuildToast(state, text); });
}

GameObject* UiSystemDialogs::PopupObject() const {
    return _state->popup.Get();
}

GameObject* UiSystemDialogs::ToastObject() const {
    return _state->toast.Get();
}

}  // namespace engine
