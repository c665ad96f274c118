#pragma once

#include <string>

#include "engine/platform/java/JavaMethodTable.h"
#include "engine/platform/java/JavaValue.h"

namespace engine {

class JavaVm;

// An object living on the Java side (a content resolver, a preferences editor, a billing record),
// reached through instance calls. The Java side makes it and defines its methods; game code holds
// it as a JavaObjectRef and calls it from any thread. Every call is recorded by the VM.
class JavaObject {
public:
    JavaObject(JavaVm& vm, std::string className);
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    const std::string& ClassName() const noexcept { return _className; }

    template <class R = void>
    R Call(const std::string& methodName, const JavaArgs& args = {}) {
        return JavaResultAs<R>(Invoke(methodName, args, JavaKindOf<R>()));
    }
    JavaValue Invoke(const std::string& methodName, const JavaArgs& args, JavaKind result);

    // Used by the Java side to give the object its methods.
    JavaMethodTable& Methods() noexcept { return _methods; }

private:
    JavaVm& _vm;
    std::string _className;
    JavaMethodTable _methods;
};

}  // namespace engine
