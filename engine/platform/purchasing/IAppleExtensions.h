#pragma once

#include <string>

namespace engine::purchasing {

// The Apple stores' extension: the application receipt the device holds, as Base64 text (empty
// when the device has none yet).
class IAppleExtensions {
public:
    virtual ~IAppleExtensions() = default;
    virtual std::string GetApplicationReceipt() const = 0;
};

}  // namespace engine::purchasing
