#pragma once

#include <memory>
#include <string>

namespace engine {

// A named signal that emitters on timelines send and receivers map to reactions. Shared by
// reference: a receiver reacts to the very asset an emitter carries.
class SignalAsset {
public:
    SignalAsset() = default;
    explicit SignalAsset(std::string name) : _name(std::move(name)) {}

    // The one shared asset of that name, made on first use, so that timelines read from content and
    // receivers set up in code meet on the same signal.
    static std::shared_ptr<SignalAsset> Named(const std::string& name);

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

}  // namespace engine
