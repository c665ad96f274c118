/*
 * Cleans project names and looks up JSON members without regard to ASCII letter case. The name
 * check compares a name with its cleaned form, and both it and the lookup rest on the same
 * locale-free comparison.
 */
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceUtils.h"

namespace AbTest {

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Allowed(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

std::string AbTestServiceUtils::FormatProjectName(const std::string& name) {
    std::string result = name;
    for (char& c : result) {
        // Works byte by byte: "My Game!" becomes "My_Game_", and a two-byte UTF-8 letter becomes
        // two underscores.
        if (!Allowed(c)) {
            c = '_';
        }
    }
    return result;
}

bool AbTestServiceUtils::IsValidProjectName(const std::string& name) {
    // Formatting leaves allowed characters as they are, so this fails exactly when one was
    // replaced; an empty name passes.
    return EqualsIgnoreCase(name, FormatProjectName(name));
}

bool AbTestServiceUtils::EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

const engine::Json* AbTestServiceUtils::FindMember(const engine::Json& json, const std::string& name) {
    if (!json.is_object()) {
        return nullptr;
    }
    const auto exact = json.find(name);
    if (exact != json.end()) {
        // The pointer leads into the caller's JSON and must not outlive it.
        return &*exact;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (EqualsIgnoreCase(it.key(), name)) {
            return &it.value();
        }
    }
    return nullptr;
}

}  // namespace AbTest
