#pragma once

namespace engine {

// Run-time state of a physics component (Box2D handles, caches) that a copy made by Instantiate
// must not share: copying yields a default value, so the copy builds its own state when it wakes.
template <class T>
struct NotCopied {
    T value{};

    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }

    T* operator->() noexcept { return &value; }
    const T* operator->() const noexcept { return &value; }
    T& operator*() noexcept { return value; }
    const T& operator*() const noexcept { return value; }
};

}  // namespace engine
