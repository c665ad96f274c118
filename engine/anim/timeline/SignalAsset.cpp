/*
 * Keeps one shared signal per name.
 */
#include "engine/anim/timeline/SignalAsset.h"

#include <map>

namespace engine {

std::shared_ptr<SignalAsset> SignalAsset::Named(const std::string& name) {
    static std::map<std::string, std::shared_ptr<SignalAsset>, std::less<>> named;
    // A new name inserts a null pointer, which is filled just below.
    auto& asset = named[name];
    if (!asset) {
        asset = std::make_shared<SignalAsset>(name);
    }
    return asset;
}

}  // namespace engine
