#pragma once

#include <exception>
#include <string>

namespace Modules::CrossPromo {

// The module's log: "[CrossPromo]" + tag + " :: " + message, written only while the debug switch of
// the cross-promotion settings is on (and, through CustomDebug, only in debug builds).
class CrossPromoDebug {
public:
    static constexpr const char* ApiClient = "[ApiClient - V2]";
    static constexpr const char* ContentProvider = "[ContentProvider]";
    static constexpr const char* CrossPromo = "[CrossPromo]";
    static constexpr const char* Interstitial = "[Interstitial]";
    static constexpr const char* VideoPlayer = "[VideoPlayer]";
    static constexpr const char* CrossPromoService = "[CrossPromoService]";
    static constexpr const char* AdSource = "[Ad Source]";
    static constexpr const char* WebView = "[Web View]";

    static void Log(const std::string& message) { Log({}, message); }
    static void Log(const std::string& tag, const std::string& message);
    static std::string BuildMassage(const std::string& tag, const std::string& message);
    // The text of a stored error ("unknown error" when it carries none).
    static std::string ErrorText(const std::exception_ptr& error);
};

}  // namespace Modules::CrossPromo
