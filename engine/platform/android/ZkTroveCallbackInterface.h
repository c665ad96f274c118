#pragma once

#include <vector>

#include "engine/platform/java/JavaType.h"

namespace engine {

class JavaVm;

// The maker library's one callback interface, "com.zktrove.ZkActivity.IZkTroveCallback": nineteen
// overloads of OnCallback, from no argument to five, that its Java classes answer through.
class ZkTroveCallbackInterface {
public:
    static constexpr const char* Name = "com.zktrove.ZkActivity.IZkTroveCallback";
    static constexpr const char* Method = "OnCallback";

    // The parameter lists of the nineteen overloads, in the library's order.
    static const std::vector<std::vector<JavaType>>& Shapes();
    static void Define(JavaVm& vm);
};

}  // namespace engine
