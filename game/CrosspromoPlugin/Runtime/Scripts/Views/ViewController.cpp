/*
 * Ends a shown ad with one report of its result, and opens the store page of the advertised app.
 * StopVideo reads the ad and the player, builds the result from them and IsClicked, and hands it
 * to the ad itself, to analytics and to the caller. OpenStore stands apart from that state: it is
 * static and prefers the store id, which GetStoreUrl turns into a market link, over the ready-made
 * URL.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/ViewController.h"

#include <cstdio>

#include "engine/scene/Application.h"
#include "engine/scene/RefVisitor.h"
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustManager.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoDebug.h"

namespace Modules::CrossPromo {

namespace {

constexpr float kWatchedProgress = 0.8f;

// Letters, digits and "-._~" stay; every other byte is written %XX, so a store id cannot add
// parameters or change the link.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            escaped += static_cast<char>(c);
        } else {
            // Room for "%", two hex digits and the closing zero. A space, 0x20, becomes "%20"; c
            // is unsigned, so a byte above 0x7F still prints as two digits.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            escaped += code;
        }
    }
    return escaped;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

bool ViewController::IsVideoExists() const {
    return AdContent && AdContent->VideoFile() != nullptr;
}

std::optional<AdImpressionResult> ViewController::StopVideo() {
    if (!AdContent) {
        return std::nullopt;
    }
    // This second owner keeps the ad alive after the member is reset below.
    const auto content = AdContent;
    General::Abstraction::EventParameters parameters;
    parameters.Set("appid", content->AdData().AppId());
    parameters.Set("creativeid", content->AdData().PromotionName());
    bool watched = false;
    if (auto* player = videoPlayer.Get()) {
        // Read before Stop, so that the answer cannot depend on what stopping does to the player's
        // progress. Without a player the ad counts as not watched.
        watched = player->IsWatched || player->Progress() >= kWatchedProgress;
        player->Stop();
    }
    AdImpressionResult result(AdImpressionStatus::Ok, content->Placement());
    result.IsWatched = watched;
    result.IsClicked = IsClicked;
    // Cleared before the result is reported: if the report leads back into StopVideo, that call
    // finds no ad and returns nullopt instead of reporting a second time.
    AdContent.reset();
    content->SetImpressionResult(result);
    Adjust::ZkAdjustManager::LogRichEvent("ingameads", parameters);
    return result;
}

void ViewController::OpenStore(const std::string& storeId, const std::string& storeUrl) {
    if (!IsBlank(storeId)) {
        CrossPromoDebug::Log(CrossPromoDebug::AdSource, "store id: " + storeId);
        engine::Application::OpenURL(GetStoreUrl(storeId));
    } else if (!IsBlank(storeUrl)) {
        CrossPromoDebug::Log(CrossPromoDebug::AdSource, "store url: " + storeUrl);
        engine::Application::OpenURL(storeUrl);
    } else {
        CrossPromoDebug::Log(CrossPromoDebug::AdSource, "No store id or store url found :(");
    }
}

std::string ViewController::GetStoreUrl(const std::string& storeId) {
    return "market://details?id=" + Escaped(storeId);
}

void ViewController::ListRefs(engine::RefVisitor& refs) {
    refs(videoPlayer);
}

}  // namespace Modules::CrossPromo
