/*
 * Writes the module's tagged log lines and turns captured exceptions into text. The debug switch
 * is asked on each call, before the line is built.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/Common/CrossPromoDebug.h"

#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/CrossPromoSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::CrossPromo {

void CrossPromoDebug::Log(const std::string& tag, const std::string& message) {
    if (!CrossPromoSettings::Instance()->IsDebug()) {
        return;
    }
    General::CustomDebug::Log(BuildMassage(tag, message));
}

std::string CrossPromoDebug::BuildMassage(const std::string& tag, const std::string& message) {
    return std::string(CrossPromo) + tag + " :: " + message;
}

// Rethrowing is the way to get at the type of a stored exception. A null pointer must not be
// rethrown, so it skips to the fallback text, which also serves exceptions outside std::exception.
std::string CrossPromoDebug::ErrorText(const std::exception_ptr& error) {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

}  // namespace Modules::CrossPromo
