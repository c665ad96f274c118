/*
 * Decides at start-up whether the player is offered an update or made to take one, and reports
 * back once the game may go on. InitializeService fills in the A/B data and calls CheckForUpdates,
 * which starts Check; that downloads the store page, extracts a version and compares it with the
 * installed one. The outcome is either a dialog or a direct call to Finish, which hands the result
 * to the stored callback. An unreachable network, an unreadable page or a dialog that cannot be
 * shown ends with true, so none of these holds up the start. The alive flag guards the work that
 * comes back later, from the request or from a button, against a checker already destroyed.
 */
#include "game/GeneralPlugin/Runtime/Scripts/InAppUpdate/InAppUpdateChecker.h"

#include <exception>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/TargetSettings.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkActivity.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidButtonOnPopup.h"
#include "game/HttpPlugin/Runtime/HttpRequestExtensions.h"
#include "game/HttpPlugin/Runtime/HttpResponseCode.h"
#include "game/HttpPlugin/Runtime/WebHttpClient.h"

namespace Modules::General::InAppUpdate {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One to three digits at `at`; the position after them, or npos.
std::size_t Digits(std::string_view text, std::size_t at) {
    // Counting goes up to four so that a number that is too long can be told apart: "123." gives
    // the position of the dot, while "1234" counts four digits and gives npos.
    std::size_t end = at;
    while (end < text.size() && end - at < 4 && IsDigit(text[end])) {
        ++end;
    }
    const std::size_t count = end - at;
    return count >= 1 && count <= 3 ? end : std::string_view::npos;
}

// A button press arrives on the Java thread: the action runs on the main thread, while the checker lives.
engine::Delegate<void()> OnMainThread(InAppUpdateChecker* self, const std::shared_ptr<bool>& alive,
                                      void (InAppUpdateChecker::*action)()) {
    // Only a weak reference is captured, since a shared one would keep the flag alive after the
    // destructor has dropped it.
    std::weak_ptr<bool> weak = alive;
    return engine::Delegate<void()>([self, weak, action] {
        engine::MainThreadQueue::Post([self, weak, action] {
            // Tested inside the posted action, not at the press, because the checker can be
            // destroyed between the two; self is used only after this test.
            if (weak.lock()) {
                (self->*action)();
            }
        });
    });
}

}  // namespace

// Null settings are loaded by the first CheckForUpdates.
InAppUpdateChecker::InAppUpdateChecker() : InAppUpdateChecker(nullptr) {}

InAppUpdateChecker::InAppUpdateChecker(std::shared_ptr<InAppUpdateSettings> updateSettings)
    : settings(std::move(updateSettings)),
      urlOpener([](const std::string& url) { engine::Application::OpenURL(url); }) {}

// The flag goes first, so whatever the cancellation sets going already finds its weak reference
// expired.
InAppUpdateChecker::~InAppUpdateChecker() {
    alive.reset();
    lifetime.Cancel();
}

// A/B data that is already present is kept. With no service, an exception or a null result, a
// default object is used instead; it has soft updates off and no forced version, so no dialog
// comes up.
void InAppUpdateChecker::InitializeService(
    Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)> onErrorCallback) {
    if (!inAppUpdateAbTestData) {
        if (auto abTests =
                Ioc::ServiceProviderExtension::GetService<Abstraction::IAbTestService>(container)) {
            try {
                inAppUpdateAbTestData = abTests->GetTestData<InAppUpdateAbTestData>();
            } catch (const std::exception& error) {
                engine::Log::Warning(std::string("[InAppUpdateChecker] No A/B data, defaults used: ") +
                                     error.what());
            }
        }
    }
    if (!inAppUpdateAbTestData) {
        inAppUpdateAbTestData = std::make_shared<InAppUpdateAbTestData>();
    }
    CheckForUpdates(engine::Delegate<void(bool)>([this, onCompleteCallback, onErrorCallback](bool succeeded) {
        if (succeeded) {
            if (onCompleteCallback) {
                onCompleteCallback();
            }
        } else if (onErrorCallback) {
            onErrorCallback(*this, Abstraction::InitializationStatus::Failed);
        }
    }));
}

