#pragma once

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Version.h"

// The values of an enumeration. C++ cannot list an enumeration's values, so the enumeration's
// author names them once by specialising EnumValueList:
//   template <> struct BaseExtension::EnumValueList<AdModule> {
//       static constexpr AdModule Values[] = {AdModule::None, AdModule::RewardedVideo, ...};
//   };
class BaseExtension {
public:
    template <class T>
    struct EnumValueList;

    // Every value, ordered by its unsigned magnitude (the order the values of an enumeration are
    // listed in everywhere else in the SDK).
    template <class T>
    requires std::is_enum_v<T>
    static std::vector<T> GetEnumValues() {
        std::vector<T> values(std::begin(EnumValueList<T>::Values), std::end(EnumValueList<T>::Values));
        using Unsigned = std::make_unsigned_t<std::underlying_type_t<T>>;
        std::stable_sort(values.begin(), values.end(),
                         [](T a, T b) { return static_cast<Unsigned>(a) < static_cast<Unsigned>(b); });
        return values;
    }

    // A version text ("1.2", "1.2.3", "1.2.3.4"); a malformed one raises the version parser's error.
    static engine::Version ToVersion(std::string_view v) { return engine::Version::Parse(v); }
};
