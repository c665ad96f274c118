#pragma once

#include <unordered_set>

namespace Modules::General::HelperClasses {

// A plain hash set under a name of its own.
template <class T>
class HashSet_Flash : public std::unordered_set<T> {
public:
    HashSet_Flash() = default;
};

}  // namespace Modules::General::HelperClasses