// The callback is stored before anything else because the early exits below call Finish, which
// takes it from there. In those cases it runs before this method returns. The data and settings
// are filled in here as well, so a call without InitializeService works.
void InAppUpdateChecker::CheckForUpdates(engine::Delegate<void(bool)> onChecked) {
    callback = std::move(onChecked);
    if (!inAppUpdateAbTestData) {
        inAppUpdateAbTestData = std::make_shared<InAppUpdateAbTestData>();
    }
    if (!settings) {
        settings = InAppUpdateSettings::Load();
    }
    if (Networking::ReachabilityHandler::Instance().GetNetworkStatus() ==
        Networking::NetworkStatus::NotReachable) {
        Finish(true);
        return;
    }
    if (settings->StoreHost.empty()) {
        engine::Log::Warning("[InAppUpdateChecker] No store host is set; no update check.");
        Finish(true);
        return;
    }
    Check(this, alive).Forget("InAppUpdateChecker");
}

// The configured value wins and the engine's own is used when that is empty; ApplicationVersion
// follows the same rule.
std::string InAppUpdateChecker::ApplicationIdentifier() const {
    const std::string configured = Utilities::TargetSettings::ApplicationIdentifier();
    return configured.empty() ? engine::Application::Identifier() : configured;
}

std::string InAppUpdateChecker::ApplicationVersion() const {
    const std::string configured = Utilities::TargetSettings::VersionName();
    return configured.empty() ? engine::Application::Version() : configured;
}

std::string InAppUpdateChecker::AppUpdateUrl() const {
    const std::string host = settings ? settings->StoreHost : std::string();
    return Http::WebHttpClient::BuildUrl(host + StorePath, nullptr) +
           "?id=" + Http::WebHttpClient::EscapeQueryText(ApplicationIdentifier());
}

// The page Check downloads; the update button opens the address without this suffix.
std::string InAppUpdateChecker::AppInfoUrl() const {
    return AppUpdateUrl() + "&hl=en";
}

engine::Task<> InAppUpdateChecker::Check(InAppUpdateChecker* self, std::shared_ptr<bool> alive) {
    std::weak_ptr<bool> weak = alive;
    // The coroutine's own strong reference is dropped, otherwise the flag would outlive the
    // checker and the test after the request would always pass.
    alive.reset();
    std::optional<std::string> store;
    try {
        auto client = std::make_shared<Http::WebHttpClient>("");
        client->SetTimeout(self->settings->TimeoutSeconds);
        auto response = co_await client->Get(self->AppInfoUrl())->SendAsync(self->lifetime.Token());
        if (response->ResponseCode() == Http::HttpResponseCode::Ok) {
            store = GetVersion(response->Body());
        }
    } catch (const engine::OperationCanceledException&) {
        // A cancelled request ends here without Finish, so the callback is not run.
        CustomDebug::Log("[InAppUpdateChecker - CheckVersion] request aborted");
        co_return;
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("[InAppUpdateChecker] The store page could not be read: ") +
                             error.what());
    }
    // From here on self is used again, so the checker must still exist. After a failed request or
    // a response other than Ok, store is empty, both tests below say no and the check finishes
    // with true.
    if (!weak.lock()) {
        co_return;
    }
    self->storeVersion = ParseVersion(store);
    self->forcedUpdateVersion = ParseVersion(self->inAppUpdateAbTestData->ForcedUpdateVersion);
    self->appVersion = ParseVersion(self->ApplicationVersion());
    std::optional<engine::DateTime> lastShown;
    if (CustomPreferences::HasKey(LastSoftUpdateDateKey)) {
        lastShown = CustomPreferences::GetDateTime(LastSoftUpdateDateKey);
    }
    // The forced case is tested first and so wins when both would apply.
    if (IsForcedUpdate(self->appVersion, self->forcedUpdateVersion, self->storeVersion)) {
        self->isForcedUpdate = true;
        self->ShowUpdatePopup();
    } else if (IsSoftUpdate(self->inAppUpdateAbTestData->IsSoftUpdateEnabled, self->appVersion,
                            self->storeVersion, lastShown, engine::DateTime::Now())) {
        self->isForcedUpdate = false;
        self->ShowUpdatePopup();
    } else {
        self->Finish(true);
    }
}

