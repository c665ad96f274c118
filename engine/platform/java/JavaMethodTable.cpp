/*
 * Holds the overloads of one class in a list and dispatches calls to them. Invoke resolves a call
 * to a copy of the matching method, looks for an interceptor on its name, runs one or the other
 * outside the lock and checks the result. Failures of the lookup or of the result check are raised
 * as JavaException under Java's own error names.
 */
#include "engine/platform/java/JavaMethodTable.h"

#include <algorithm>

#include "engine/platform/java/JavaException.h"

namespace engine {

namespace {

// Leaves the result type out, so a definition that differs only in its result counts as the same
// method.
bool SameParameters(const JavaSignature& a, const JavaSignature& b) {
    if (a.parameters.size() != b.parameters.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.parameters.size(); ++i) {
        if (a.parameters[i].Descriptor() != b.parameters[i].Descriptor()) {
            return false;
        }
    }
    return true;
}

// The result is compared by kind only; Invoke checks the returned value against the full declared
// type.
bool Fits(const JavaSignature& signature, const JavaArgs& args, JavaKind result) {
    if (signature.result.kind != result || signature.parameters.size() != args.size()) {
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!JavaValueFits(args[i], signature.parameters[i])) {
            return false;
        }
    }
    return true;
}

// Describes the call from the actual arguments, since it is used when no declared signature
// matched.
std::string CallDescriptor(const JavaArgs& args, JavaKind result) {
    std::string text = "(";
    for (const auto& arg : args) {
        text += JavaValueDescriptor(arg);
    }
    return text + ")" + JavaType{result, {}}.Descriptor();
}

}  // namespace

void JavaMethodTable::Define(std::string name, JavaSignature signature, Body body) {
    std::lock_guard lock(_mutex);
    for (auto& method : _methods) {
        if (method.name == name && SameParameters(method.signature, signature)) {
            // The result type may change here too. The entry keeps its place in the list, and with
            // it its rank in Resolve.
            method.signature = std::move(signature);
            method.body = std::move(body);
            return;
        }
    }
    _methods.push_back({std::move(name), std::move(signature), std::move(body)});
}

JavaMethodTable::Method JavaMethodTable::Resolve(std::string_view owner, std::string_view name,
                                                 const JavaArgs& args, JavaKind result) const {
    {
        // When several overloads fit the arguments, the one defined first wins. Returning a copy
        // lets the caller run the body after the lock is released, even if Define replaces it
        // meanwhile.
        std::lock_guard lock(_mutex);
        for (const auto& method : _methods) {
            if (method.name == name && Fits(method.signature, args, result)) {
                return method;
            }
        }
    }
    throw JavaException("java.lang.NoSuchMethodError", "no method with name='" + std::string(name) +
                                                           "' signature='" + CallDescriptor(args, result) +
                                                           "' in class " + std::string(owner));
}

JavaValue JavaMethodTable::Invoke(std::string_view owner, std::string_view name, const JavaArgs& args,
                                  JavaKind result) const {
    // Resolving comes first, so an interceptor cannot answer a call that no overload fits.
    Method method = Resolve(owner, name, args, result);
    // Copied under the lock and run after it. The mutex is not recursive, so a body that calls
    // back into this table would deadlock if the lock were still held.
    Interceptor interceptor;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [interceptedName, candidate] : _interceptors) {
            if (interceptedName == name) {
                interceptor = candidate;
            }
        }
    }
    // A method defined without a body can still be answered by an interceptor, which then gets an
    // empty `next` that it must not call.
    if (!method.body && !interceptor) {
        throw JavaException("java.lang.AbstractMethodError", std::string(owner) + "." + std::string(name));
    }
    JavaValue value = interceptor ? interceptor(args, method.body) : method.body(args);
    // Applies to an interceptor's answer as well as to the method's own.
    if (!JavaValueFits(value, method.signature.result)) {
        throw JavaException("java.lang.ClassCastException", JavaValueDescriptor(value) + " returned where " +
                                                                method.signature.result.Descriptor() +
                                                                " was declared by " + std::string(owner) +
                                                                "." + std::string(name));
    }
    return value;
}

void JavaMethodTable::Intercept(const std::string& name, Interceptor interceptor) {
    std::lock_guard lock(_mutex);
    // Erasing first keeps at most one interceptor per name, and an empty replacement ends as a
    // plain removal. The name need not be defined yet.
    std::erase_if(_interceptors, [&](const auto& entry) { return entry.first == name; });
    if (interceptor) {
        _interceptors.emplace_back(name, std::move(interceptor));
    }
}

// Looks at the name alone, so true does not mean that a call with given arguments will resolve.
bool JavaMethodTable::Declares(std::string_view name) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_methods.begin(), _methods.end(),
                       [&](const Method& method) { return method.name == name; });
}

}  // namespace engine
