/*
 * Holds one platform web view from Create to DestroyWebView and keeps it hidden until its page has
 * loaded. Create instantiates the template and hooks the view's callbacks, LoadFromFile starts the
 * load, and a finish with status 200 sets isShowReady and releases a Show that was waiting.
 * cachedWebView doubles as the existence flag, so loading, hiding and settings do nothing while it
 * is null. A page error tears everything down, after which Create is needed again.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/AdWebView.h"

#include <filesystem>

#include "engine/platform/system/WebViews.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoDebug.h"

namespace Modules::CrossPromo {

namespace {

constexpr const char* kWebViewFolder = "WebView";
constexpr const char* kWebViewResource = "AdWebView";

void Log(const std::string& message) {
    CrossPromoDebug::Log(CrossPromoDebug::WebView, message);
}

// Whether `path`, made absolute and normal, lies inside `root`.
bool IsInside(const std::string& path, const std::string& root) {
    if (root.empty()) {
        return false;
    }
    std::error_code error;
    const auto file = std::filesystem::weakly_canonical(path, error);
    const auto folder = std::filesystem::weakly_canonical(root, error);
    if (error) {
        return false;
    }
    // The comparison goes by path components, not by text prefix. With root /data/cache,
    // /data/cache/a/index.html gives a/index.html and passes; /data/cache2/x gives ../cache2/x and
    // is refused, and the root itself gives "." and is refused too.
    const auto relative = file.lexically_relative(folder);
    return !relative.empty() && relative != "." && *relative.begin() != ".." && relative.is_relative();
}

}  // namespace

WebViewObject::WebViewObject() : view(engine::WebViews::Create()) {}

// The owned view cannot be shared, so each clone of the template creates its own.
WebViewObject::WebViewObject(const WebViewObject& other)
    : ComponentT(other), view(engine::WebViews::Create()) {}

WebViewObject::~WebViewObject() = default;

// The view's callbacks are bound to this object, so they have to be removed before it goes.
AdWebView::~AdWebView() {
    DestroyWebView();
}

void AdWebView::Create(const engine::Rect& rectangle) {
    // A second call keeps the existing view and ignores the new rectangle.
    if (cachedWebView != nullptr) {
        return;
    }
    const std::string path = std::string(kWebViewFolder) + "/" + kWebViewResource;
    const engine::GameObject* loaded = engine::Templates::Load(path);
    engine::GameObject* made = loaded != nullptr ? engine::Object::Instantiate(loaded) : nullptr;
    WebViewObject* holder = made != nullptr ? made->GetComponent<WebViewObject>() : nullptr;
    if (holder == nullptr) {
        Log("No web view template at " + path);
        // An instance without a WebViewObject is of no use and would otherwise stay in the scene.
        if (made != nullptr) {
            engine::Object::Destroy(made);
        }
        return;
    }
    webViewObject = holder;
    // Not owned here: the holder component owns the view, so the pointer is valid only as long as
    // the holder lives.
    cachedWebView = &holder->View();
    SetSettings(rectangle, false, false, false, false);
    cachedWebView->OnPageStarted.Add(this, &AdWebView::OnPageStarted);
    cachedWebView->OnPageFinished.Add(this, &AdWebView::OnPageFinished);
    cachedWebView->OnPageErrorReceived.Add(this, &AdWebView::OnPageErrorReceived);
    cachedWebView->OnMessageReceived.Add(this, &AdWebView::OnMessageReceived);
    cachedWebView->OnShouldClose = [this] { return OnShouldClose(); };
}

void AdWebView::SetSettings(const engine::Rect& rectangle, bool toolbar, bool backButton,
                            bool verticalScrollBar, bool horizontalScrollBar) {
    if (cachedWebView == nullptr) {
        return;
    }
    cachedWebView->SetFrame(rectangle);
    cachedWebView->SetShowToolbar(toolbar);
    cachedWebView->SetBackButtonEnabled(backButton);
    cachedWebView->SetVerticalScrollBarEnabled(verticalScrollBar);
    cachedWebView->SetHorizontalScrollBarEnabled(horizontalScrollBar);
}

void AdWebView::LoadFromFile(const std::string& path, const std::string& allowedRoot) {
    if (path.empty() || cachedWebView == nullptr) {
        return;
    }
    if (!IsInside(path, allowedRoot)) {
        Log("Refused a page outside the cache: " + path);
        return;
    }
    cachedWebView->Load("file://" + path);
}

void AdWebView::Show(std::function<void()> completion) {
    if (isShowReady && cachedWebView != nullptr) {
        cachedWebView->Show(true, 0.1f, std::move(completion));
        return;
    }
    // Only the latest request is kept: a second Show before the page loads replaces the first
    // completion, which then never runs.
    cachedShowCompletionHandler = std::move(completion);
    isShowInvoked = true;
}

void AdWebView::Hide(std::function<void()> completion) {
    if (cachedWebView != nullptr) {
        cachedWebView->Hide(true, 0.1f, std::move(completion));
    }
}

void AdWebView::DestroyWebView() {
    if (cachedWebView == nullptr) {
        return;
    }
    engine::IWebView* view = cachedWebView;
    // Cleared first, so a nested DestroyWebView call during the steps below returns at once.
    cachedWebView = nullptr;
    view->Stop();
    view->CleanCache();
    view->OnPageStarted.Remove(this, &AdWebView::OnPageStarted);
    view->OnPageFinished.Remove(this, &AdWebView::OnPageFinished);
    view->OnPageErrorReceived.Remove(this, &AdWebView::OnPageErrorReceived);
    view->OnMessageReceived.Remove(this, &AdWebView::OnMessageReceived);
    view->OnShouldClose = nullptr;
    view->Destroy();
    // The holder owns the view, so its object is destroyed only after the last use of the pointer.
    // The reference can already be empty if the object went first.
    if (auto* holder = webViewObject.Get()) {
        engine::Object::Destroy(&holder->GetGameObject());
    }
    webViewObject = nullptr;
    // A completion still waiting is dropped without being called.
    cachedShowCompletionHandler = nullptr;
    isShowReady = false;
    isShowInvoked = false;
}

void AdWebView::OnPageStarted(const std::string& url) {
    Log("AdWebView OnPageStarted: " + url);
}

void AdWebView::OnPageFinished(int statusCode, const std::string& url) {
    Log("AdWebView OnPageFinished [" + std::to_string(statusCode) + "]: " + url);
    // Any other status leaves a waiting Show waiting.
    if (statusCode != 200) {
        return;
    }
    isShowReady = true;
    if (isShowInvoked) {
        isShowInvoked = false;
        // The handler is moved to a local and the member cleared before the call, so the
        // completion may itself call Show or DestroyWebView. If the view was destroyed in the
        // meantime, the member is empty and nothing runs.
        Show([this] {
            auto completion = std::move(cachedShowCompletionHandler);
            cachedShowCompletionHandler = nullptr;
            if (completion) {
                completion();
            }
        });
    }
}

void AdWebView::OnPageErrorReceived(int code, const std::string& message) {
    Log("AdWebView OnPageErrorReceived [" + std::to_string(code) + "]: " + message);
    // Listeners run before the teardown, so they still see HasWebView() as true.
    OnErrorReceived.Invoke();
    DestroyWebView();
}

void AdWebView::OnMessageReceived(const engine::WebViewMessage& message) {
    Log("AdWebView MessageReceived:");
    Log("RawMessage: " + message.rawMessage);
    Log("Scheme: " + message.scheme);
    Log("Path: " + message.path);
    std::string args;
    for (const auto& [key, value] : message.args) {
        args += (args.empty() ? "" : ", ") + key + "=" + value;
    }
    Log("Arg: " + args);
    // The path alone picks the event; a message with any other path is only logged.
    if (message.path == "close") {
        OnClosedWebView.Invoke();
    } else if (message.path == "open") {
        OnOpenStore.Invoke();
    }
}

bool AdWebView::OnShouldClose() {
    Log("AdWebView OnShouldClose");
    return true;
}

}  // namespace Modules::CrossPromo
