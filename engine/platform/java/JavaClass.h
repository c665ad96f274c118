#pragma once

#include <map>
#include <mutex>
#include <string>

#include "engine/platform/java/JavaMethodTable.h"
#include "engine/platform/java/JavaValue.h"

namespace engine {

class JavaVm;

// A Java class as the bridge sees it: static methods and static fields, by full name. Handles come
// from JavaVm::FindClass; the Java side fills the class in. Calls may come from any thread; each is
// recorded by the VM with the calling thread.
class JavaClass {
public:
    JavaClass(JavaVm& vm, std::string name);
    JavaClass(const JavaClass&) = delete;
    JavaClass& operator=(const JavaClass&) = delete;

    const std::string& Name() const noexcept { return _name; }

    // A static call; R is void, bool, int32, int64, std::string (Java null reads as empty),
    // JavaStringArray or JavaObjectRef. Java failures raise JavaException.
    template <class R = void>
    R CallStatic(const std::string& methodName, const JavaArgs& args = {}) {
        return JavaResultAs<R>(InvokeStatic(methodName, args, JavaKindOf<R>()));
    }
    JavaValue InvokeStatic(const std::string& methodName, const JavaArgs& args, JavaKind result);

    // A static field; a missing one, or one of another type, is a NoSuchFieldError.
    template <class R>
    R GetStatic(const std::string& fieldName) const {
        return JavaResultAs<R>(ReadStatic(fieldName, JavaKindOf<R>()));
    }
    JavaValue ReadStatic(const std::string& fieldName, JavaKind kind) const;
    void SetStatic(const std::string& fieldName, JavaType type, JavaValue value);

    JavaMethodTable& StaticMethods() noexcept { return _methods; }

private:
    struct Field {
        JavaType type;
        JavaValue value;
    };

    JavaVm& _vm;
    std::string _name;
    JavaMethodTable _methods;
    mutable std::mutex _fieldsMutex;
    std::map<std::string, Field, std::less<>> _fields;
};

}  // namespace engine
