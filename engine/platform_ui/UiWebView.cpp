/*
 * Shows a local page as a panel with its title and two buttons. Load reads the title and reports
 * the outcome through the page events, but puts nothing on screen. The first Show after a
 * successful Load builds the panel; later Show and Hide calls only switch it on and off, and its
 * buttons report back through OnMessageReceived. Destroy is final: Load then returns without an
 * event and Show only runs its callback.
 */
#include "engine/platform_ui/UiWebView.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/system/WebViewMessage.h"
#include "engine/platform_ui/OverlayWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/storage/File.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Over the game's windows and the cross-promotion interstitial that opens pages.
constexpr int kSortingOrder = 30100;

// Works byte by byte, so the result has the same length as the input, which TitleOf relies on. The
// unsigned char parameter is needed because std::tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

UiWebView::~UiWebView() {
    Destroy();
}

// Searches a lower-cased copy but cuts from the original, so tags match in any case and the title
// keeps its own. For "<TITLE> Shop </TITLE>" the bracket is at 6 and the end tag at 13, so the six
// characters from 7 are cut and trimmed to "Shop".
std::string UiWebView::TitleOf(const std::string& html) {
    const std::string lower = Lower(html);
    // The bracket is left out so that a tag with attributes matches too.
    const auto open = lower.find("<title");
    if (open == std::string::npos) {
        return {};
    }
    const auto start = lower.find('>', open);
    // A missing bracket passes its npos on to the end, so one test covers both failures.
    const auto end = start == std::string::npos ? start : lower.find("</title", start);
    if (end == std::string::npos) {
        return {};
    }
    std::string title = html.substr(start + 1, end - start - 1);
    const auto first = title.find_first_not_of(" \t\r\n");
    const auto last = title.find_last_not_of(" \t\r\n");
    // A title of nothing but white space has no first character to keep and comes back empty.
    return first == std::string::npos ? std::string() : title.substr(first, last - first + 1);
}

void UiWebView::Load(const std::string& url) {
    if (_destroyed) {
        return;
    }
    OnPageStarted.Invoke(url);
    constexpr std::string_view fileScheme = "file://";
    const std::string path = url.rfind(fileScheme, 0) == 0 ? url.substr(fileScheme.size()) : std::string();
    if (path.empty() || !File::Exists(path)) {
        // From here Show displays nothing until another Load succeeds.
        _loaded = false;
        OnPageErrorReceived.Invoke(-1, "The page cannot be loaded: " + url);
        return;
    }
    _title = TitleOf(File::ReadAllText(path));
    _loaded = true;
    // The old panel carries the previous page's title, so it is dropped and the next Show builds a
    // new one.
    if (_panel) {
        Object::Destroy(_panel.Get());
        _panel = nullptr;
    }
    OnPageFinished.Invoke(200, url);
}

// Reads the frame and title once: a SetFrame made while a panel exists takes effect only when the
// panel is next built.
void UiWebView::Build() {
    Canvas* canvas = overlay::CreateCanvas("WebView", kSortingOrder);
    GameObject& root = canvas->GetGameObject();
    _panel = &root;
    // The frame is in screen pixels from the bottom-left corner; without one the page fills the screen.
    Image* page =
        overlay::AddPanel(root.GetTransform(), "Page", Color(0.96f, 0.96f, 0.97f, 1.0f), {0, 0}, {1, 1});
    if (_frame.width > 0 && _frame.height > 0) {
        auto* rect = page->GetGameObject().GetComponent<RectTransform>();
        // With both anchors and the pivot in the bottom-left corner, the position is the page's
        // corner and the size delta its whole size.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({_frame.x, _frame.y});
        rect->SetSizeDelta({_frame.width, _frame.height});
    }
    Transform& inside = page->GetTransform();
    overlay::AddLabel(inside, "Title", _title, 40, {0.05f, 0.55f}, {0.95f, 0.85f},
                      Color(0.1f, 0.1f, 0.12f, 1.0f));
    Button* open = overlay::AddButton(inside, "Open", "Open", 32, Color(0.18f, 0.55f, 0.25f, 1.0f),
                                      {0.15f, 0.3f}, {0.85f, 0.4f});
    open->OnClick().AddListener([this] { Send("open"); });
    Button* close = overlay::AddButton(inside, "Close", "Close", 32, Color(0.35f, 0.35f, 0.4f, 1.0f),
                                       {0.15f, 0.15f}, {0.85f, 0.25f});
    close->OnClick().AddListener([this] { Send("close"); });
}

// Only reports the press; "close" does not hide the panel, which is left to whoever handles the
// message.
void UiWebView::Send(const std::string& path) {
    OnMessageReceived.Invoke(WebViewMessage::Parse("webview://" + path));
}

void UiWebView::Show(bool, float, std::function<void()> completed) {
    if (!_destroyed && _loaded) {
        if (!_panel) {
            Build();
        }
        _panel->SetActive(true);
    }
    // Called even when nothing could be shown, so a caller waiting for the end of the fade still
    // goes on.
    if (completed) {
        completed();
    }
}

void UiWebView::Hide(bool, float, std::function<void()> completed) {
    if (_panel) {
        // The panel is kept, so the next Show brings it back without building.
        _panel->SetActive(false);
    }
    if (completed) {
        completed();
    }
}

// May run twice, as the destructor calls it again after an explicit call; the second run finds no
// panel.
void UiWebView::Destroy() {
    _destroyed = true;
    _loaded = false;
    if (_panel) {
        Object::Destroy(_panel.Get());
        _panel = nullptr;
    }
}

bool UiWebView::IsVisible() const noexcept {
    return _panel && _panel->ActiveSelf();
}

GameObject* UiWebView::Panel() const noexcept {
    return _panel.Get();
}

}  // namespace engine
