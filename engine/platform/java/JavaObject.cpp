/*
 * Each instance call is logged with the VM before the object's own method table runs it, so a call
 * that fails there is logged too.
 */
#include "engine/platform/java/JavaObject.h"

#include "engine/platform/java/JavaVm.h"

namespace engine {

JavaObject::JavaObject(JavaVm& vm, std::string className) : _vm(vm), _className(std::move(className)) {}

JavaValue JavaObject::Invoke(const std::string& methodName, const JavaArgs& args, JavaKind result) {
    _vm.RecordCall(_className, methodName, args, false);
    return _methods.Invoke(_className, methodName, args, result);
}

}  // namespace engine
