#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace engine {

// A running request for the installation id, polled by its caller. Thread-safe.
class InstallationIdRequest {
public:
    bool IsCompleted() const;
    // The id once completed; std::nullopt while running or when the request failed.
    std::optional<std::string> Id() const;
    void Complete(std::optional<std::string> id);

private:
    mutable std::mutex _mutex;
    bool _completed = false;
    std::optional<std::string> _id;
};

}  // namespace engine
