/*
 * Builds the overload table of one callback interface and hands it to the VM. Shapes holds the
 * parameter lists, and Define pairs each of them with the same method name and a void result.
 */
#include "engine/platform/android/ZkTroveCallbackInterface.h"

#include "engine/platform/java/JavaVm.h"

namespace engine {

const std::vector<std::vector<JavaType>>& ZkTroveCallbackInterface::Shapes() {
    const auto s = JavaType::String();
    const auto b = JavaType::Boolean();
    const auto i = JavaType::Int();
    // Built once, on the first call, so the returned reference stays valid. The overloads share
    // one name, so only the order and types tell them apart: {s, i} and {i, s} are two methods.
    static const std::vector<std::vector<JavaType>> shapes = {
        {},
        {s},
        {s, b},
        {s, i},
        {s, s},
        {s, s, b, b},
        {b},
        {i},
        {s, s, s, i},
        {s, s, i},
        {s, s, i, i},
        {i, b},
        {JavaType::StringArray()},
        {i, s, s},
        {i, s},
        {i, i, s},
        {i, i, s, s},
        {i, i, i, s},
        {i, i, i, s, s},
    };
    return shapes;
}

void ZkTroveCallbackInterface::Define(JavaVm& vm) {
    std::vector<std::pair<std::string, JavaSignature>> methods;
    for (const auto& shape : Shapes()) {
        methods.emplace_back(Method, JavaSignature{shape, JavaType::Void()});
    }
    vm.DefineInterface(Name, std::move(methods));
}

}  // namespace engine