// Finds the first text made of exactly three dotted numbers between the opening and closing marks:
// [[["1.20.3"]] gives 1.20.3, while [[["1.20"]] is passed over and the search goes on.
std::optional<std::string> InAppUpdateChecker::GetVersion(std::string_view page) {
    static constexpr std::string_view Opening = "[[[\"";
    for (std::size_t at = page.find(Opening); at != std::string_view::npos; at = page.find(Opening, at + 1)) {
        const std::size_t start = at + Opening.size();
        std::size_t end = Digits(page, start);
        for (int part = 1; part < 3 && end != std::string_view::npos; ++part) {
            end = end < page.size() && page[end] == '.' ? Digits(page, end + 1) : std::string_view::npos;
        }
        if (end != std::string_view::npos && page.substr(end, 3) == "\"]]") {
            return std::string(page.substr(start, end - start));
        }
    }
    return std::nullopt;
}

// Missing, empty and malformed text all give nullopt, which both comparisons below treat as no
// update.
std::optional<engine::Version> InAppUpdateChecker::ParseVersion(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        return std::nullopt;
    }
    try {
        return engine::Version::Parse(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The store must already carry the forced version, or the player would be sent to an update that
// is not there. App 1.0.0 with forced 1.2.0 is forced when the store has 1.3.0, but not when it
// has 1.1.0.
bool InAppUpdateChecker::IsForcedUpdate(const std::optional<engine::Version>& app,
                                        const std::optional<engine::Version>& forced,
                                        const std::optional<engine::Version>& store) {
    return app && forced && store && *app < *forced && *forced <= *store;
}

bool InAppUpdateChecker::IsSoftUpdate(bool enabled, const std::optional<engine::Version>& app,
                                      const std::optional<engine::Version>& store,
                                      const std::optional<engine::DateTime>& lastShown,
                                      engine::DateTime now) {
    if (!enabled || !app || !store || !(*app < *store)) {
        return false;
    }
    if (!lastShown) {
        return true;
    }
    // The division drops the part day: with a cooldown of 3, an offer shown 2 days and 23 hours
    // ago gives 2 and is refused, and one shown 3 days ago passes.
    const std::int64_t wholeDays = (now - *lastShown).Ticks() / engine::TimeSpan::TicksPerDay;
    return wholeDays > SoftUpdateCooldown - 1;
}

// A forced update has no skip button, so its dialog leaves no way to reach Finish by a press.
void InAppUpdateChecker::ShowUpdatePopup() {
    std::vector<ZkAndroidButtonOnPopup> buttons;
    if (isForcedUpdate) {
        buttons.push_back({UpdateButtonText,
                           OnMainThread(this, alive, &InAppUpdateChecker::OnUpdateButtonClick),
                           ZkAndroidButtonOnPopup::ButtonIndex::Positive});
    } else {
        // The cooldown counts from the moment the offer is made, whichever button is pressed.
        CustomPreferences::SetDateTime(LastSoftUpdateDateKey, engine::DateTime::Now());
        buttons.push_back({SkipButtonText, OnMainThread(this, alive, &InAppUpdateChecker::OnSkipButtonClick),
                           ZkAndroidButtonOnPopup::ButtonIndex::Neutral});
        buttons.push_back({UpdateButtonText,
                           OnMainThread(this, alive, &InAppUpdateChecker::OnUpdateButtonClick),
                           ZkAndroidButtonOnPopup::ButtonIndex::Positive});
    }
    try {
        ZkActivity::ShowPopup(HeaderText, MessageText, false, buttons, true);
    } catch (const std::exception& error) {
        // Without a dialog nobody could press a button: the start-up goes on.
        engine::Log::Warning(std::string("[InAppUpdateChecker] The dialog could not be shown: ") +
                             error.what());
        Finish(true);
    }
}

// The dialog returns after the store is opened and the callback stays pending: a forced update
// keeps blocking, and a soft one still waits for a skip.
void InAppUpdateChecker::OnUpdateButtonClick() {
    if (urlOpener) {
        urlOpener(AppUpdateUrl());
    }
    ShowUpdatePopup();
}

void InAppUpdateChecker::OnSkipButtonClick() {
    Finish(true);
}

// The callback is taken out before it runs, so it runs at most once per check, and one that starts
// a new check from inside does not have its new callback cleared.
void InAppUpdateChecker::Finish(bool result) {
    if (auto done = std::exchange(callback, nullptr)) {
        done(result);
    }
}

}  // namespace Modules::General::InAppUpdate
