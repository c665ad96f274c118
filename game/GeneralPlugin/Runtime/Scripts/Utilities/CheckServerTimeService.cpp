/*
 * Keeps a server-corrected UTC time by storing the difference between the device clock and the
 * last valid server answer, and keeps the last confirmed time in the preferences. Start-up, a
 * return to the foreground and a reachable network all lead through TryCheckServerTime to
 * CheckWith, the one coroutine that sends the request and writes the result. Its state lives in a
 * shared Core, so a request still in flight can finish or be cancelled after the service is gone.
 * The check flags are plain and belong to the main thread, while the two tick values are atomic
 * for readers on other threads. A failed check leaves both tick values as they were.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/CheckServerTimeService.h"

#include <algorithm>
#include <mutex>

#include "engine/async/MainThreadQueue.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Thread.h"
#include "engine/scene/Application.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkApplicationStateRegister.h"
#include "game/HttpPlugin/Runtime/HttpRequestExtensions.h"
#include "game/HttpPlugin/Runtime/HttpResponseCode.h"
#include "game/HttpPlugin/Runtime/WebHttpClient.h"

namespace Modules::General::Utilities {

namespace {

// Both readings lie on the calendar's tick range, so their difference cannot overflow; only the result
// is brought back onto the calendar.
std::int64_t ClampTicks(std::int64_t ticks) {
    // A device reading of 5 ticks with an offset of 10 gives -5, which becomes 0 here, so Real
    // always hands DateTime a value in range.
    return static_cast<std::int64_t>(std::clamp<std::int64_t>(ticks, 0, engine::DateTime::MaxTicks));
}

std::int64_t DeviceUtcTicks() {
    return engine::DateTime::UtcNow().Ticks();
}

}  // namespace

// State shared between the service and its running checks. CheckWith holds a strong reference for
// its whole run, so nothing in here may refer back to the service.
struct CheckServerTimeService::Core {
    std::shared_ptr<CheckServerTimeSettings> settings;
    // Device UTC minus server time, in ticks.
    std::atomic<std::int64_t> offsetTicks{0};
    // The last confirmed server time in ticks; 0 is "nothing stored".
    std::atomic<std::int64_t> lastRealTicks{0};
    // Makes the stored time load once, whichever of InitializeService, CheckedDate or a finished
    // check comes first.
    std::once_flag loaded;
    // Not atomic: read and written on the main thread, where it keeps checks from overlapping.
    bool checking = false;
    bool warnedNoAddress = false;
    // Taken from the settings by the first check that has an address and reused by later ones, so
    // changing ServerAddress afterwards has no effect on this Core.
    std::string url;
    engine::CancellationTokenSource lifetime;

    void LoadStored() {
        std::call_once(loaded, [this] {
            const engine::DateTime stored = CustomPreferences::GetDateTime(LastRealUtcTimeKey);
            lastRealTicks.store(stored.Ticks());
        });
    }
    engine::DateTime Real() const {
        // With the device at 12:05 and the server at 12:00 the offset is +5 minutes; when the
        // device later shows 12:15, this gives 12:10. Before the first successful check the offset
        // is 0 and the device time comes back unchanged.
        return engine::DateTime(ClampTicks(DeviceUtcTicks() - offsetTicks.load()), engine::DateTimeKind::Utc);
    }
};

CheckServerTimeService::CheckServerTimeService() : CheckServerTimeService(nullptr) {}

CheckServerTimeService::CheckServerTimeService(std::shared_ptr<CheckServerTimeSettings> settings)
    : core(std::make_shared<Core>()) {
    core->settings = std::move(settings);
}

CheckServerTimeService::~CheckServerTimeService() {
    // Both delegates are bound to this object, so they must be removed before it dies. Without a
    // subscription reachabilitySource is still null and must not be used.
    if (subscribed) {
        ZkApplicationStateRegister::RemoveOnApplicationEnteredBackground(backgroundHandler);
        // The handler subscribed to: handlers live for the process, also past a test's reset.
        reachabilitySource->NetworkReachabilityStatusChanged().Remove(reachabilityHandler);
    }
    // Reaches a check that is waiting for its answer; its coroutine keeps Core alive until it has
    // ended.
    core->lifetime.Cancel();
}

void CheckServerTimeService::InitializeService(
    Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)>) {
    // Settings given to the constructor win over the asset.
    if (!core->settings) {
        core->settings = CheckServerTimeSettings::Load();
    }
    core->LoadStored();
    TryCheckServerTime();
    // A second initialization starts another check but must not subscribe twice, since the
    // destructor removes one handler of each kind.
    if (!subscribed) {
        subscribed = true;
        backgroundHandler = ZkApplicationStateRegister::AddOnApplicationEnteredBackground(
            engine::Delegate<void(bool)>(this, &CheckServerTimeService::OnApplicationEnteredBackground));
        reachabilitySource = &Networking::ReachabilityHandler::Instance();
        reachabilityHandler = reachabilitySource->NetworkReachabilityStatusChanged().Add(
            engine::Delegate<void(Networking::NetworkStatus)>(
                this, &CheckServerTimeService::OnNetworkReachabilityStatusChanged));
    }
    // Called without waiting for the check, so code that runs on completion may still see the
    // uncorrected device time.
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

engine::DateTime CheckServerTimeService::RealUtcTime() const {
    return core->Real();
}

engine::DateTime CheckServerTimeService::CheckedDate() {
    core->LoadStored();
    const std::int64_t stored = core->lastRealTicks.load();
    const engine::DateTime real = core->Real();
    // The stored time acts as a floor: with 12:00 stored, a device clock set back to 11:00 still
    // yields 12:00 until the corrected time catches up. A stored 0 means there is no floor.
    if (stored == 0 || real.Ticks() >= stored) {
        return real;
    }
    return engine::DateTime(stored, engine::DateTimeKind::Utc);
}

bool CheckServerTimeService::IsChecking() const {
    return core->checking;
}

void CheckServerTimeService::TryCheckServerTime() {
    if (!engine::Thread::IsMainThread()) {
        // A weak reference, so a queued call does not keep Core alive once the service has been
        // destroyed.
        std::weak_ptr<Core> weak = core;
        // Through a fresh service-less check: the posted call must not touch a destroyed service.
        engine::MainThreadQueue::Post([weak] {
            if (auto alive = weak.lock(); alive && !alive->lifetime.IsCancellationRequested()) {
                CheckServerTimeService::CheckWith(alive).Forget("CheckServerTime");
            }
        });
        return;
    }
    CheckServerTime().Forget("CheckServerTime");
}

engine::Task<> CheckServerTimeService::CheckServerTime() {
    // Unlike TryCheckServerTime this does not switch threads, so call it on the main thread. While
    // another check runs, the returned task completes without waiting for that one.
    return CheckWith(core);
}

void CheckServerTimeService::OnApplicationEnteredBackground(bool enteredBackground) {
    if (!enteredBackground) {
        TryCheckServerTime();
    }
}

void CheckServerTimeService::OnNetworkReachabilityStatusChanged(Networking::NetworkStatus status) {
    if (status != Networking::NetworkStatus::NotReachable) {
        TryCheckServerTime();
    }
}

std::string CheckServerTimeService::BuildValue(std::string_view identifier, std::string_view version) {
    const auto first = identifier.find('.');
    // When there is no first dot the search must stop here, because npos + 1 wraps to 0 and would
    // search from the start again.
    const auto second = first == std::string_view::npos ? first : identifier.find('.', first + 1);
    const std::string_view tail =
        second == std::string_view::npos ? std::string_view() : identifier.substr(second + 1);
    // "com.studio.game" with version "1.2.3" gives "game1.2.3"; further dots stay, so
    // "com.studio.game.beta" gives "game.beta1.2.3".
    return std::string(tail) + std::string(version);
}

std::optional<engine::DateTime> CheckServerTimeService::ParseServerTime(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss.fffZ
    if (text.size() != 24) {
        return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return false;
            }
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    const bool shaped = number(0, 4, year) && text[4] == '-' && number(5, 2, month) && text[7] == '-' &&
                        number(8, 2, day) && text[10] == 'T' && number(11, 2, hour) && text[13] == ':' &&
                        number(14, 2, minute) && text[16] == ':' && number(17, 2, second) &&
                        text[19] == '.' && number(20, 3, millisecond) && text[23] == 'Z';
    // The order matters: month is known to be 1 to 12 before DaysInMonth gets it. 2023-02-29 fails
    // on the day, and a leap second written as 60 is refused.
    if (!shaped || year < 2000 || year >= 2100 || month < 1 || month > 12 || day < 1 ||
        day > engine::DateTime::DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return engine::DateTime(year, month, day, hour, minute, second, millisecond, engine::DateTimeKind::Utc);
}

engine::Task<> CheckServerTimeService::CheckWith(std::shared_ptr<Core> core) {
    // No suspension lies between this test and setting the flag, so two checks on the main thread
    // cannot both pass.
    if (core->checking) {
        co_return;
    }
    if (!core->settings) {
        core->settings = CheckServerTimeSettings::Load();
    }
    if (core->settings->ServerAddress.empty()) {
        if (!core->warnedNoAddress) {
            core->warnedNoAddress = true;
            engine::Log::Warning("[CheckServerTime] No server address is set; the device clock is used.");
        }
        co_return;
    }
    core->checking = true;
    // Clears the flag on every way out, including an exception; a flag left set would block all
    // later checks.
    struct Release {
        Core& core;
        ~Release() { core.checking = false; }
    } release{*core};
    if (core->url.empty()) {
        core->url = core->settings->ServerAddress;
    }
    std::shared_ptr<Http::IHttpGetResponse> response;
    try {
        auto client = std::make_shared<Http::WebHttpClient>(core->url);
        client->SetTimeout(core->settings->TimeoutSeconds);
        auto request = client->Get(ServerPath);
        Http::HttpRequestExtensions::SetParameter(
            request, BuildKey,
            std::optional<std::string>(
                BuildValue(engine::Application::Identifier(), engine::Application::Version())));
        response = co_await request->SendAsync(core->lifetime.Token());
    } catch (const engine::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("[CheckServerTime] The request failed: ") + error.what());
        co_return;
    }
    if (response->ResponseCode() != Http::HttpResponseCode::Ok) {
        // Codes below 100 are not HTTP statuses and are logged as a network problem; other codes
        // than Ok end the check without a log line.
        if (response->ResponseCode() < 100) {
            CustomDebug::LogError("Check time: network problem!");
        }
        co_return;
    }
    std::optional<engine::DateTime> serverTime;
    if (!response->Body().empty()) {
        // Parsing with exceptions off turns malformed text into a discarded value, which is not a
        // string and so ends in the error below.
        const engine::Json value = engine::Json::parse(response->Body(), nullptr, false);
        if (value.is_string()) {
            serverTime = ParseServerTime(value.get_ref<const std::string&>());
        }
    }
    if (!serverTime) {
        CustomDebug::LogError("Check time: Data cannot be handled");
        co_return;
    }
    const std::int64_t device = DeviceUtcTicks();
    // The offset must be stored before Real is called, since Real computes the confirmed time from
    // it.
    core->offsetTicks.store(device - serverTime->Ticks());
    const engine::DateTime confirmed = core->Real();
    // Uses up the one-time load first, so that a later CheckedDate cannot load over the value
    // stored next.
    core->LoadStored();
    // Stored even when it is earlier than the previous value, so a server answer can also lower
    // the floor that CheckedDate applies.
    core->lastRealTicks.store(confirmed.Ticks());
    CustomPreferences::SetDateTime(LastRealUtcTimeKey, confirmed);
}

}  // namespace Modules::General::Utilities
