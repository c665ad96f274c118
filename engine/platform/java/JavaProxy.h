#pragma once

#include <functional>
#include <string>

#include "engine/platform/java/JavaValue.h"

namespace engine {

// A native object that the Java side sees as an implementation of one Java interface. Game code
// derives from it (or uses FunctionJavaProxy) and hands it to a Java method as an argument; the Java
// side later calls it through JavaVm::CallProxy, on whatever thread it likes.
class JavaProxy {
public:
    explicit JavaProxy(std::string interfaceName) : _interfaceName(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    const std::string& InterfaceName() const noexcept { return _interfaceName; }

    // One call of an interface method. The arguments have been checked against a signature the
    // interface declares; the result must fit that signature's result type.
    virtual JavaValue Invoke(const std::string& methodName, const JavaArgs& args) = 0;

private:
    std::string _interfaceName;
};

// A proxy whose every method goes to one function (tests and small adapters).
class FunctionJavaProxy : public JavaProxy {
public:
    using Handler = std::function<JavaValue(const std::string& methodName, const JavaArgs& args)>;
    FunctionJavaProxy(std::string interfaceName, Handler handler)
        : JavaProxy(std::move(interfaceName)), _handler(std::move(handler)) {}

    JavaValue Invoke(const std::string& methodName, const JavaArgs& args) override {
        return _handler ? _handler(methodName, args) : JavaValue{};
    }

private:
    Handler _handler;
};

}  // namespace engine
