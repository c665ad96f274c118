#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Modules::Max {

// The back-ends that want the user's consent, by the class name the mediation settings list them
// under ("ConsentApiClasses"). A receiver offers its vendor number in the consent platform's
// additional-consent list and takes the consent; either may be missing. The registry holds the
// analytics back-end "FirebaseManager" and the attribution back-end "ZkAdjustManager" from the
// start. Main thread only.
class ConsentReceiverRegistry {
public:
    struct Receiver {
        // Empty when the receiver has no vendor number to offer.
        std::function<std::string()> getVendorId;
        // Empty when the receiver takes no consent.
        std::function<void(bool)> setUserConsent;
    };

    // Adds or replaces the receiver of that class name.
    static void Register(const std::string& className, Receiver receiver);
    static std::optional<Receiver> Find(const std::string& className);
    // Back to the two built-in receivers (tests).
    static void Reset();
};

}  // namespace Modules::Max
