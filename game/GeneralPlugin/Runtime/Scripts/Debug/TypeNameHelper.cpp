/*
 * Turns a run-time type, or the object behind a type-erased pointer, into readable text. The
 * overloads that take an engine::Type end in Type::DisplayName, and the one with two flags packs
 * them into a DisplayNameOptions first. The object overload asks the object's run-time type for
 * its name instead.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Debug/TypeNameHelper.h"

#include <cstdint>

namespace Modules::General {

const std::unordered_map<std::type_index, std::string>& TypeNameHelper::BuiltInTypeNames() {
    // Built on the first call and shared afterwards. char and the signed 8-bit type are distinct
    // C++ types, so "char" and "sbyte" do not collide as keys.
    static const std::unordered_map<std::type_index, std::string> names = {
        {typeid(void), "void"},           {typeid(bool), "bool"},
        {typeid(std::uint8_t), "byte"},   {typeid(char), "char"},
        {typeid(double), "double"},       {typeid(float), "float"},
        {typeid(std::int32_t), "int"},    {typeid(std::int64_t), "long"},
        {typeid(std::int8_t), "sbyte"},   {typeid(std::int16_t), "short"},
        {typeid(std::string), "string"},  {typeid(std::uint32_t), "uint"},
        {typeid(std::uint64_t), "ulong"}, {typeid(std::uint16_t), "ushort"},
    };
    return names;
}

std::optional<std::string> TypeNameHelper::GetTypeDisplayName(const Ioc::AnyPtr& object, bool fullName) {
    if (!object) {
        // An empty pointer has no run-time type to ask, so this test comes first.
        return std::nullopt;
    }
    return fullName ? object.RuntimeType().FullName() : object.RuntimeType().Name();
}

std::string TypeNameHelper::GetTypeDisplayName(const engine::Type& type, bool fullName,
                                               bool includeGenericParameterNames) {
    // The braces fill the struct in member order, so reordering the fields of DisplayNameOptions
    // would silently swap the two flags.
    return GetTypeDisplayName(type, DisplayNameOptions{fullName, includeGenericParameterNames});
}

std::string TypeNameHelper::GetTypeDisplayName(const engine::Type& type, DisplayNameOptions options) {
    return type.DisplayName(options.FullName, options.IncludeGenericParameterNames);
}

}  // namespace Modules::General
