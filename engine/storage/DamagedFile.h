#pragma once

#include <string>

namespace engine {

// Setting aside a file that cannot be read, so that defaults can replace it while the damaged
// bytes stay for a person to look at (or a later version to recover). Nothing here ever deletes
// or overwrites a file: a second damage keeps the first copy.
class DamagedFile {
public:
    // Renames `path` to "<path>.corrupt-<yyyyMMddTHHmmssZ>" (UTC), or with "-1", "-2", ... after
    // the time when that name is taken, without ever replacing an existing file. Returns the new
    // path. Raises FileSystemException when the file cannot be moved (it is then left where it was).
    static std::string SetAside(const std::string& path);
};

}  // namespace engine
