/*
 * Connects tokens and registrations to the shared cancellation state. A token owns that state
 * jointly, while a registration refers to it weakly by id, so holding a registration does not keep
 * the state alive. Id 0 marks an empty registration throughout.
 */
#include "engine/async/CancellationToken.h"

#include "engine/async/detail/CancellationState.h"
#include "engine/base/Exceptions.h"

namespace engine {

// Zeroing the source's id turns its later Dispose into a no-op, so the callback is removed once,
// by the new owner.
CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(
    CancellationTokenRegistration&& other) noexcept {
    if (this != &other) {
        // The callback held so far is unregistered first; overwriting its id would leave it
        // registered with nothing able to remove it.
        Dispose();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void CancellationTokenRegistration::Dispose() {
    if (_id == 0) {
        return;
    }
    if (auto state = _state.lock()) {
        state->Unregister(_id);
    }
    _id = 0;
    _state.reset();
}

bool CancellationToken::IsCancellationRequested() const noexcept {
    return _state && _state->IsCancelled();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledException();
    }
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) {
        return {};
    }
    const std::uint64_t id = _state->Register(std::move(callback));
    // An id of 0 means the state kept nothing to remove, so the caller gets an empty registration.
    return id == 0 ? CancellationTokenRegistration() : CancellationTokenRegistration(_state, id);
}

}  // namespace engine
