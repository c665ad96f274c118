/*
 * Serves static calls and static fields of one named Java class. A call is reported to the VM and
 * then handed to the method table, while fields live in a map with its own mutex. Field types are
 * checked both when a value is stored and when it is read.
 */
#include "engine/platform/java/JavaClass.h"

#include "engine/platform/java/JavaException.h"
#include "engine/platform/java/JavaVm.h"

namespace engine {

JavaClass::JavaClass(JavaVm& vm, std::string name) : _vm(vm), _name(std::move(name)) {}

JavaValue JavaClass::InvokeStatic(const std::string& methodName, const JavaArgs& args, JavaKind result) {
    // Recorded before the lookup, so a call that ends in an exception is on record too.
    _vm.RecordCall(_name, methodName, args, true);
    return _methods.Invoke(_name, methodName, args, result);
}

JavaValue JavaClass::ReadStatic(const std::string& fieldName, JavaKind kind) const {
    std::lock_guard lock(_fieldsMutex);
    auto found = _fields.find(fieldName);
    // The kind must match exactly, with no conversion; a wrong kind raises the same error as a
    // missing field.
    if (found == _fields.end() || found->second.type.kind != kind) {
        throw JavaException("java.lang.NoSuchFieldError", "no static field '" + fieldName + "' of kind " +
                                                              JavaType{kind, {}}.Descriptor() + " in class " +
                                                              _name);
    }
    return found->second.value;
}

void JavaClass::SetStatic(const std::string& fieldName, JavaType type, JavaValue value) {
    if (!JavaValueFits(value, type)) {
        throw JavaException("java.lang.ClassCastException",
                            JavaValueDescriptor(value) + " stored in field " + _name + "." + fieldName);
    }
    std::lock_guard lock(_fieldsMutex);
    // Replaces the declared type along with the value, so later reads must ask for the new kind.
    _fields[fieldName] = Field{std::move(type), std::move(value)};
}

}  // namespace engine
