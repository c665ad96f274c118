#pragma once

namespace engine {

// The answer of the analytics SDK's dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};

const char* DependencyStatusName(DependencyStatus status);

}  // namespace engine
