#pragma once

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
class CancellationState;
}

// Keeps a callback registered on a cancellation token; disposing it (or destroying it) removes the
// callback if it has not run yet. Move-only.
class CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    ~CancellationTokenRegistration() { Dispose(); }
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;

    void Dispose();
    explicit operator bool() const noexcept { return _id != 0; }

private:
    friend class CancellationToken;
    CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : _state(std::move(state)), _id(id) {}

    std::weak_ptr<detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

}  // namespace engine
