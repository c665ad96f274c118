#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// The names of downloadable bundles, which become file names in the bundle cache and parts of
// request addresses: one or more segments of [A-Za-z0-9._-], joined by "/", none empty, "." or
// "..", at most MaxBundleNameBytes in all. Such a name can neither leave a folder it is joined to
// nor change the meaning of an address.
inline constexpr std::size_t MaxBundleNameBytes = 512;

bool IsValidBundleName(std::string_view name);

}  // namespace engine
