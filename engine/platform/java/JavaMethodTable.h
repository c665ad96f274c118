#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/java/JavaType.h"
#include "engine/platform/java/JavaValue.h"

namespace engine {

// The methods of one Java class, object or interface, overloaded by signature. A call picks the
// method whose parameters fit the arguments and whose result has the kind the caller asked for,
// as a JNI lookup by name and signature does; anything else is a NoSuchMethodError. Bodies may be
// replaced while calls run (tests script them), and run outside the table's lock.
class JavaMethodTable {
public:
    using Body = std::function<JavaValue(const JavaArgs& args)>;
    // Stands in front of every overload of a name (tests script failures and answers with it);
    // `next` is the method's own body.
    using Interceptor = std::function<JavaValue(const JavaArgs& args, const Body& next)>;

    struct Method {
        std::string name;
        JavaSignature signature;
        Body body;
    };

    // Adds a method, or replaces the body of the one with the same name and parameters.
    void Define(std::string name, JavaSignature signature, Body body = {});
    // The method a call would reach; raises JavaException "java.lang.NoSuchMethodError" when none fits.
    Method Resolve(std::string_view owner, std::string_view name, const JavaArgs& args,
                   JavaKind result) const;
    // Resolves, runs the body and checks that its result fits the declared type.
    JavaValue Invoke(std::string_view owner, std::string_view name, const JavaArgs& args,
                     JavaKind result) const;
    bool Declares(std::string_view name) const;
    // Sets or (with an empty interceptor) removes the interceptor of a method name.
    void Intercept(const std::string& name, Interceptor interceptor);

private:
    mutable std::mutex _mutex;
    std::vector<Method> _methods;
    std::vector<std::pair<std::string, Interceptor>> _interceptors;
};

}  // namespace engine
