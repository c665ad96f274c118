/*
 * Looks up and edits header lists by linear scan, with Find, Get and Set all taking the first
 * entry that NamesEqual matches, so a list filled through Set alone holds one entry per name.
 */
#include "engine/net/WebHeaders.h"

#include <cctype>
#include <cstring>

namespace engine {

bool WebHeaders::NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The pointer refers into the list and holds only until the list changes; Get returns a copy
// instead.
const std::string* WebHeaders::Find(const List& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (NamesEqual(key, name)) {
            return &value;
        }
    }
    return nullptr;
}

std::optional<std::string> WebHeaders::Get(const List& headers, std::string_view name) {
    if (const std::string* value = Find(headers, name)) {
        return *value;
    }
    return std::nullopt;
}

void WebHeaders::Set(List& headers, std::string_view name, std::string_view value) {
    for (auto& [key, existing] : headers) {
        if (NamesEqual(key, name)) {
            // The stored name keeps its first spelling: setting "accept" over "Accept" changes the
            // value alone.
            existing = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

bool WebHeaders::IsValidName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        // strchr also matches the terminating NUL, so NUL is rejected before it is called.
        if (c == '\0' || (!std::isalnum(u) && std::strchr("!#$%&'*+-.^_`|~", c) == nullptr)) {
            return false;
        }
    }
    return true;
}

bool WebHeaders::IsValidValue(std::string_view value) {
    for (char c : value) {
        if (c == '\r' || c == '\n' || c == '\0') {
            return false;
        }
    }
    return true;
}

}  // namespace engine
