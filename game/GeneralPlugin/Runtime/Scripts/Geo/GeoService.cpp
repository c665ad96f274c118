/*
 * Fills in the country code of the statistics with one HTTP GET, unless a code is already stored.
 * InitializeService finds the statistics manager and turns the outcome into the start-up
 * callbacks; Initialize makes the checks that need no request and then starts Lookup, a coroutine
 * that sends it and reports through onComplete. The boolean handed on does not promise a stored
 * code: a readable answer with status NOT_FOUND also gives true. The destructor cancels the token
 * that Lookup passes to the send.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Geo/GeoService.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/Geo/PlaceResponse.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"
#include "game/HttpPlugin/Runtime/HttpRequestExtensions.h"
#include "game/HttpPlugin/Runtime/HttpResponseCode.h"
#include "game/HttpPlugin/Runtime/WebHttpClient.h"

namespace Modules::Utilities {

using General::Abstraction::InitializationStatus;

GeoService::GeoService() = default;

GeoService::GeoService(std::shared_ptr<GeoServiceSettings> geoSettings) : settings(std::move(geoSettings)) {}

GeoService::~GeoService() {
    // The completion callback made in InitializeService holds a raw pointer to this service, so a
    // pending request has to be cancelled when the service goes away.
    lifetime.Cancel();
}

void GeoService::InitializeService(
    General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, InitializationStatus)> onErrorCallback) {
    auto statistics =
        General::Ioc::ServiceProviderExtension::GetService<General::Abstraction::IStatisticsManager>(
            container);
    // Without the manager there is nowhere to keep the code, which is reported as Failed; a lookup
    // that merely finds nothing is a Warning.
    if (!statistics) {
        if (onErrorCallback) {
            onErrorCallback(*this, InitializationStatus::Failed);
        }
        return;
    }
    Initialize(*statistics,
               engine::Delegate<void(bool)>([this, onCompleteCallback, onErrorCallback](bool found) {
                   if (found) {
                       if (onCompleteCallback) {
                           onCompleteCallback();
                       }
                   } else if (onErrorCallback) {
                       onErrorCallback(*this, InitializationStatus::Warning);
                   }
               }));
}

void GeoService::Initialize(General::Abstraction::IStatisticsManager& statisticsManager,
                            engine::Delegate<void(bool)> onComplete) {
    // Holds onComplete by reference, so it serves just the early exits: at the end the delegate is
    // moved into Lookup and must not be used here again.
    auto finish = [&onComplete](bool result) {
        if (onComplete) {
            onComplete(result);
        }
    };
    // Tested before the network state, so an offline start with a stored code still completes with
    // true.
    if (!statisticsManager.CountryCode().empty()) {
        finish(true);
        return;
    }
    if (Networking::ReachabilityHandler::Instance().GetNetworkStatus() ==
        Networking::NetworkStatus::NotReachable) {
        finish(false);
        return;
    }
    // Settings given to the constructor win. Load returns an object even when the resource is
    // absent, so the dereference below needs no null check.
    if (!settings) {
        settings = GeoServiceSettings::Load();
    }
    if (settings->Endpoint.empty()) {
        engine::Log::Warning("[GeoService] No endpoint is set; the country stays unknown.");
        finish(false);
        return;
    }
    if (!IsTrustedEndpoint(settings->Endpoint)) {
        engine::Log::Warning("[GeoService] The endpoint is not https; the credential is not sent.");
        finish(false);
        return;
    }
    // Lookup is static and gets what it needs as arguments. The coroutine shares ownership of the
    // settings, but the statistics manager is a plain pointer and must outlive the request.
    Lookup(settings, &statisticsManager, lifetime.Token(), std::move(onComplete)).Forget("GeoService");
}

bool GeoService::IsTrustedEndpoint(const std::string& endpoint) {
    // A search limited to position 0 can match just at the start, which makes it a prefix test; it
    // is case-sensitive.
    auto startsWith = [&](const char* prefix) { return endpoint.rfind(prefix, 0) == 0; };
    if (startsWith("https://")) {
        return true;
    }
    if (startsWith("http://127.0.0.1")) {
        const char next = endpoint.size() > 16 ? endpoint[16] : '/';
        return next == ':' || next == '/';
    }
    return false;
}

bool GeoService::IsCountryCode(const std::string& code) {
    // The ranges are spelled out so that the result does not depend on the locale. Both "de" and
    // "DE" pass, and the code is stored in the case it came in.
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return code.size() == 2 && letter(code[0]) && letter(code[1]);
}

engine::Task<> GeoService::Lookup(std::shared_ptr<GeoServiceSettings> settings,
                                  General::Abstraction::IStatisticsManager* statistics,
                                  engine::CancellationToken token, engine::Delegate<void(bool)> onComplete) {
    std::shared_ptr<Http::IHttpGetResponse> response;
    bool failed = false;
    try {
        auto client = std::make_shared<Http::WebHttpClient>(settings->Endpoint);
        client->SetTimeout(settings->TimeoutSeconds);
        auto request = client->Get(GeoUrl);
        Http::HttpRequestExtensions::SetHeader(request, "Authorization",
                                               std::optional<std::string>("Basic " + settings->AuthKey));
        response = co_await request->SendAsync(token);
    } catch (const engine::OperationCanceledException&) {
        // onComplete is skipped on purpose, as it may still point to the destroyed service. This
        // handler has to stand before the general one, or a cancellation would count as a failed
        // request.
        co_return;  // the service is gone
    } catch (const std::exception&) {
        failed = true;
    }
    // The send resumes on the thread that started it (the main thread), where the code is stored.
    bool result = false;
    if (failed) {
        engine::Log::Warning("[GeoService] The request failed.");
    } else if (response->ResponseCode() != Http::HttpResponseCode::Ok) {
        engine::Log::Warning("[GeoService] Answer " + std::to_string(response->ResponseCode()) + ".");
    } else if (auto place = PlaceResponse::Parse(response->Body())) {
        // An answer that could be read counts as a success whatever its status; for NOT_FOUND and
        // FAILED no code is stored.
        result = true;
        engine::Log::Info(std::string("[GeoService] Status ") + PlaceResponse::StatusName(place->status) +
                          ".");
        if (place->status == PlaceResponse::Status::SUCCESS) {
            if (place->countryCode && IsCountryCode(*place->countryCode)) {
                statistics->SetCountryCode(*place->countryCode);
            } else {
                engine::Log::Warning("[GeoService] The answer holds no usable country code.");
                // A code that is present but malformed, such as "DEU", keeps the result true,
                // while a SUCCESS answer without any code turns it to false.
                result = place->countryCode.has_value();
            }
        }
    } else {
        engine::Log::Warning("[GeoService] The answer could not be read.");
    }
    if (onComplete) {
        onComplete(result);
    }
}

}  // namespace Modules::Utilities
